// The 50 stage monsters and their 50 bosses. Five areas of ten stages; every
// stage has its own creature, and its boss is the same creature grown, crowned,
// toned darker and wrapped in the area's aura, so the boss reads as "the king of
// what you have been farming". The tenth boss of each area gets a larger crown
// and a double aura.
'use strict';
const I = require('./icons');
const { measure } = require('./render');

/** Area look: glow behind monsters, boss aura, tint of the game-icons silhouettes. */
const AREAS = [
  { name: 'forest', glow: '#b8f08a', aura: '#7dff5a', auraDeep: '#1f6b1a', bossTone: '#2e5c1e' },
  { name: 'desert', glow: '#ffe2a0', aura: '#ffc44a', auraDeep: '#8a4b0c', bossTone: '#6b3a10' },
  { name: 'volcano', glow: '#ffb27a', aura: '#ff5a2a', auraDeep: '#7a0c00', bossTone: '#5a0a00' },
  { name: 'ice', glow: '#c8f0ff', aura: '#6ad8ff', auraDeep: '#0b3f7a', bossTone: '#12325a' },
  { name: 'abyss', glow: '#e2b8ff', aura: '#b45aff', auraDeep: '#3a0a6b', bossTone: '#2a0a4a' },
];

// src: set:icon. flip: mirror so it faces left (towards the hero). hue: rotate the colours
// of a colour icon (degrees) so a reused species looks like a new one. top/bottom: the two
// colours of a silhouette's gradient (game-icons), dark: its outline and hole colour.
const N = (what, icon, o = {}) => ({ what, src: ['noto', icon], ...o });
const G = (what, icon, top, bottom, dark, o = {}) => ({ what, src: ['game-icons', icon], top, bottom, dark, ...o });

const ROSTER = [
  // 1–10 forest
  G('green slime', 'slime', '#c6f57a', '#3f9e2c', '#12300c'),
  N('toadstool', 'mushroom'),
  N('forest spider', 'spider', { hue: 90, sat: 1.6 }),
  N('cave bat', 'bat', { flip: true }),
  N('wild boar', 'boar'),
  N('grey wolf', 'wolf'),
  G('goblin', 'goblin', '#b9e86a', '#4f8a2a', '#1a2e0c'),
  N('brown bear', 'bear'),
  N('gorilla', 'gorilla'),
  N('forest troll', 'troll'),
  // 11–20 desert
  N('scorpion', 'scorpion'),
  G('rattlesnake', 'rattlesnake', '#f7dc8a', '#b0702a', '#3a2008'),
  N('sand lizard', 'lizard', { hue: 265, flip: true }),
  G('scarab', 'scarab-beetle', '#7ff0d8', '#1f7f8a', '#062a2e'),
  G('mummy', 'mummy-head', '#f4ead0', '#a89870', '#3a3020'),
  N('crocodile', 'crocodile', { hue: 30 }),
  N('djinn', 'genie', { hue: 150 }),
  G('lizardman', 'lizardman', '#e8c070', '#8a5a1a', '#2e1a06'),
  G('minotaur', 'minotaur', '#e0905a', '#7a3a1a', '#2a1006'),
  G('sphinx', 'egyptian-sphinx', '#ffe07a', '#c08a1a', '#3a2606'),
  // 21–30 volcano
  G('salamander', 'salamander', '#ffd06a', '#e0401a', '#3a0a00'),
  G('fire imp', 'imp', '#ff8a5a', '#b01a1a', '#300404'),
  N('red oni', 'ogre'),
  G('ifrit', 'ifrit', '#fff07a', '#ff5a0a', '#4a1000'),
  G('magma golem', 'rock-golem', '#ffa05a', '#5a2a2a', '#1a0808'),
  N('lava rex', 't-rex', { hue: 300, sat: 1.3, flip: true }),
  G('wyvern', 'wyvern', '#ff7a5a', '#8a0a2a', '#2a0008'),
  G('hydra', 'hydra', '#ffb05a', '#a02a0a', '#2e0a00'),
  G('flame skull', 'burning-skull', '#fff0b0', '#ff6a1a', '#3a0800'),
  N('fire dragon', 'dragon', { hue: 250, sat: 1.3, flip: true }),
  // 31–40 ice
  N('penguin', 'penguin'),
  N('ice seal', 'seal', { hue: 10 }),
  N('snowman', 'snowman-without-snow'),
  N('polar bear', 'polar-bear'),
  G('frost wolf', 'wolf-head', '#e8fbff', '#5aa8d8', '#0a2a44', { flip: true }),
  N('mammoth', 'mammoth', { hue: 180 }),
  G('ice golem', 'ice-golem', '#d8f8ff', '#4a9ad8', '#082440'),
  G('frost wraith', 'spectre', '#f0fcff', '#7ac0e8', '#10304a'),
  N('frost oni', 'ogre', { hue: 200 }),
  G('yeti', 'werewolf', '#ffffff', '#9ac8e0', '#1a3448'),
  // 41–50 abyss
  N('deep jellyfish', 'jellyfish', { hue: 60 }),
  N('giant squid', 'squid', { hue: 60 }),
  N('abyss octopus', 'octopus', { hue: 250, sat: 1.2 }),
  N('shark', 'shark', { flip: true }),
  G('angler fish', 'angler-fish', '#7affd8', '#2a5a9a', '#061a2e', { flip: true }),
  G('deep one', 'fish-monster', '#a0ffb0', '#2a7a6a', '#06241e'),
  N('zombie', 'zombie'),
  G('reaper', 'grim-reaper', '#d8b0ff', '#4a1a8a', '#14062a'),
  G('gorgon', 'medusa-head', '#b0ffa0', '#5a2a8a', '#180a2a'),
  G('abyss lord', 'daemon-skull', '#ffb0f0', '#6a0aa0', '#1a0230'),
];

if (ROSTER.length !== 50) throw new Error(`roster has ${ROSTER.length} creatures`);

const MON = 256; // monster picture size
const BOSS = 320; // boss picture size
const MEASURE = 512;

/** The creature as a nested SVG filling (x, y, s, s), plus any defs it needs. */
function creatureSvg(c, id, x, y, s, boss) {
  const [set, icon] = c.src;
  if (set === 'game-icons') {
    const top = c.top;
    const bottom = boss ? mix(c.bottom, '#000000', 0.25) : c.bottom;
    const defs = `<linearGradient id="${id}g" gradientUnits="userSpaceOnUse" x1="0" y1="40" x2="0" y2="480">` +
      `<stop offset="0" stop-color="${top}"/><stop offset="1" stop-color="${bottom}"/></linearGradient>`;
    return { defs, body: I.nested(set, icon, x, y, s, s, { fill: `url(#${id}g)`, flip: c.flip }) };
  }
  let defs = '';
  let attrs = '';
  if (c.ramp) {
    // Greyed, then its light and dark mapped onto a colour ramp (the golden dragon).
    const t = (k) => `<feFunc${k} type="table" tableValues="${c.ramp[k].join(' ')}"/>`;
    defs = `<filter id="${id}h" color-interpolation-filters="sRGB"><feColorMatrix type="saturate" values="0"/>` +
      `<feComponentTransfer>${t('R')}${t('G')}${t('B')}</feComponentTransfer></filter>`;
    attrs = `filter="url(#${id}h)"`;
  } else if (c.hue || c.sat) {
    defs = `<filter id="${id}h" color-interpolation-filters="sRGB">` +
      (c.hue ? `<feColorMatrix type="hueRotate" values="${c.hue}"/>` : '') +
      (c.sat ? `<feColorMatrix type="saturate" values="${c.sat}"/>` : '') + '</filter>';
    attrs = `filter="url(#${id}h)"`;
  }
  const body = I.nested(set, icon, x, y, s, s, { flip: c.flip });
  return { defs, body: attrs ? `<g ${attrs}>${body}</g>` : body };
}

/** Mixes two #rrggbb colours, t = share of b. */
function mix(a, b, t) {
  const p = (h) => [1, 3, 5].map((i) => parseInt(h.slice(i, i + 2), 16));
  const [x, y] = [p(a), p(b)];
  return '#' + x.map((v, i) => Math.round(v + (y[i] - v) * t).toString(16).padStart(2, '0')).join('');
}

/**
 * Filters: a silhouette gets its holes closed in its dark colour and a dark outline;
 * everything gets a light rim and a soft glow so it reads on the darker backgrounds.
 */
function outlineFilter(id, c, glow, glowOpacity, glowBlur, canvas, rim) {
  const area = `filterUnits="userSpaceOnUse" x="0" y="0" width="${canvas}" height="${canvas}"`;
  const silhouette = c.src[0] === 'game-icons';
  const close = silhouette
    ? `<feMorphology in="SourceAlpha" operator="dilate" radius="5" result="d1"/>` +
      `<feMorphology in="d1" operator="erode" radius="4" result="closed"/>` +
      `<feFlood flood-color="${c.dark}"/><feComposite in2="closed" operator="in" result="backing"/>`
    : `<feMorphology in="SourceAlpha" operator="dilate" radius="1" result="closed"/>`;
  const outline = silhouette
    ? `<feMorphology in="closed" operator="dilate" radius="2" result="o1"/>` +
      `<feFlood flood-color="${c.dark}"/><feComposite in2="o1" operator="in" result="outline"/>`
    : `<feFlood flood-color="#101018" flood-opacity="0.9"/><feComposite in2="closed" operator="in" result="outline"/>`;
  return `<filter id="${id}f" ${area} color-interpolation-filters="sRGB">${close}${outline}` +
    `<feMorphology in="closed" operator="dilate" radius="${rim}" result="r1"/>` +
    `<feFlood flood-color="${glow}" flood-opacity="0.85"/><feComposite in2="r1" operator="in" result="rim"/>` +
    `<feGaussianBlur in="r1" stdDeviation="${glowBlur}" result="b1"/>` +
    `<feFlood flood-color="${glow}" flood-opacity="${glowOpacity}"/><feComposite in2="b1" operator="in" result="glow"/>` +
    `<feMerge><feMergeNode in="glow"/><feMergeNode in="rim"/><feMergeNode in="outline"/>` +
    (silhouette ? '<feMergeNode in="backing"/>' : '') + '<feMergeNode in="SourceGraphic"/></feMerge></filter>';
}

/** Fits the measured shape into a target box: bottom-centred, aspect kept. */
function fit(m, tx, ty, tw, th) {
  const s = Math.min(tw / m.box.w, th / m.box.h);
  const size = MEASURE * s;
  const x = tx + (tw - m.box.w * s) / 2 - m.box.x * s;
  const y = ty + th - m.box.h * s - m.box.y * s;
  return { x, y, size, s, top: y + m.box.y * s, topCenterX: x + m.topCenterX * s, left: x + m.box.x * s, width: m.box.w * s };
}

const measured = new Map();
function measureCreature(c, idx) {
  if (!measured.has(idx)) {
    const { defs, body } = creatureSvg(c, `m${idx}`, 0, 0, MEASURE, false);
    measured.set(idx, measure(`creature${typeof idx === 'number' ? idx + 1 : idx}`, I.doc(MEASURE, MEASURE, body, defs), MEASURE));
  }
  return measured.get(idx);
}

function monsterSvg(idx) {
  const c = ROSTER[idx];
  const area = AREAS[Math.floor(idx / 10)];
  const m = measureCreature(c, idx);
  const f = fit(m, 16, 16, MON - 32, MON - 26);
  const { defs, body } = creatureSvg(c, 'c', f.x, f.y, f.size, false);
  const filter = outlineFilter('c', c, area.glow, 0.45, 5, MON, 2);
  return I.doc(MON, MON, `<g filter="url(#cf)">${body}</g>`, defs + filter);
}

function bossSvg(idx) {
  const c = ROSTER[idx];
  const area = AREAS[Math.floor(idx / 10)];
  const lord = idx % 10 === 9;
  const m = measureCreature(c, idx);
  const crownH = lord ? 92 : 74;
  const f = fit(m, 18, crownH * 0.62, BOSS - 36, BOSS - crownH * 0.62 - 10);
  const { defs, body } = creatureSvg(c, 'c', f.x, f.y, f.size, true);
  // Darker, more saturated tone: the boss is the same species gone bad.
  const tone = `<filter id="tone" color-interpolation-filters="sRGB"><feColorMatrix type="saturate" values="1.25"/>` +
    `<feComponentTransfer><feFuncR type="linear" slope="0.86"/><feFuncG type="linear" slope="0.8"/><feFuncB type="linear" slope="0.86"/></feComponentTransfer></filter>`;
  const filter = outlineFilter('c', c, area.aura, 0.95, 9, BOSS, 3);
  const cx = BOSS / 2;
  const cy = f.top + (BOSS - 8 - f.top) * 0.55;
  const r = BOSS * (lord ? 0.5 : 0.46);
  const aura = `<radialGradient id="aura" cx="${cx}" cy="${cy}" r="${r}" gradientUnits="userSpaceOnUse">` +
    `<stop offset="0" stop-color="${area.aura}" stop-opacity="0.55"/><stop offset="0.55" stop-color="${area.auraDeep}" stop-opacity="0.45"/>` +
    `<stop offset="1" stop-color="${area.auraDeep}" stop-opacity="0"/></radialGradient>`;
  const rings = lord
    ? `<circle cx="${cx}" cy="${cy}" r="${r * 0.86}" fill="none" stroke="${area.aura}" stroke-opacity="0.5" stroke-width="4" stroke-dasharray="18 10"/>` +
      `<circle cx="${cx}" cy="${cy}" r="${r * 0.72}" fill="none" stroke="#ffe27a" stroke-opacity="0.35" stroke-width="3"/>`
    : `<circle cx="${cx}" cy="${cy}" r="${r * 0.84}" fill="none" stroke="${area.aura}" stroke-opacity="0.35" stroke-width="3" stroke-dasharray="14 12"/>`;
  // The crown sits on the head: the middle of the shape's top span, pulled towards its centre.
  const crownW = crownH * 1.25;
  const headX = (f.topCenterX * 2 + (f.left + f.width / 2)) / 3;
  const crownX = Math.min(BOSS - crownW - 4, Math.max(4, headX - crownW / 2));
  const crownY = Math.max(2, f.top - crownH * 0.62);
  const crownGlow = `<filter id="cg" filterUnits="userSpaceOnUse" x="0" y="0" width="${BOSS}" height="${BOSS}">` +
    `<feMorphology in="SourceAlpha" operator="dilate" radius="2" result="d"/><feFlood flood-color="#2a1400"/>` +
    `<feComposite in2="d" operator="in" result="o"/><feGaussianBlur in="d" stdDeviation="4" result="b"/>` +
    `<feFlood flood-color="#fff2a0" flood-opacity="0.9"/><feComposite in2="b" operator="in" result="g"/>` +
    `<feMerge><feMergeNode in="g"/><feMergeNode in="o"/><feMergeNode in="SourceGraphic"/></feMerge></filter>`;
  const crown = `<g filter="url(#cg)">${I.nested('noto', 'crown', crownX, crownY, crownW, crownH)}</g>`;
  const content = `<circle cx="${cx}" cy="${cy}" r="${r}" fill="url(#aura)"/>${rings}` +
    `<g filter="url(#cf)"><g filter="url(#tone)">${body}</g></g>${crown}`;
  return I.doc(BOSS, BOSS, content, defs + filter + tone + aura + crownGlow);
}

// The dragon of the dragon hunt: the fire dragon's species turned gold, bigger, in a
// crimson ember aura with a double gold ring, uncrowned (it is no stage's boss).
const DRAGON = N('golden dragon', 'dragon', {
  ramp: { R: [0.35, 0.85, 1, 1], G: [0.15, 0.55, 0.85, 1], B: [0.02, 0.1, 0.35, 0.9] },
});
const DRAGON_PX = 512;

function dragonSvg() {
  const m = measureCreature(DRAGON, 'dragon');
  const S = DRAGON_PX;
  const f = fit(m, 28, 40, S - 56, S - 56);
  const { defs, body } = creatureSvg(DRAGON, 'c', f.x, f.y, f.size, false);
  const filter = outlineFilter('c', DRAGON, '#ffd86a', 0.9, 12, S, 3);
  const cx = S / 2, cy = S * 0.52, r = S * 0.5;
  const aura = `<radialGradient id="aura" cx="${cx}" cy="${cy}" r="${r}" gradientUnits="userSpaceOnUse">` +
    `<stop offset="0" stop-color="#ff7a3a" stop-opacity="0.6"/><stop offset="0.55" stop-color="#8a0a2a" stop-opacity="0.45"/>` +
    `<stop offset="1" stop-color="#4a0020" stop-opacity="0"/></radialGradient>`;
  const rings = `<circle cx="${cx}" cy="${cy}" r="${r * 0.88}" fill="none" stroke="#ffd86a" stroke-opacity="0.55" stroke-width="6" stroke-dasharray="26 14"/>` +
    `<circle cx="${cx}" cy="${cy}" r="${r * 0.74}" fill="none" stroke="#fff2b0" stroke-opacity="0.35" stroke-width="4"/>`;
  return I.doc(S, S, `<circle cx="${cx}" cy="${cy}" r="${r}" fill="url(#aura)"/>${rings}<g filter="url(#cf)">${body}</g>`, defs + filter + aura);
}

/** Sprite jobs for the build: name, size, svg thunk, sources. */
function jobs() {
  const out = [];
  ROSTER.forEach((c, i) => {
    const n = String(i + 1).padStart(2, '0');
    const src = [`${c.src[0]}:${c.src[1]}`];
    out.push({ name: `Monster${n}`, w: MON, h: MON, svg: () => monsterSvg(i), sources: src, what: c.what });
    out.push({ name: `Boss${n}`, w: BOSS, h: BOSS, svg: () => bossSvg(i), sources: [...src, 'noto:crown'], what: `${c.what} boss` });
  });
  out.push({ name: 'Dragon', w: DRAGON_PX, h: DRAGON_PX, svg: dragonSvg, sources: ['noto:dragon'], what: DRAGON.what + ' (dragon hunt)' });
  return out;
}

module.exports = { jobs, ROSTER, AREAS, mix };
