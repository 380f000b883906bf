// The menu icons: the six bottom buttons' pictures, the side buttons, the stat icons of
// the training panel, the dragon-hunt and gem icons, the golden-sword gauge and the
// small round buttons (close, plus, the "!" call dot). All share the first set's look:
// 128 px, a dark outline and a soft drop shadow; round badges with a gold ring.
'use strict';
const I = require('./icons');
const { badge, iconDoc, plainIcon, INK, ICON } = require('./ui');
const { PAL, lin } = require('./frames');

const f = (n) => n.toFixed(1);

/** An n-pointed star around (cx, cy). */
function star(cx, cy, R, r, n = 5, rot = -90) {
  const pts = [];
  for (let i = 0; i < 2 * n; i++) {
    const a = ((rot + (180 * i) / n) * Math.PI) / 180;
    const d = i % 2 ? r : R;
    pts.push(`${f(cx + d * Math.cos(a))},${f(cy + d * Math.sin(a))}`);
  }
  return pts.join(' ');
}

const GOLD = lin('gold', [[0, '#fff6b0'], [0.45, '#ffd23a'], [1, '#d88a10']]);

/**
 * A stat icon of the training panel: a white game-icons glyph on a coloured badge.
 * The super version: purple badge, the glyph in gold, a gold inner ring and a star.
 */
function statIcon(glyph, c1, c2, isSuper) {
  const paint = isSuper ? 'url(#gold)' : '#fff6e0';
  let inner = I.nested('game-icons', glyph, 27, 25, 74, 74, { fill: paint });
  let defs = GOLD;
  if (isSuper) {
    inner = `<circle cx="64" cy="64" r="46" fill="none" stroke="url(#gold)" stroke-width="3" stroke-opacity="0.85"/>` + inner +
      `<polygon points="${star(98, 30, 17, 7.5)}" fill="url(#gold)" stroke="${INK}" stroke-width="3" stroke-linejoin="round"/>` +
      `<circle cx="30" cy="96" r="3.5" fill="#fff6b0"/><circle cx="22" cy="80" r="2.5" fill="#fff6b0"/>`;
    const b = badge('sb', '#c890ff', '#3a0a6a', inner);
    return iconDoc(b.content, b.defs + defs);
  }
  const b = badge('sb', c1, c2, inner);
  return iconDoc(b.content, b.defs + defs);
}

/** The hunt button: the boss button's twin, a dragon's head on a green badge. */
function dragonIcon() {
  const head = I.nested('game-icons', 'spiked-dragon-head', 22, 20, 84, 84, { color: '#fff6e0' });
  const b = badge('dg', '#5af0b0', '#0a5a46', head);
  return iconDoc(b.content, b.defs);
}

/** Training: a hammer with a green up arrow. */
function upgradeIcon() {
  const arrow = `<path d="M92 62 L 118 90 L 104 90 L 104 118 L 80 118 L 80 90 L 66 90 Z" fill="#5ae05a" stroke="${INK}" stroke-width="4" stroke-linejoin="round"/>` +
    `<path d="M84 96 L 84 112" stroke="#c8ffc0" stroke-width="4" stroke-linecap="round"/>`;
  return iconDoc(I.nested('noto', 'hammer', 6, 8, 96, 96) + arrow);
}

/** A side button: a navy disc with a light ring, the picture in its upper part (the label goes below). */
function sideDisc(inner) {
  const defs = `<radialGradient id="sd" cx="0.45" cy="0.3" r="0.8"><stop offset="0" stop-color="#3e4a74"/><stop offset="1" stop-color="#141a2e"/></radialGradient>`;
  const content = `<circle cx="64" cy="64" r="56" fill="url(#sd)" stroke="#a8b4e0" stroke-width="5"/>` + inner;
  return iconDoc(content, defs);
}

/** Ranking: a podium, gold in the middle, silver left, bronze right. */
function podium() {
  const defs = lin('pg', [[0, '#fff0a0'], [1, '#e0a020']]) + lin('ps', [[0, '#ffffff'], [1, '#a8b0bc']]) + lin('pz', [[0, '#ffc89a'], [1, '#b8662a']]);
  const line = `stroke="${INK}" stroke-width="3.5" stroke-linejoin="round"`;
  const num = (x, y, s) => `<text x="${x}" y="${y}" text-anchor="middle" font-family="NanumSquare" font-weight="bold" font-size="20" fill="${INK}">${s}</text>`;
  const blocks = `<rect x="50" y="34" width="28" height="52" rx="3" fill="url(#pg)" ${line}/>` +
    `<rect x="24" y="50" width="28" height="36" rx="3" fill="url(#ps)" ${line}/>` +
    `<rect x="76" y="60" width="28" height="26" rx="3" fill="url(#pz)" ${line}/>` +
    num(64, 58, '1') + num(38, 73, '2') + num(90, 80, '3') +
    `<polygon points="${star(64, 22, 10, 4.5)}" fill="url(#pg)" stroke="${INK}" stroke-width="2.5" stroke-linejoin="round"/>`;
  return { defs, blocks };
}

function rankingIcon() {
  const p = podium();
  const defs = `<radialGradient id="sd" cx="0.45" cy="0.3" r="0.8"><stop offset="0" stop-color="#3e4a74"/><stop offset="1" stop-color="#141a2e"/></radialGradient>`;
  const content = `<circle cx="64" cy="64" r="56" fill="url(#sd)" stroke="#a8b4e0" stroke-width="5"/>` + p.blocks;
  return iconDoc(content, defs + p.defs);
}

/** More: a light disc (the game tints it) with three dots above its centred label. */
function moreIcon() {
  const defs = lin('md', [[0, '#ffffff'], [1, '#cdd1da']]);
  const content = `<circle cx="64" cy="64" r="56" fill="url(#md)" stroke="#585c68" stroke-width="5"/>` +
    `<circle cx="64" cy="64" r="47" fill="none" stroke="#ffffff" stroke-width="3"/>` +
    [44, 64, 84].map((x) => `<circle cx="${x}" cy="30" r="7" fill="${INK}"/>`).join('');
  return iconDoc(content, defs);
}

/** A round or square push button of a colour, with a glyph sunk into it (the layout's text sits on top). */
function roundButton(pal, shape, glyph) {
  const [top, bottom, edge] = PAL[pal];
  const defs = lin('rf', [[0, top], [1, bottom]]);
  const body = (dy, fill, extra = '') => shape === 'circle'
    ? `<circle cx="64" cy="${60 + dy}" r="52" fill="${fill}" ${extra}/>`
    : `<rect x="12" y="${8 + dy}" width="104" height="104" rx="26" fill="${fill}" ${extra}/>`;
  const content = body(6, edge) + body(0, 'url(#rf)', `stroke="${edge}" stroke-width="4"`) +
    (shape === 'circle'
      ? `<ellipse cx="64" cy="34" rx="34" ry="14" fill="#ffffff" fill-opacity="0.28"/>`
      : `<rect x="24" y="16" width="80" height="26" rx="12" fill="#ffffff" fill-opacity="0.28"/>`) +
    `<g transform="translate(0 3)" opacity="0.55">${glyph}</g>`;
  return iconDoc(content, defs);
}

const X_GLYPH = `<path d="M44 40 L 84 80 M 84 40 L 44 80" stroke="${INK}" stroke-width="14" stroke-linecap="round"/>`;
const PLUS_GLYPH = `<path d="M64 34 L 64 86 M 38 60 L 90 60" stroke="${INK}" stroke-width="16" stroke-linecap="round"/>`;
const BANG_GLYPH = `<path d="M64 30 L 64 68" stroke="${INK}" stroke-width="16" stroke-linecap="round"/><circle cx="64" cy="88" r="9" fill="${INK}"/>`;

/** The call dot: a red disc in a white ring. */
function callIcon() {
  const [top, bottom, edge] = PAL.red;
  const defs = lin('cd', [[0, top], [1, bottom]]);
  const content = `<circle cx="64" cy="64" r="54" fill="#ffffff"/><circle cx="64" cy="64" r="44" fill="url(#cd)" stroke="${edge}" stroke-width="3"/>` +
    `<ellipse cx="64" cy="40" rx="26" ry="10" fill="#ffffff" fill-opacity="0.3"/>` +
    `<g transform="translate(0 2)" opacity="0.5">${BANG_GLYPH}</g>`;
  return iconDoc(content, defs);
}

// The golden sword lies corner to corner, hilt bottom left, point top right: the game
// fills the gauge picture from the left, so it fills from the hilt to the point.
const SWORD = (() => {
  const blade = 'M-28 -9 L 54 -9 L 72 0 L 54 9 L -28 9 Z';
  return {
    blade,
    guard: { x: -36, y: -20, w: 9, h: 40 },
    grip: { x: -60, y: -5.5, w: 25, h: 11 },
    pommel: { cx: -65, r: 8 },
  };
})();

function swordShapes(fills, stroke, strokeW, fuller) {
  const s = SWORD;
  const st = stroke ? `stroke="${stroke}" stroke-width="${strokeW}" stroke-linejoin="round"` : '';
  return `<g transform="translate(64 64) rotate(-45)">` +
    `<path d="${s.blade}" fill="${fills.blade}" ${st}/>` +
    (fuller ? `<path d="M-24 0 L 54 0" stroke="${fuller}" stroke-width="3" stroke-linecap="round"/>` : '') +
    `<rect x="${s.grip.x}" y="${s.grip.y}" width="${s.grip.w}" height="${s.grip.h}" rx="4" fill="${fills.grip}" ${st}/>` +
    `<rect x="${s.guard.x}" y="${s.guard.y}" width="${s.guard.w}" height="${s.guard.h}" rx="4" fill="${fills.guard}" ${st}/>` +
    `<circle cx="${s.pommel.cx}" cy="0" r="${s.pommel.r}" fill="${fills.guard}" ${st}/>` +
    (fills.jewel ? `<circle cx="${s.guard.x + s.guard.w / 2}" cy="0" r="4.5" fill="${fills.jewel}" stroke="${INK}" stroke-width="2"/>` : '') +
    '</g>';
}

function goldSwordGauge() {
  const defs = lin('gb', [[0, '#fffbe0'], [0.5, '#ffd84a'], [1, '#e09010']], 1, 1) + lin('gg', [[0, '#ffe27a'], [1, '#b8700a']]) +
    `<filter id="gl" filterUnits="userSpaceOnUse" x="0" y="0" width="${ICON}" height="${ICON}">` +
    `<feMorphology in="SourceAlpha" operator="dilate" radius="3" result="d"/><feGaussianBlur in="d" stdDeviation="3" result="b"/>` +
    `<feFlood flood-color="#ffe27a" flood-opacity="0.8"/><feComposite in2="b" operator="in" result="g"/>` +
    `<feMerge><feMergeNode in="g"/><feMergeNode in="SourceGraphic"/></feMerge></filter>`;
  const sword = swordShapes({ blade: 'url(#gb)', grip: '#8a4a1a', guard: 'url(#gg)', jewel: '#ff3a4a' }, INK, 3.5, '#fffbe0');
  return I.doc(ICON, ICON, `<g filter="url(#gl)">${sword}</g>`, defs);
}

function goldSwordGaugeBack() {
  const sword = swordShapes({ blade: '#2e2a22', grip: '#2e2a22', guard: '#2e2a22' }, '#7a6a40', 2.5, '#4a4232');
  return I.doc(ICON, ICON, sword);
}

/** The golden sword button's back: a light disc with a rim (the game tints it dark). */
function goldSwordBtnBack() {
  const defs = lin('gk', [[0, '#ffffff'], [1, '#c8c8c8']]);
  return I.doc(ICON, ICON, `<circle cx="64" cy="64" r="60" fill="url(#gk)" stroke="#6a6a6a" stroke-width="5"/>` +
    `<circle cx="64" cy="64" r="51" fill="none" stroke="#ffffff" stroke-width="3"/>`, defs);
}

function jobs() {
  const j = (name, w, h, svg, sources, what, extra) => ({ name, w, h, svg, sources, what, extra });
  const gi = (n) => `game-icons:${n}`;
  const noto = (name, icon, what, pad = 10) => j(name, ICON, ICON, () => plainIcon('noto', icon, false, pad), [`noto:${icon}`], what);
  const side = (name, icon, what) => j(name, ICON, ICON, () => sideDisc(I.nested('noto', icon, 28, 10, 72, 72)), [`noto:${icon}`], what);
  const T = { tint: true };
  return [
    j('Icon_Attack', ICON, ICON, () => statIcon('broadsword', '#ff6a5a', '#8a0a14'), [gi('broadsword')], 'attack'),
    j('Icon_CriticalPower', ICON, ICON, () => statIcon('bright-explosion', '#ffb04a', '#9a3a06'), [gi('bright-explosion')], 'critical damage'),
    j('Icon_CriticalChance', ICON, ICON, () => statIcon('archery-target', '#5ac8ff', '#0a3a8a'), [gi('archery-target')], 'critical chance'),
    j('Icon_SuperAttack', ICON, ICON, () => statIcon('broadsword', 0, 0, true), [gi('broadsword')], 'super attack'),
    j('Icon_SuperCriticalPower', ICON, ICON, () => statIcon('bright-explosion', 0, 0, true), [gi('bright-explosion')], 'super critical damage'),
    j('Icon_SuperCriticalChance', ICON, ICON, () => statIcon('archery-target', 0, 0, true), [gi('archery-target')], 'super critical chance'),
    noto('Icon_Stats', 'identification-card', 'stats: the player card', 8),
    j('Icon_Upgrade', ICON, ICON, upgradeIcon, ['noto:hammer'], 'training: hammer and up arrow'),
    noto('Icon_Item', 'backpack', 'items', 8),
    noto('Icon_Hunt', 'world-map', 'hunting grounds', 8),
    noto('Icon_Gacha', 'treasure-chest', 'draw', 8),
    noto('Icon_Shop', 'shopping-bags', 'shop', 8),
    side('Icon_Option', 'gear', 'options (side button)'),
    side('Icon_Achieve', 'trophy', 'achievements (side button)'),
    j('Icon_Ranking', ICON, ICON, rankingIcon, ['own drawing', 'font: NanumSquare Bold'], 'ranking: podium (side button)'),
    j('Icon_More', ICON, ICON, moreIcon, ['own drawing'], 'more buttons: three dots above the label (tinted)', T),
    j('Color_ICON_Dragon', ICON, ICON, dragonIcon, [gi('spiked-dragon-head')], 'dragon hunt button'),
    j('Color_ICON_Gem', ICON, ICON, () => plainIcon('noto', 'gem-stone', false, 12), ['noto:gem-stone'], 'gem'),
    j('CloseBtn', ICON, ICON, () => roundButton('red', 'circle', X_GLYPH), ['own drawing'], 'round red close button'),
    j('PlusBtn', 96, 96, () => roundButton('green', 'square', PLUS_GLYPH), ['own drawing'], 'green plus button'),
    j('CallIcon', 64, 64, callIcon, ['own drawing'], 'red call dot'),
    j('GoldSwordBtnBack', ICON, ICON, goldSwordBtnBack, ['own drawing'], 'golden sword button back (tinted)', T),
    j('GoldSwordGauge', ICON, ICON, goldSwordGauge, ['own drawing'], 'golden sword, hilt bottom left (filled from the left by the game)'),
    j('GoldSwordGaugeBack', ICON, ICON, goldSwordGaugeBack, ['own drawing'], 'golden sword gauge, empty'),
  ];
}

module.exports = { jobs };
