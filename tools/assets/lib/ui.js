// Buttons, icons, bars, panels, particles, the title pictures and the two logo screens.
'use strict';
const I = require('./icons');

const INK = '#1b1b2a';
const ICON = 128;

// Greys a picture and darkens it: the look of a button that cannot be pressed now.
const GREY = `<filter id="grey" color-interpolation-filters="sRGB"><feColorMatrix type="saturate" values="0"/>` +
  `<feComponentTransfer><feFuncR type="linear" slope="0.62"/><feFuncG type="linear" slope="0.62"/><feFuncB type="linear" slope="0.62"/></feComponentTransfer></filter>` +
  // Colour drained but kept light: a switch that is off, not a button that is blocked.
  `<filter id="mono" color-interpolation-filters="sRGB"><feColorMatrix type="saturate" values="0"/>` +
  `<feComponentTransfer><feFuncR type="linear" slope="1.05" intercept="0.08"/><feFuncG type="linear" slope="1.05" intercept="0.08"/><feFuncB type="linear" slope="1.05" intercept="0.08"/></feComponentTransfer></filter>`;

// A dark outline and soft drop shadow so a colour icon reads on any panel.
const LIFT = `<filter id="lift" filterUnits="userSpaceOnUse" x="0" y="0" width="${ICON}" height="${ICON}">` +
  `<feMorphology in="SourceAlpha" operator="dilate" radius="2.5" result="d"/>` +
  `<feFlood flood-color="${INK}" flood-opacity="0.85"/><feComposite in2="d" operator="in" result="o"/>` +
  `<feGaussianBlur in="d" stdDeviation="2.5" result="b"/><feOffset in="b" dy="3" result="bo"/>` +
  `<feFlood flood-color="#000" flood-opacity="0.45"/><feComposite in2="bo" operator="in" result="s"/>` +
  `<feMerge><feMergeNode in="s"/><feMergeNode in="o"/><feMergeNode in="SourceGraphic"/></feMerge></filter>`;

function iconDoc(content, defs = '', greyed = false) {
  const body = greyed ? `<g filter="url(#grey)">${content}</g>` : content;
  return I.doc(ICON, ICON, `<g filter="url(#lift)">${body}</g>`, LIFT + GREY + defs);
}

/** A round badge: gradient disc, gold ring, something inside. */
function badge(id, c1, c2, inner) {
  const defs = `<radialGradient id="${id}" cx="0.4" cy="0.32" r="0.75"><stop offset="0" stop-color="${c1}"/><stop offset="1" stop-color="${c2}"/></radialGradient>` +
    `<linearGradient id="${id}r" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff0a8"/><stop offset="1" stop-color="#c8841a"/></linearGradient>`;
  const content = `<circle cx="64" cy="64" r="55" fill="url(#${id})" stroke="url(#${id}r)" stroke-width="7"/>` +
    `<path d="M26 52 A 40 40 0 0 1 102 52" fill="none" stroke="#ffffff" stroke-opacity="0.28" stroke-width="8" stroke-linecap="round"/>` + inner;
  return { defs, content };
}

function bossIcon(greyed) {
  const skull = I.nested('game-icons', 'crowned-skull', 24, 20, 80, 80, { color: '#fff6e0' });
  const b = badge('bb', '#ff5a4a', '#8a0a14', skull);
  return iconDoc(b.content, b.defs, greyed);
}

function autoTouchIcon(on) {
  // Off: the same badge in grey, the hand drained of colour but still clear.
  const handFilter = on ? '' : 'filter="url(#mono)"';
  const hand = `<g ${handFilter}>${I.nested('fluent-emoji-flat', 'backhand-index-pointing-up', 32, 10, 64, 64)}</g>`;
  // An arrow circling the hand: "it taps by itself".
  const arrows = `<path d="M28 72 A 38 38 0 0 1 46 28" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" stroke-opacity="${on ? 1 : 0.7}"/>` +
    `<path d="M40 22 L 54 26 L 45 37 Z" fill="#ffffff" fill-opacity="${on ? 1 : 0.7}"/>`;
  const label = `<text x="64" y="100" text-anchor="middle" font-family="NanumSquare" font-weight="bold" font-size="24" ` +
    `fill="${on ? '#ffffff' : '#d0d4dc'}" stroke="${INK}" stroke-width="5" paint-order="stroke" letter-spacing="1">AUTO</text>`;
  const b = on ? badge('ab', '#7dff7a', '#0f7a2a', arrows + hand + label) : badge('ab', '#8a8e9a', '#3a3e4a', arrows + hand + label);
  return iconDoc(b.content, b.defs);
}

function playIcon(yellow) {
  const defs = `<linearGradient id="py" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe566"/><stop offset="1" stop-color="#f0a000"/></linearGradient>`;
  const content = `<rect x="10" y="18" width="108" height="92" rx="26" fill="url(#py)" stroke="#ffffff" stroke-width="5"/>` +
    `<path d="M50 40 L 88 64 L 50 88 Z" fill="#ffffff" stroke="${INK}" stroke-width="5" stroke-linejoin="round"/>`;
  return iconDoc(content, defs, !yellow);
}

function plainIcon(set, icon, greyed, pad = 10) {
  return iconDoc(I.nested(set, icon, pad, pad, ICON - 2 * pad, ICON - 2 * pad), '', greyed);
}

/** A rounded rectangle for nine-slice drawing: flat middle, all shading inside the corners' band. */
function roundedBox(w, h, r, top, bottom, border, highlight) {
  const defs = `<linearGradient id="fill" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="${top}"/><stop offset="1" stop-color="${bottom}"/></linearGradient>`;
  const bw = border ? 4 : 0;
  let content = `<rect x="${bw / 2}" y="${bw / 2}" width="${w - bw}" height="${h - bw}" rx="${r - bw / 2}" fill="url(#fill)"` +
    (border ? ` stroke="${border}" stroke-width="${bw}"` : '') + '/>';
  if (highlight) {
    content += `<rect x="${bw + 3}" y="${bw + 3}" width="${w - 2 * bw - 6}" height="${h - 2 * bw - 6}" rx="${r - bw - 3}" fill="none" stroke="${highlight}" stroke-width="2"/>`;
  }
  return I.doc(w, h, content, defs);
}

function button(top, bottom, edge) {
  const w = 192, h = 96, r = 32;
  const defs = `<linearGradient id="bf" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="${top}"/><stop offset="1" stop-color="${bottom}"/></linearGradient>`;
  const content = `<rect x="2" y="8" width="${w - 4}" height="${h - 10}" rx="${r}" fill="${edge}"/>` +
    `<rect x="2" y="2" width="${w - 4}" height="${h - 12}" rx="${r}" fill="url(#bf)" stroke="${edge}" stroke-width="3"/>` +
    `<rect x="12" y="9" width="${w - 24}" height="${(h - 12) * 0.36}" rx="${r * 0.5}" fill="#ffffff" fill-opacity="0.22"/>`;
  return I.doc(w, h, content, defs);
}

/** A burst of n spikes around the centre of a 128 canvas, with loose sparks. */
function burst(spikes, outer, inner, colors, sparks, ring) {
  const pts = [];
  for (let i = 0; i < spikes * 2; i++) {
    const a = (Math.PI * i) / spikes - Math.PI / 2;
    const r = i % 2 === 0 ? outer * (i % 4 === 0 ? 1 : 0.78) : inner;
    pts.push(`${(64 + r * Math.cos(a)).toFixed(2)},${(64 + r * Math.sin(a)).toFixed(2)}`);
  }
  const defs = `<radialGradient id="bg"><stop offset="0" stop-color="${colors[0]}"/><stop offset="0.45" stop-color="${colors[1]}"/>` +
    `<stop offset="1" stop-color="${colors[2]}" stop-opacity="0.9"/></radialGradient>` +
    `<radialGradient id="halo"><stop offset="0" stop-color="${colors[1]}" stop-opacity="0.75"/><stop offset="1" stop-color="${colors[2]}" stop-opacity="0"/></radialGradient>`;
  let content = `<circle cx="64" cy="64" r="62" fill="url(#halo)"/>`;
  if (ring) content += `<circle cx="64" cy="64" r="${ring}" fill="none" stroke="${colors[0]}" stroke-width="5" stroke-opacity="0.9"/>`;
  content += `<polygon points="${pts.join(' ')}" fill="url(#bg)"/>`;
  content += `<circle cx="64" cy="64" r="${inner * 0.7}" fill="#ffffff" fill-opacity="0.9"/>`;
  sparks.forEach(([a, d, r]) => {
    const rad = (a * Math.PI) / 180;
    content += `<circle cx="${(64 + d * Math.cos(rad)).toFixed(2)}" cy="${(64 + d * Math.sin(rad)).toFixed(2)}" r="${r}" fill="${colors[0]}"/>`;
  });
  return I.doc(ICON, ICON, content, defs);
}

function titleText(text, w, h, size, family, spacing) {
  const defs = `<linearGradient id="tg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fffbe0"/><stop offset="0.45" stop-color="#ffd84a"/>` +
    `<stop offset="0.55" stop-color="#f5a814"/><stop offset="1" stop-color="#ff7a10"/></linearGradient>` +
    `<filter id="ts" x="-10%" y="-20%" width="120%" height="150%"><feGaussianBlur in="SourceAlpha" stdDeviation="6"/><feOffset dy="10" result="b"/>` +
    `<feFlood flood-color="#000" flood-opacity="0.6"/><feComposite in2="b" operator="in"/></filter>`;
  const t = (extra) => `<text x="${w / 2}" y="${h * 0.64}" text-anchor="middle" font-family="${family}" font-weight="bold" ` +
    `font-size="${size}" letter-spacing="${spacing}" ${extra}>${text}</text>`;
  // A sword lying under the word: grip and guard on the left, point to the right.
  const y = h * 0.87;
  const blade = `<g stroke="${INK}" stroke-width="5" stroke-linejoin="round">` +
    `<path d="M${w * 0.22} ${y - 10} L ${w * 0.9} ${y - 6} L ${w * 0.95} ${y} L ${w * 0.9} ${y + 6} L ${w * 0.22} ${y + 10} Z" fill="#eef4ff"/>` +
    `<rect x="${w * 0.2}" y="${y - 30}" width="18" height="60" rx="6" fill="#ffc83a"/>` +
    `<rect x="${w * 0.12}" y="${y - 8}" width="${w * 0.08}" height="16" rx="6" fill="#8a4a22"/>` +
    `<circle cx="${w * 0.11}" cy="${y}" r="13" fill="#ffc83a"/></g>` +
    `<path d="M${w * 0.24} ${y - 3} L ${w * 0.9} ${y - 1}" stroke="#9aa8ba" stroke-width="3"/>`;
  const content = blade + `<g filter="url(#ts)">${t('fill="#000" stroke="#000" stroke-width="30" stroke-linejoin="round"')}</g>` +
    t(`fill="#2a1206" stroke="#2a1206" stroke-width="30" stroke-linejoin="round"`) +
    t(`fill="#c8400a" stroke="#c8400a" stroke-width="14" stroke-linejoin="round"`) +
    t('fill="url(#tg)"') +
    t('fill="none" stroke="#ffffff" stroke-opacity="0.35" stroke-width="2"');
  return I.doc(w, h, content, defs);
}

/** First logo: the team's mark, a blade cutting a tap ripple. Light on a dark screen. */
function logo1() {
  const w = 800, h = 400;
  const defs = `<linearGradient id="lg" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#6ad8ff"/><stop offset="1" stop-color="#3a5aff"/></linearGradient>`;
  const cx = 170, cy = 200;
  const mark = `<circle cx="${cx}" cy="${cy}" r="120" fill="none" stroke="url(#lg)" stroke-width="14"/>` +
    `<circle cx="${cx}" cy="${cy}" r="84" fill="none" stroke="url(#lg)" stroke-width="8" stroke-opacity="0.7"/>` +
    `<circle cx="${cx}" cy="${cy}" r="48" fill="none" stroke="url(#lg)" stroke-width="5" stroke-opacity="0.5"/>` +
    `<path d="M${cx - 120} ${cy + 96} L ${cx + 110} ${cy - 110} L ${cx + 124} ${cy - 96} L ${cx - 104} ${cy + 112} Z" fill="#ffffff"/>` +
    `<path d="M${cx - 130} ${cy + 86} L ${cx - 94} ${cy + 122}" stroke="#ffd84a" stroke-width="14" stroke-linecap="round"/>`;
  const text = `<text x="330" y="212" font-family="NanumSquare" font-weight="bold" font-size="92" fill="#ffffff" letter-spacing="4">TAPBLADE</text>` +
    `<text x="334" y="272" font-family="NanumSquare" font-size="40" fill="#9ab8ff" letter-spacing="18">GAME TEAM</text>`;
  return I.doc(w, h, mark + text, defs);
}

/** Second logo: the credits of the art and sound this game is made from. */
function logo2() {
  const w = 800, h = 400;
  const line = (y, size, fill, s, weight = 'normal') =>
    `<text x="${w / 2}" y="${y}" text-anchor="middle" font-family="NanumSquare" font-weight="${weight}" font-size="${size}" fill="${fill}">${s}</text>`;
  const icons = I.nested('noto', 'crossed-swords', 290, 10, 100, 100) + I.nested('noto', 'gem-stone', 410, 10, 100, 100);
  return I.doc(w, h, icons +
    line(150, 44, '#ffffff', 'MADE WITH OPEN ART', 'bold') +
    line(210, 28, '#c8d4ff', 'Noto Emoji (Google, Apache-2.0)') +
    line(250, 28, '#c8d4ff', 'Fluent Emoji (Microsoft, MIT)') +
    line(290, 28, '#c8d4ff', 'game-icons.net (Lorc, Delapouite &amp; others, CC BY 3.0)') +
    line(330, 28, '#c8d4ff', 'Sounds: jsfxr  ·  Font: Nanum (SIL OFL 1.1)'));
}

function jobs() {
  const j = (name, w, h, svg, sources, what, extra) => ({ name, w, h, svg, sources, what, extra });
  const gi = (n) => `game-icons:${n}`;
  const sliceOf = (n) => ({ slice: n });
  return [
    j('Color_ICON_Boss', ICON, ICON, () => bossIcon(false), [gi('crowned-skull')], 'boss button'),
    j('Color_ICON_Boss_pressed', ICON, ICON, () => bossIcon(true), [gi('crowned-skull')], 'boss button, cooling down'),
    j('AutoTouchOn', ICON, ICON, () => autoTouchIcon(true), ['fluent-emoji-flat:backhand-index-pointing-up', 'font: NanumSquare Bold'], 'auto touch running'),
    j('AutoTouchOff', ICON, ICON, () => autoTouchIcon(false), ['fluent-emoji-flat:backhand-index-pointing-up', 'font: NanumSquare Bold'], 'auto touch stopped'),
    j('Simple_ICON_Play_Yellow', ICON, ICON, () => playIcon(true), ['own drawing'], 'advert button, a reward is ready'),
    j('Simple_ICON_Play_Gray', ICON, ICON, () => playIcon(false), ['own drawing'], 'advert button, nothing ready'),
    j('Color_ICON_Sword', ICON, ICON, () => plainIcon('noto', 'crossed-swords', false), ['noto:crossed-swords'], 'sword icon'),
    j('Color_ICON_Sword_Pressed', ICON, ICON, () => plainIcon('noto', 'crossed-swords', true), ['noto:crossed-swords'], 'sword icon, greyed'),
    j('Color_ICON_Coin-Gold', ICON, ICON, () => plainIcon('noto', 'coin', false), ['noto:coin'], 'gold coin'),
    j('Color_ICON_Coin-Gold_Pressed', ICON, ICON, () => plainIcon('noto', 'coin', true), ['noto:coin'], 'gold coin, greyed'),
    j('Gem', ICON, ICON, () => plainIcon('fluent-emoji-flat', 'gem-stone', false, 12), ['fluent-emoji-flat:gem-stone'], 'gem'),
    j('Lock', ICON, ICON, () => plainIcon('fluent-emoji-flat', 'locked', false, 12), ['fluent-emoji-flat:locked'], 'lock'),
    j('TitleText', 1000, 320, () => titleText('탭블레이드', 1000, 320, 190, 'NanumSquare', 4), ['font: NanumSquare Bold'], 'title, Korean'),
    j('TitleEngText', 1000, 320, () => titleText('TAPBLADE', 1000, 320, 176, 'NanumSquare', 10), ['font: NanumSquare Bold'], 'title, English'),
    j('Logo1', 800, 400, logo1, ['own drawing', 'font: NanumSquare'], 'first logo screen (light on dark)'),
    j('Logo2', 800, 400, logo2, ['noto:crossed-swords', 'noto:gem-stone', 'font: NanumSquare'], 'second logo screen: credits (light on dark)'),
    j('Panel', 128, 128, () => roundedBox(128, 128, 24, '#2a3048', '#1a1e30', '#5a6690', '#ffffff22'), ['own drawing'], 'dark panel', sliceOf(24)),
    j('Button', 192, 96, () => button('#5aa0ff', '#2a5ad0', '#14306e'), ['own drawing'], 'blue button', sliceOf(32)),
    j('ButtonGreen', 192, 96, () => button('#7ae05a', '#2a9a2a', '#145214'), ['own drawing'], 'green button', sliceOf(32)),
    j('ButtonRed', 192, 96, () => button('#ff7a6a', '#c8201e', '#6a0a0a'), ['own drawing'], 'red button', sliceOf(32)),
    j('BarBack', 128, 32, () => roundedBox(128, 32, 16, '#0c0e18', '#22263a', '#000000', null), ['own drawing'], 'bar background', sliceOf(16)),
    j('BarFill', 128, 32, () => roundedBox(128, 32, 16, '#ffffff', '#c8c8c8', null, null), ['own drawing'], 'bar fill, white (tinted by the game)', sliceOf(16)),
    j('White', 8, 8, () => I.doc(8, 8, '<rect width="8" height="8" fill="#ffffff"/>'), ['own drawing'], 'plain white'),
    j('HitParticle', ICON, ICON, () => burst(8, 56, 18, ['#ffffff', '#fff2a0', '#ffb020'], [[20, 58, 4], [200, 54, 3], [110, 60, 3]]), ['own drawing'], 'hit burst'),
    j('HitParticleBuff', ICON, ICON, () => burst(10, 60, 18, ['#fff4e0', '#ff9a3a', '#e0201a'], [[30, 60, 5], [150, 58, 4], [260, 60, 4], [330, 52, 3]]), ['own drawing'], 'hit burst with attack buff'),
    j('CriticalParticle', ICON, ICON, () => burst(12, 62, 20, ['#ffffff', '#ffe040', '#ff5a00'], [[15, 60, 5], [95, 58, 4], [185, 61, 5], [275, 57, 4]], 46), ['own drawing'], 'critical burst'),
    j('SuperCriticalParticle', ICON, ICON, () => burst(16, 63, 22, ['#ffffff', '#c07aff', '#2a6aff'], [[0, 60, 5], [60, 58, 4], [130, 61, 5], [210, 58, 5], [290, 60, 4]], 50), ['own drawing'], 'super-critical burst'),
    j('Fire', 256, 256, () => I.doc(256, 256, I.nested('noto', 'fire', 8, 8, 240, 240)), ['noto:fire'], 'flame decoration'),
  ];
}

module.exports = { jobs, badge, iconDoc, plainIcon, button, INK, ICON };
