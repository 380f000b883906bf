// The five area backgrounds, portrait 540 × 960, drawn as vector scenes. The busy
// shapes stay at the top and the two side edges; the ground in the lower middle,
// where the hero and the monster stand, is a quiet gradient.
'use strict';
const I = require('./icons');
const { rng } = require('./rng');

const W = 540;
const H = 960;
const HORIZON = 540;

const f = (n) => n.toFixed(1);
const grad = (id, stops, vertical = true) =>
  `<linearGradient id="${id}" x1="0" y1="0" x2="${vertical ? 0 : 1}" y2="${vertical ? 1 : 0}">` +
  stops.map(([o, c, a = 1]) => `<stop offset="${o}" stop-color="${c}" stop-opacity="${a}"/>`).join('') + '</linearGradient>';
const radial = (id, stops) =>
  `<radialGradient id="${id}">` + stops.map(([o, c, a = 1]) => `<stop offset="${o}" stop-color="${c}" stop-opacity="${a}"/>`).join('') + '</radialGradient>';

/** A smooth ridge line across the width through the given heights, closed down to y = bottom. */
function ridge(heights, bottom, fill) {
  const step = W / (heights.length - 1);
  let d = `M0 ${bottom} L 0 ${f(heights[0])}`;
  for (let i = 1; i < heights.length; i++) {
    const x0 = (i - 1) * step, x1 = i * step;
    d += ` C ${f(x0 + step / 2)} ${f(heights[i - 1])}, ${f(x1 - step / 2)} ${f(heights[i])}, ${f(x1)} ${f(heights[i])}`;
  }
  return `<path d="${d} L ${W} ${bottom} Z" fill="${fill}"/>`;
}

/** A jagged mountain range: peaks as [x, y] pairs. */
function peaks(points, bottom, fill, snow) {
  let d = `M0 ${bottom}`;
  for (const [x, y] of points) d += ` L ${x} ${y}`;
  d += ` L ${W} ${bottom} Z`;
  let out = `<path d="${d}" fill="${fill}"/>`;
  if (snow) {
    for (let i = 1; i < points.length - 1; i++) {
      const [x, y] = points[i];
      const [px, py] = points[i - 1];
      const [nx, ny] = points[i + 1];
      if (y > py || y > ny) continue; // only real peaks get caps
      const t = 0.28;
      out += `<path d="M${f(x + (px - x) * t)} ${f(y + (py - y) * t)} L ${x} ${y} L ${f(x + (nx - x) * t)} ${f(y + (ny - y) * t)} ` +
        `L ${f(x + (nx - x) * t * 0.5)} ${f(y + (ny - y) * t * 0.8)} L ${x} ${f(y + (ny - y) * t * 0.6)} Z" fill="${snow}"/>`;
    }
  }
  return out;
}

function pine(x, base, h, c1, c2) {
  const w = h * 0.42;
  let s = `<rect x="${f(x - h * 0.03)}" y="${f(base - h * 0.14)}" width="${f(h * 0.06)}" height="${f(h * 0.14)}" fill="#3a2414"/>`;
  for (let i = 0; i < 3; i++) {
    const top = base - h + i * h * 0.24;
    const bot = base - h * 0.1 - (2 - i) * h * 0.2;
    const half = w * (0.55 + i * 0.22);
    s += `<path d="M${f(x)} ${f(top)} L ${f(x + half)} ${f(bot)} L ${f(x - half)} ${f(bot)} Z" fill="${i % 2 ? c2 : c1}"/>`;
  }
  return s;
}

function stars(r, n, y0, y1, color, maxR) {
  let s = '';
  for (let i = 0; i < n; i++) {
    const x = r() * W, y = y0 + r() * (y1 - y0), rad = 0.6 + r() * maxR;
    s += `<circle cx="${f(x)}" cy="${f(y)}" r="${f(rad)}" fill="${color}" fill-opacity="${f(0.35 + r() * 0.6)}"/>`;
  }
  return s;
}

function forest() {
  const defs = grad('sky', [[0, '#6cc4f4'], [0.55, '#bfe9f4'], [1, '#e6f7d8']]) +
    grad('ground', [[0, '#6cb04e'], [0.35, '#4f9440'], [1, '#2a5a2c']]) +
    radial('sun', [[0, '#ffffff', 0.95], [0.35, '#fff6c0', 0.7], [1, '#fff6c0', 0]]) +
    grad('path', [[0, '#b8a070', 0.0], [0.4, '#b8a070', 0.55], [1, '#8a7448', 0.7]]);
  let s = `<rect width="${W}" height="${H}" fill="url(#sky)"/><circle cx="400" cy="150" r="120" fill="url(#sun)"/>`;
  s += `<g fill="#ffffff" fill-opacity="0.85"><ellipse cx="120" cy="170" rx="70" ry="22"/><ellipse cx="160" cy="155" rx="46" ry="26"/>` +
    `<ellipse cx="330" cy="250" rx="60" ry="16"/><ellipse cx="360" cy="240" rx="34" ry="18"/></g>`;
  s += ridge([430, 400, 420, 380, 410, 390, 430], HORIZON + 20, '#8cc7a0');
  s += ridge([480, 460, 490, 450, 470, 500, 460], HORIZON + 20, '#5d9f66');
  s += `<rect y="${HORIZON}" width="${W}" height="${H - HORIZON}" fill="url(#ground)"/>`;
  s += `<path d="M230 ${HORIZON} L 310 ${HORIZON} L 470 ${H} L 70 ${H} Z" fill="url(#path)"/>`;
  // trees only at the two edges
  const left = [[18, 600, 330], [70, 560, 250], [120, 548, 170]];
  const right = [[520, 610, 340], [470, 565, 260], [420, 548, 160]];
  for (const [x, b, h] of left.concat(right)) s += pine(x, b, h, '#1f6a34', '#2c8544');
  s += `<g fill="#2f7a34"><ellipse cx="30" cy="${H - 40}" rx="70" ry="40"/><ellipse cx="515" cy="${H - 30}" rx="70" ry="42"/></g>`;
  return I.doc(W, H, s, defs);
}

function desert() {
  const defs = grad('sky', [[0, '#f79a4a'], [0.5, '#ffd08a'], [1, '#fff2cc']]) +
    grad('ground', [[0, '#f4cf84'], [0.4, '#e6b466'], [1, '#b8823e']]) +
    radial('sun', [[0, '#ffffff', 1], [0.3, '#fff2a0', 0.95], [0.34, '#ffd060', 0.5], [1, '#ffd060', 0]]);
  let s = `<rect width="${W}" height="${H}" fill="url(#sky)"/><circle cx="150" cy="190" r="150" fill="url(#sun)"/>`;
  // pyramids on the horizon
  s += `<path d="M330 ${HORIZON} L 410 400 L 490 ${HORIZON} Z" fill="#d99a52"/><path d="M410 400 L 490 ${HORIZON} L 440 ${HORIZON} Z" fill="#b87838"/>`;
  s += `<path d="M230 ${HORIZON} L 296 436 L 362 ${HORIZON} Z" fill="#e0a860"/><path d="M296 436 L 362 ${HORIZON} L 320 ${HORIZON} Z" fill="#c08444"/>`;
  s += ridge([500, 480, 510, 490, 470, 500, 520], HORIZON + 10, '#eab86a');
  s += `<rect y="${HORIZON}" width="${W}" height="${H - HORIZON}" fill="url(#ground)"/>`;
  // ripples at the bottom corners, cacti at the edges
  s += `<g fill="none" stroke="#c89050" stroke-width="4" stroke-linecap="round" stroke-opacity="0.7">` +
    `<path d="M10 880 Q 60 860 120 880"/><path d="M30 920 Q 90 900 160 925"/><path d="M400 890 Q 460 870 530 892"/><path d="M380 935 Q 440 915 520 940"/></g>`;
  s += I.nested('noto', 'cactus', -20, 420, 170, 170) + I.nested('noto', 'cactus', 430, 470, 120, 120);
  s += `<g fill="#8a5a2a" fill-opacity="0.5"><ellipse cx="65" cy="588" rx="60" ry="8"/><ellipse cx="490" cy="588" rx="42" ry="6"/></g>`;
  return I.doc(W, H, s, defs);
}

function volcano() {
  const r = rng(3);
  const defs = grad('sky', [[0, '#1a0606'], [0.5, '#5a140c'], [1, '#d8501e']]) +
    grad('ground', [[0, '#4a2a22'], [0.3, '#33201c'], [1, '#160c0c']]) +
    radial('glow', [[0, '#ffb040', 0.9], [0.4, '#ff5a1a', 0.5], [1, '#ff3a00', 0]]) +
    grad('lava', [[0, '#fff0a0'], [0.4, '#ffa020'], [1, '#e02a00']]);
  let s = `<rect width="${W}" height="${H}" fill="url(#sky)"/>`;
  s += stars(r, 40, 0, 420, '#ff9a4a', 1.8); // embers
  s += `<ellipse cx="280" cy="250" rx="230" ry="150" fill="url(#glow)"/>`;
  // the volcano
  s += `<path d="M60 ${HORIZON} L 230 270 L 330 270 L 500 ${HORIZON} Z" fill="#3a1a16"/>` +
    `<path d="M230 270 L 330 270 L 300 300 L 262 296 Z" fill="url(#lava)"/>` +
    `<path d="M262 296 Q 250 360 220 420 Q 240 380 258 340 Z M300 300 Q 320 380 350 460 Q 325 390 296 330 Z" fill="url(#lava)"/>`;
  s += `<g fill="#2a1412" fill-opacity="0.85"><ellipse cx="250" cy="190" rx="80" ry="40"/><ellipse cx="320" cy="150" rx="70" ry="36"/><ellipse cx="270" cy="110" rx="60" ry="30"/></g>`;
  s += peaks([[0, 380], [40, 340], [90, 440], [130, 470], [160, HORIZON]], HORIZON, '#24100e');
  s += peaks([[400, HORIZON], [430, 450], [480, 360], [520, 330], [540, 380]], HORIZON, '#24100e');
  s += `<rect y="${HORIZON}" width="${W}" height="${H - HORIZON}" fill="url(#ground)"/>`;
  // lava cracks only near the bottom corners
  s += `<g fill="none" stroke="url(#lava)" stroke-width="5" stroke-linecap="round" stroke-opacity="0.85">` +
    `<path d="M0 850 L 40 830 L 70 850 L 110 840"/><path d="M20 930 L 70 900 L 90 920"/>` +
    `<path d="M540 860 L 500 840 L 470 860 L 430 852"/><path d="M520 940 L 480 910 L 450 925"/></g>`;
  return I.doc(W, H, s, defs);
}

function ice() {
  const r = rng(4);
  const defs = grad('sky', [[0, '#0c1a4a'], [0.55, '#2a5aa0'], [1, '#8ad0f4']]) +
    grad('ground', [[0, '#b8d0ea'], [0.35, '#8eaed2'], [1, '#4a6a9a']]) +
    grad('aurora', [[0, '#5affc0', 0], [0.5, '#5affc0', 0.45], [1, '#5ac8ff', 0]], false) +
    grad('crystal', [[0, '#ffffff'], [1, '#6ab8e8']]);
  let s = `<rect width="${W}" height="${H}" fill="url(#sky)"/>`;
  s += stars(r, 70, 0, 360, '#ffffff', 1.4);
  s += `<path d="M-20 170 C 120 90, 260 230, 560 110 L 560 150 C 260 270, 120 130, -20 215 Z" fill="url(#aurora)"/>` +
    `<path d="M-20 250 C 160 190, 330 300, 560 220 L 560 245 C 330 330, 160 220, -20 280 Z" fill="url(#aurora)" opacity="0.7"/>`;
  s += peaks([[0, 420], [70, 330], [140, 410], [220, 300], [300, 400], [380, 320], [460, 400], [540, 350]], HORIZON, '#7aa8d8', '#ffffff');
  s += peaks([[0, 470], [90, 420], [180, 480], [270, 430], [360, 490], [450, 440], [540, 470]], HORIZON, '#a8cce8', '#f4faff');
  s += `<rect y="${HORIZON}" width="${W}" height="${H - HORIZON}" fill="url(#ground)"/>`;
  const crystal = (x, base, h, lean) =>
    `<path d="M${f(x - h * 0.12)} ${base} L ${f(x + lean)} ${f(base - h)} L ${f(x + h * 0.12)} ${base} Z" fill="url(#crystal)" stroke="#ffffff" stroke-width="2"/>`;
  s += crystal(30, 640, 200, -10) + crystal(75, 620, 130, 8) + crystal(0, 660, 120, 6);
  s += crystal(505, 650, 210, 12) + crystal(465, 625, 120, -6) + crystal(540, 660, 140, -4);
  s += stars(r, 30, 560, 950, '#ffffff', 1.2); // glitter on the snow
  return I.doc(W, H, s, defs);
}

function abyss() {
  const r = rng(5);
  const defs = grad('sky', [[0, '#04020c'], [0.5, '#160a34'], [1, '#3a1a6a']]) +
    grad('ground', [[0, '#2a1a48'], [0.35, '#1a1030'], [1, '#08050f']]) +
    radial('orb', [[0, '#ffffff', 1], [0.25, '#d8a0ff', 0.9], [1, '#7a3aff', 0]]) +
    radial('mist', [[0, '#9a5aff', 0.35], [1, '#9a5aff', 0]]) +
    grad('col', [[0, '#4a3a6a'], [1, '#201838']], false);
  let s = `<rect width="${W}" height="${H}" fill="url(#sky)"/>`;
  s += stars(r, 50, 0, 480, '#c8a0ff', 1.2);
  for (let i = 0; i < 9; i++) {
    const x = 20 + r() * 500, y = 40 + r() * 380, rad = 8 + r() * 18;
    s += `<circle cx="${f(x)}" cy="${f(y)}" r="${f(rad)}" fill="url(#orb)"/>`;
  }
  // broken columns on both sides and a dark arch far away
  s += `<path d="M170 ${HORIZON} L 170 380 Q 270 280 370 380 L 370 ${HORIZON} L 340 ${HORIZON} L 340 392 Q 270 320 200 392 L 200 ${HORIZON} Z" fill="#1c1234"/>`;
  const column = (x, top, w) => `<rect x="${x}" y="${top}" width="${w}" height="${HORIZON + 60 - top}" fill="url(#col)"/>` +
    `<rect x="${x - 8}" y="${top - 14}" width="${w + 16}" height="16" fill="#3a2c58"/>` +
    `<path d="M${x} ${top + 40} L ${x + w} ${top + 60}" stroke="#120a20" stroke-width="3"/>`;
  s += column(14, 300, 46) + column(86, 420, 34) + column(478, 260, 48) + column(420, 400, 34);
  s += `<rect y="${HORIZON}" width="${W}" height="${H - HORIZON}" fill="url(#ground)"/>`;
  s += `<ellipse cx="270" cy="${HORIZON + 30}" rx="300" ry="60" fill="url(#mist)"/>`;
  // tentacles curling up from the bottom corners
  s += `<g fill="#120a24"><path d="M-10 960 C 20 860, 90 860, 60 780 C 50 750, 80 740, 90 760 C 110 820, 70 880, 80 960 Z"/>` +
    `<path d="M550 960 C 520 870, 450 850, 480 770 C 490 740, 460 730, 450 752 C 430 810, 470 880, 460 960 Z"/></g>`;
  return I.doc(W, H, s, defs);
}

/**
 * The book backdrop: a library wall of shelves (seeded book spines) above a plank floor
 * with a rug in the calm lower middle. Night is the same room by moon and candle light.
 */
function library(night) {
  const r = rng(night ? 7 : 6);
  const defs = grad('wall', night ? [[0, '#141a2e'], [1, '#262a44']] : [[0, '#5a3a24'], [1, '#7a5234']]) +
    grad('floor', night ? [[0, '#2a2230'], [1, '#120e18']] : [[0, '#8a5a34'], [0.4, '#74482a'], [1, '#3e2616']]) +
    grad('rug', night ? [[0, '#4a1e3a', 0.9], [1, '#2a0e22', 0.9]] : [[0, '#a8322a', 0.9], [1, '#6a1a1a', 0.9]]) +
    radial('glow', night ? [[0, '#ffd890', 0.55], [1, '#ffd890', 0]] : [[0, '#fff0c8', 0.45], [1, '#fff0c8', 0]]) +
    radial('moon', [[0, '#c8d8ff', 0.35], [1, '#c8d8ff', 0]]);
  const spines = night
    ? ['#3a2a4a', '#2a3a5a', '#4a2a2a', '#2a4a3a', '#5a4a2a', '#3a3a48']
    : ['#a8322a', '#2a5a9a', '#3a7a3a', '#c8902a', '#6a3a8a', '#e0d0a8', '#8a4a2a'];
  const board = night ? '#3a2a22' : '#4a2c16';
  let s = `<rect width="${W}" height="${H}" fill="url(#wall)"/>`;
  const rowH = 112;
  for (let row = 0; row < 4; row++) {
    const top = 24 + row * rowH;
    const bottom = top + rowH - 14;
    for (let x = 6; x < W - 8;) {
      const w = 12 + Math.floor(r() * 16);
      if (x + w > W - 6) break;
      if (r() < 0.06) { x += w; continue; } // a gap
      const h = 62 + r() * 30;
      const c = spines[Math.floor(r() * spines.length)];
      const lean = r() < 0.08 ? (r() < 0.5 ? -8 : 8) : 0;
      s += `<g transform="rotate(${lean} ${f(x + w / 2)} ${bottom})"><rect x="${x}" y="${f(bottom - h)}" width="${w - 1}" height="${f(h)}" fill="${c}"/>` +
        `<rect x="${x + 2}" y="${f(bottom - h + 8)}" width="${w - 5}" height="3" fill="#ffffff" fill-opacity="0.22"/>` +
        `<rect x="${x + 2}" y="${f(bottom - 14)}" width="${w - 5}" height="3" fill="#000000" fill-opacity="0.22"/></g>`;
      x += w;
    }
    s += `<rect y="${bottom}" width="${W}" height="14" fill="${board}"/><rect y="${bottom}" width="${W}" height="3" fill="#ffffff" fill-opacity="0.12"/>`;
  }
  // The shelf's uprights at both edges and a beam under the last row.
  s += `<rect width="14" height="${HORIZON}" fill="${board}"/><rect x="${W - 14}" width="14" height="${HORIZON}" fill="${board}"/>` +
    `<rect y="${HORIZON - 20}" width="${W}" height="20" fill="${board}"/>`;
  s += `<rect y="${HORIZON}" width="${W}" height="${H - HORIZON}" fill="url(#floor)"/>`;
  for (let i = 1; i < 8; i++) {
    const y = HORIZON + i * i * 7;
    s += `<rect y="${y}" width="${W}" height="2" fill="#000000" fill-opacity="0.18"/>`;
  }
  s += `<ellipse cx="270" cy="${HORIZON + 250}" rx="230" ry="90" fill="url(#rug)"/>` +
    `<ellipse cx="270" cy="${HORIZON + 250}" rx="200" ry="72" fill="none" stroke="#ffd890" stroke-opacity="0.45" stroke-width="4"/>`;
  if (night) {
    s += `<ellipse cx="120" cy="140" rx="200" ry="180" fill="url(#moon)"/>` +
      `<circle cx="470" cy="${HORIZON - 60}" r="120" fill="url(#glow)"/>` +
      `<rect x="462" y="${HORIZON - 58}" width="16" height="38" rx="3" fill="#f0e8d0"/>` +
      `<path d="M470 ${HORIZON - 78} Q 478 ${HORIZON - 66} 470 ${HORIZON - 58} Q 462 ${HORIZON - 66} 470 ${HORIZON - 78} Z" fill="#ffd060"/>`;
  } else {
    s += `<ellipse cx="270" cy="${HORIZON - 20}" rx="300" ry="140" fill="url(#glow)"/>`;
  }
  return I.doc(W, H, s, defs);
}

function jobs() {
  const list = [
    ['BG1', forest, 'forest (stages 1–10)', ['own drawing']],
    ['BG2', desert, 'desert (stages 11–20)', ['own drawing', 'noto:cactus']],
    ['BG3', volcano, 'volcano (stages 21–30)', ['own drawing']],
    ['BG4', ice, 'ice (stages 31–40)', ['own drawing']],
    ['BG5', abyss, 'abyss (stages 41–50)', ['own drawing']],
    ['BGBook1', () => library(false), 'book backdrop: a library by day (shown by nothing yet)', ['own drawing']],
    ['BGBook2', () => library(true), 'book backdrop: the library by night (shown by nothing yet)', ['own drawing']],
  ];
  return list.map(([name, svg, what, sources]) => ({ name, w: W, h: H, svg, sources, what }));
}

module.exports = { jobs };
