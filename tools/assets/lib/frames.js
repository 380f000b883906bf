// The screen furniture of the battle scene: top and bottom bars, panels, list slots,
// hit-point and time bars, push buttons in every size the layouts draw them, covers,
// veils, the ribbon, the page arrows and the simulated advert's banner and backdrop.
//
// The renderer has no nine-slice: it stretches a picture to its object's size, so each
// picture here is drawn at (or near) the size and aspect its layouts give it.
// The renderer multiplies a picture by its layout colour. Pictures whose layouts give
// them a dark or coloured tint (panels, bars, backs) are drawn light — white and greys
// with their shading — so that colour comes out as the layout wants it; the manifest
// marks them `tint`. The two veils are one plain colour. Buttons named after a colour
// carry it themselves, like the first set's Button, ButtonGreen and ButtonRed.
'use strict';
const I = require('./icons');
const { INK } = require('./ui');

/** Face top, face bottom, lip: the three colours of a push button. */
const PAL = {
  blue: ['#5aa0ff', '#2a5ad0', '#14306e'],
  green: ['#7ae05a', '#2a9a2a', '#145214'],
  red: ['#ff7a6a', '#c8201e', '#6a0a0a'],
  gray: ['#c8ccd6', '#7c8290', '#30343e'],
  light: ['#ffffff', '#c6cad4', '#585c68'], // tinted by the game
};

const lin = (id, stops, x2 = 0, y2 = 1) =>
  `<linearGradient id="${id}" x1="0" y1="0" x2="${x2}" y2="${y2}">` +
  stops.map(([o, c, a = 1]) => `<stop offset="${o}" stop-color="${c}" stop-opacity="${a}"/>`).join('') + '</linearGradient>';

/**
 * A push button w × h: a darker lip under the face (it looks raised), a gradient
 * face with an edge, a soft shine on its upper third. `over` is drawn on top.
 */
function pushButton(w, h, pal, over = '', r = Math.round(h * 0.33)) {
  const [top, bottom, edge] = PAL[pal];
  const lip = Math.max(4, Math.round(h * 0.075));
  const faceH = h - 4 - lip;
  const defs = lin('bf', [[0, top], [1, bottom]]);
  const content = `<rect x="2" y="${2 + lip}" width="${w - 4}" height="${faceH}" rx="${r}" fill="${edge}"/>` +
    `<rect x="2" y="2" width="${w - 4}" height="${faceH}" rx="${r}" fill="url(#bf)" stroke="${edge}" stroke-width="3"/>` +
    `<rect x="${Math.round(r * 0.4)}" y="${Math.round(h * 0.09)}" width="${w - 2 * Math.round(r * 0.4)}" height="${(faceH * 0.36).toFixed(1)}" ` +
    `rx="${(r * 0.5).toFixed(1)}" fill="#ffffff" fill-opacity="0.24"/>` + over;
  return I.doc(w, h, content, defs);
}

/** A light panel: edge, gradient body, an inner line and four studs (all inside the corner band). */
function panel(w, h, r, { double = false, studs = true } = {}) {
  const defs = lin('pb', [[0, '#ffffff'], [0.5, '#eceef2'], [1, '#dadde4']]);
  let s = `<rect x="3" y="3" width="${w - 6}" height="${h - 6}" rx="${r}" fill="url(#pb)" stroke="#767a86" stroke-width="6"/>`;
  s += `<rect x="14" y="14" width="${w - 28}" height="${h - 28}" rx="${r - 10}" fill="none" stroke="#aeb2bc" stroke-width="3"/>`;
  if (double) s += `<rect x="22" y="22" width="${w - 44}" height="${h - 44}" rx="${r - 16}" fill="none" stroke="#c4c8d0" stroke-width="2"/>`;
  s += `<path d="M${r} 8 L ${w - r} 8" stroke="#ffffff" stroke-width="3" stroke-linecap="round"/>`;
  if (studs) {
    const k = r * 0.62 + 8;
    for (const [x, y] of [[k, k], [w - k, k], [k, h - k], [w - k, h - k]]) {
      s += `<circle cx="${x}" cy="${y}" r="6" fill="#9a9ea8" stroke="#ffffff" stroke-width="2"/>`;
    }
  }
  return I.doc(w, h, s, defs);
}

/** A plain rounded strip (bars, slots, label backs): light gradient, edge, top shine. */
function strip(w, h, r, { edge = '#767a86', edgeW = 3, shine = true, top = '#ffffff', bottom = '#d2d5dc' } = {}) {
  const defs = lin('sb', [[0, top], [1, bottom]]);
  let s = `<rect x="${edgeW / 2}" y="${edgeW / 2}" width="${w - edgeW}" height="${h - edgeW}" rx="${r}" fill="url(#sb)"` +
    (edgeW ? ` stroke="${edge}" stroke-width="${edgeW}"` : '') + '/>';
  if (shine) s += `<rect x="${r * 0.6 + 2}" y="${edgeW + 2}" width="${w - 2 * (r * 0.6 + 2)}" height="${Math.max(2, h * 0.12).toFixed(1)}" rx="${Math.max(1, h * 0.06).toFixed(1)}" fill="#ffffff" fill-opacity="0.8"/>`;
  return { defs, s };
}

/** Hit-point and time bars: the back is a groove, the fill a white rod with shading. */
function barBack(w, h) {
  const r = Math.round(h * 0.24);
  const defs = lin('gb', [[0, '#a4a8b2'], [0.3, '#ffffff'], [1, '#e2e4ea']]);
  const s = `<rect x="1.5" y="1.5" width="${w - 3}" height="${h - 3}" rx="${r}" fill="url(#gb)" stroke="#5a5e6a" stroke-width="3"/>` +
    `<rect x="4" y="4" width="${w - 8}" height="${Math.max(2, h * 0.12).toFixed(1)}" rx="${r * 0.6}" fill="#8a8e98" fill-opacity="0.5"/>`;
  return I.doc(w, h, s, defs);
}

function barFill(w, h) {
  const r = Math.round(h * 0.22);
  const defs = lin('gf', [[0, '#ffffff'], [0.45, '#f0f0f0'], [0.55, '#dcdcdc'], [1, '#b4b4b4']]);
  const s = `<rect width="${w}" height="${h}" rx="${r}" fill="url(#gf)"/>` +
    `<rect x="${r}" y="${(h * 0.14).toFixed(1)}" width="${w - 2 * r}" height="${(h * 0.2).toFixed(1)}" rx="${(h * 0.1).toFixed(1)}" fill="#ffffff"/>`;
  return I.doc(w, h, s, defs);
}

/** The top bar: a strip across the screen with a trim along its foot (the HUD lays its pills on it). */
function topBar() {
  const w = 1080, h = 140;
  const defs = lin('tb', [[0, '#ffffff'], [1, '#dcdee4']]);
  const s = `<rect width="${w}" height="${h - 8}" fill="url(#tb)"/>` +
    `<rect y="${h - 8}" width="${w}" height="8" fill="#767a86"/><rect y="${h - 10}" width="${w}" height="2" fill="#ffffff"/>`;
  return I.doc(w, h, s, defs);
}

/** The bottom bar behind the six big buttons: only its rims show between them. */
function bottomBar() {
  const w = 1080, h = 180;
  const defs = lin('bb', [[0, '#e8eaee'], [1, '#c8cbd2']]);
  const s = `<rect width="${w}" height="${h}" fill="url(#bb)"/>` +
    `<rect width="${w}" height="6" fill="#767a86"/><rect y="6" width="${w}" height="2" fill="#ffffff"/>`;
  return I.doc(w, h, s, defs);
}

/** A bottom button's back: a bevelled tile, the label's band at its foot a shade darker. */
function bottomBtnBack() {
  const w = 176, r = 24;
  const defs = lin('bt', [[0, '#ffffff'], [1, '#dfe1e6']]) + `<clipPath id="bc"><rect x="4" y="4" width="${w - 8}" height="${w - 12}" rx="${r}"/></clipPath>`;
  const s = `<rect x="4" y="10" width="${w - 8}" height="${w - 12}" rx="${r}" fill="#6a6e7a"/>` +
    `<rect x="4" y="4" width="${w - 8}" height="${w - 12}" rx="${r}" fill="url(#bt)"/>` +
    `<g clip-path="url(#bc)"><rect x="0" y="${w - 66}" width="${w}" height="66" fill="#c8cbd2"/></g>` +
    `<rect x="4" y="4" width="${w - 8}" height="${w - 12}" rx="${r}" fill="none" stroke="#6a6e7a" stroke-width="3"/>` +
    `<rect x="10" y="10" width="${w - 20}" height="${w - 24}" rx="${r - 6}" fill="none" stroke="#ffffff" stroke-width="2.5" stroke-opacity="0.9"/>`;
  return I.doc(w, w, s, defs);
}

/** A list slot: a rounded strip with a sunken well on the left for the monster picture. */
function slotPanel() {
  const w = 940, h = 108;
  const { defs, s } = strip(w, h, 18);
  const well = lin('sw', [[0, '#8c909c'], [1, '#b8bcc6']]);
  const x = 65 - 52; // the picture sits 65 px from the left edge, 96 px wide
  return I.doc(w, h, s + `<rect x="${x}" y="6" width="104" height="${h - 12}" rx="14" fill="url(#sw)" stroke="#ffffff" stroke-width="2"/>`, defs + well);
}

/** The locked cover over a slot or a panel: hatched, with a rim (the layouts tint it dark and see-through). */
function lockCover() {
  const w = 960, h = 300, r = 20;
  const defs = `<pattern id="hatch" patternUnits="userSpaceOnUse" width="28" height="28" patternTransform="rotate(45)">` +
    `<rect width="28" height="28" fill="#e4e4ea"/><rect width="9" height="28" fill="#ffffff"/></pattern>`;
  const s = `<rect x="2" y="2" width="${w - 4}" height="${h - 4}" rx="${r}" fill="url(#hatch)" stroke="#9a9aa4" stroke-width="4"/>`;
  return I.doc(w, h, s, defs);
}

/** The title ribbon: a band with folded tails at both ends. */
function ribbon() {
  const w = 640, h = 110;
  const defs = lin('rb', [[0, '#ffffff'], [0.5, '#eaeaea'], [1, '#c8c8c8']]) + lin('rt', [[0, '#c4c4c4'], [1, '#9a9a9a']]);
  const line = `stroke="${INK}" stroke-width="4" stroke-linejoin="round"`;
  const tail = (flip) => {
    const t = flip ? ` transform="translate(${w} 0) scale(-1 1)"` : '';
    return `<g${t}><path d="M4 30 L 80 30 L 80 100 L 4 100 L 26 65 Z" fill="url(#rt)" ${line}/>` +
      `<path d="M56 86 L 80 100 L 80 86 Z" fill="#5a5a5a" ${line}/></g>`;
  };
  const band = `<path d="M56 12 Q ${w / 2} 2 ${w - 56} 12 L ${w - 56} 86 Q ${w / 2} 76 56 86 Z" fill="url(#rb)" ${line}/>` +
    `<path d="M66 22 Q ${w / 2} 13 ${w - 66} 22" fill="none" stroke="#ffffff" stroke-width="3"/>` +
    `<path d="M66 76 Q ${w / 2} 67 ${w - 66} 76" fill="none" stroke="#8a8a8a" stroke-width="2"/>`;
  return I.doc(w, h, tail(false) + tail(true) + band, defs);
}

/** A page arrow: a tab pointing left (or right), light (tinted) with a raised lip. */
function arrow(right) {
  const w = 110, h = 90;
  const d = 'M8 43 L 44 8 L 94 8 Q 104 8 104 18 L 104 68 Q 104 78 94 78 L 44 78 Z';
  const defs = lin('ab', [[0, '#ffffff'], [1, '#c6cad4']]);
  const flip = right ? ` transform="translate(${w} 0) scale(-1 1)"` : '';
  const s = `<g${flip}><path d="${d}" transform="translate(0 6)" fill="#585c68" stroke="#585c68" stroke-width="4" stroke-linejoin="round"/>` +
    `<path d="${d}" fill="url(#ab)" stroke="#585c68" stroke-width="4" stroke-linejoin="round"/>` +
    `<path d="M48 16 L 92 16" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/></g>`;
  return I.doc(w, h, s, defs);
}

/** A developer button: flat, with a dashed inner edge, so it never passes for a game button. */
function devButton() {
  const w = 200, h = 90;
  const defs = lin('db', [[0, '#ffffff'], [1, '#d0d2d8']]);
  const s = `<rect x="2" y="2" width="${w - 4}" height="${h - 4}" rx="14" fill="url(#db)" stroke="#585c68" stroke-width="3"/>` +
    `<rect x="9" y="9" width="${w - 18}" height="${h - 18}" rx="9" fill="none" stroke="#585c68" stroke-width="2" stroke-dasharray="8 6"/>`;
  return I.doc(w, h, s, defs);
}

/** A small play sign in a dark disc (the advert buttons). */
function playTag(cx, cy, r) {
  return `<circle cx="${cx}" cy="${cy}" r="${r}" fill="${INK}" fill-opacity="0.85" stroke="#ffffff" stroke-width="3"/>` +
    `<path d="M${cx - r * 0.32} ${cy - r * 0.46} L ${cx + r * 0.52} ${cy} L ${cx - r * 0.32} ${cy + r * 0.46} Z" fill="#ffffff" stroke="#ffffff" stroke-width="2" stroke-linejoin="round"/>`;
}

/** The close mark on the advert video: an X in a dark disc at the left end, the label beside it. */
function closeMark(cx, cy, r) {
  const k = r * 0.42;
  return `<circle cx="${cx}" cy="${cy}" r="${r}" fill="${INK}" fill-opacity="0.8"/>` +
    `<path d="M${cx - k} ${cy - k} L ${cx + k} ${cy + k} M ${cx + k} ${cy - k} L ${cx - k} ${cy + k}" stroke="#ffffff" stroke-width="${(r * 0.28).toFixed(1)}" stroke-linecap="round"/>`;
}

/** The run-away button's mark: a faint running figure on the right of the face (the label covers the rest). */
function runTag() {
  return `<g opacity="0.22">${I.nested('game-icons', 'run', 146, 10, 72, 72, { color: '#ffffff' })}</g>`;
}

/** The bottom advert strip: plainly a stand-in advert — an AD tag, a dummy product, a close box. */
function adBanner() {
  const w = 1080, h = 150;
  const defs = lin('ad', [[0, '#fdfdf8'], [1, '#e8e8dc']]) +
    `<pattern id="adp" patternUnits="userSpaceOnUse" width="36" height="36" patternTransform="rotate(30)">` +
    `<rect width="36" height="36" fill="#000000" fill-opacity="0"/><rect width="14" height="36" fill="#c8c8b4" fill-opacity="0.18"/></pattern>`;
  const txt = (x, y, size, fill, s, anchor = 'start', weight = 'bold') =>
    `<text x="${x}" y="${y}" text-anchor="${anchor}" font-family="NanumSquare" font-weight="${weight}" font-size="${size}" fill="${fill}">${s}</text>`;
  let c = `<rect width="${w}" height="${h}" fill="url(#ad)"/><rect width="${w}" height="${h}" fill="url(#adp)"/>` +
    `<rect x="1.5" y="1.5" width="${w - 3}" height="${h - 3}" fill="none" stroke="#b4b4a4" stroke-width="3"/>`;
  // AD tag and the "simulated" note, top left.
  c += `<rect x="12" y="12" width="62" height="34" rx="6" fill="#f2c200" stroke="#8a6a00" stroke-width="2"/>` + txt(43, 38, 24, '#3a2c00', 'AD', 'middle');
  c += txt(84, 36, 19, '#8a8a7a', 'SIMULATED', 'start', 'normal');
  // A dummy product: a box with a star, bottom left, kept clear of the centred caption.
  c += `<g transform="translate(30 62)"><rect width="70" height="70" rx="14" fill="#7aa8e8" stroke="#3a5a8a" stroke-width="3"/>` +
    `<path d="M35 12 L 42 29 L 60 30 L 46 42 L 51 60 L 35 50 L 19 60 L 24 42 L 10 30 L 28 29 Z" fill="#ffffff"/></g>`;
  // Info and close boxes, top right; a dummy "install" button bottom right.
  c += `<g fill="none" stroke="#8a8a7a" stroke-width="2.5"><circle cx="1004" cy="28" r="13"/><rect x="1030" y="15" width="26" height="26" rx="4"/>` +
    `<path d="M1037 22 L 1049 34 M 1049 22 L 1037 34" stroke-linecap="round"/></g>` + txt(1004, 35, 19, '#8a8a7a', 'i', 'middle');
  c += `<rect x="934" y="74" width="124" height="56" rx="28" fill="#2a9a4a" stroke="#145a2a" stroke-width="3"/>` +
    `<path d="M986 90 L 1008 102 L 986 114 Z" fill="#ffffff"/>`;
  return I.doc(w, h, c, defs);
}

/** The advert video's backdrop: a dark screen with a letterboxed frame, a progress line and an AD tag. */
function adVideoBack() {
  const w = 540, h = 960;
  const defs = lin('vb', [[0, '#14141e'], [0.5, '#0a0a12'], [1, '#14141e']]) + lin('vf', [[0, '#20202e'], [1, '#101018']]) +
    `<radialGradient id="vg" cx="0.5" cy="0.5" r="0.6"><stop offset="0" stop-color="#3a3a5a" stop-opacity="0.55"/><stop offset="1" stop-color="#3a3a5a" stop-opacity="0"/></radialGradient>`;
  const fy = 300, fh = 304; // a 16:9 frame across the width
  let s = `<rect width="${w}" height="${h}" fill="url(#vb)"/>` +
    `<rect y="${fy}" width="${w}" height="${fh}" fill="url(#vf)"/><rect y="${fy}" width="${w}" height="${fh}" fill="url(#vg)"/>` +
    `<rect y="${fy}" width="${w}" height="2" fill="#2e2e42"/><rect y="${fy + fh - 2}" width="${w}" height="2" fill="#2e2e42"/>`;
  s += `<rect x="20" y="${fy + fh + 24}" width="${w - 40}" height="6" rx="3" fill="#2a2a3c"/>` +
    `<rect x="20" y="${fy + fh + 24}" width="${(w - 40) * 0.35}" height="6" rx="3" fill="#f2c200"/>` +
    `<circle cx="${20 + (w - 40) * 0.35}" cy="${fy + fh + 27}" r="9" fill="#f2c200"/>`;
  s += `<rect x="20" y="${fy + 16}" width="46" height="26" rx="5" fill="#f2c200"/>` +
    `<text x="43" y="${fy + 36}" text-anchor="middle" font-family="NanumSquare" font-weight="bold" font-size="18" fill="#2a2000">AD</text>` +
    `<text x="${w - 20}" y="${fy + fh + 64}" text-anchor="end" font-family="NanumSquare" font-size="18" fill="#5a5a72">SIMULATED ADVERT</text>`;
  return I.doc(w, h, s, defs);
}

function plain(size, color) {
  return () => I.doc(size, size, `<rect width="${size}" height="${size}" fill="${color}"/>`);
}

function jobs() {
  const own = ['own drawing'];
  const j = (name, w, h, svg, what, extra, sources = own) => ({ name, w, h, svg, sources, what, extra });
  const T = { tint: true };
  const S = (n, more = {}) => ({ slice: n, ...more });
  const panelRec = (name, w, h, r, opts, what) => j(name, w, h, () => panel(w, h, r, opts), what, S(r + 14, T));
  const stripJob = (name, w, h, r, what, opts) => j(name, w, h, () => { const { defs, s } = strip(w, h, r, opts); return I.doc(w, h, s, defs); }, what, S(r, T));
  return [
    j('TopBar', 1080, 140, topBar, 'top bar (tinted)', T),
    j('BottomBar', 1080, 180, bottomBar, 'bottom bar behind the six buttons (tinted)', T),
    j('BottomBtnBack', 176, 176, bottomBtnBack, 'bottom button tile, label band at its foot (tinted)', S(30, T)),
    panelRec('PanelBG', 1000, 1400, 36, {}, 'big panel (tinted)'),
    panelRec('PopupPanel', 840, 700, 32, {}, 'popup panel (tinted)'),
    panelRec('ResultPanel', 920, 730, 32, { double: true }, 'boss result panel (tinted)'),
    stripJob('RoundedBar', 720, 110, 55, 'rounded bar (tinted)', { edgeW: 3 }),
    j('SlotPanel', 940, 108, slotPanel, 'list slot with a picture well (tinted)', S(18, T)),
    stripJob('TextBack', 140, 40, 20, 'small label back (tinted)', { edgeW: 0, shine: false, top: '#ffffff', bottom: '#e4e4e8' }),
    j('LockCover', 960, 300, lockCover, 'hatched cover over a locked slot or panel, the Lock picture goes on top (tinted)', S(20, T)),
    j('HpBarBack', 400, 58, () => barBack(400, 58), 'hit-point bar groove (tinted)', S(14, T)),
    j('HpBarFill', 392, 50, () => barFill(392, 50), 'hit-point bar fill, white (tinted by the game)', S(11, T)),
    j('TimeBarBack', 800, 32, () => barBack(800, 32), 'boss clock bar groove (tinted)', S(8, T)),
    j('TimeBarFill', 794, 24, () => barFill(794, 24), 'boss clock bar fill, white (tinted by the game)', S(6, T)),
    j('Ribbon', 640, 110, ribbon, 'title ribbon (tinted)', T),
    j('ArrowLeft', 110, 90, () => arrow(false), 'page arrow, left (tinted)', T),
    j('ArrowRight', 110, 90, () => arrow(true), 'page arrow, right (tinted)', T),
    j('DevButton', 200, 90, devButton, 'developer panel button (tinted)', T),
    j('Btn_Green', 380, 130, () => pushButton(380, 130, 'green'), 'green button', S(43)),
    j('Btn_Red', 380, 130, () => pushButton(380, 130, 'red'), 'red button', S(43)),
    j('ButtonBlue', 236, 84, () => pushButton(236, 84, 'blue'), 'blue button', S(28)),
    j('ButtonGray', 330, 120, () => pushButton(330, 120, 'gray'), 'grey button', S(40)),
    j('Btn_Ads', 420, 130, () => pushButton(420, 130, 'light', playTag(46, 30, 19)), 'watch-an-advert button, play sign top left (tinted)', T),
    j('Btn_RunAway', 230, 110, () => pushButton(230, 110, 'red', runTag()), 'run-away button, a faint running figure on its face', undefined, ['game-icons:run']),
    j('Btn_Close', 220, 110, () => pushButton(220, 110, 'light', closeMark(25, 50, 15)), 'close button of the advert video, X at its left end (tinted)', T),
    j('AdBanner', 1080, 150, adBanner, 'simulated advert banner: AD tag, dummy product, close box', undefined, ['own drawing', 'font: NanumSquare']),
    j('AdVideoBack', 540, 960, adVideoBack, 'simulated advert video backdrop, dark', undefined, ['own drawing', 'font: NanumSquare']),
    j('Veil', 8, 8, plain(8, '#0a0a10'), 'plain dark veil (tinted by the game)'),
    j('GrayImage', 8, 8, plain(8, '#ffffff'), 'plain white veil (tinted by the game)'),
  ];
}

module.exports = { jobs, pushButton, PAL, lin };
