// The volcano's fire decorations: a small flame with embers (the fire particle spot)
// and the big flame of stage 30. Both are tinted orange by their layouts, so they are
// drawn in light fire colours — white core, peach, coral edge — that the tint turns
// into orange and red; untinted they still read as fire.
'use strict';
const I = require('./icons');
const { rng } = require('./rng');

const f = (n) => n.toFixed(1);

/** One tongue of flame standing on (cx, base), w wide, h tall, its tip moved sideways by lean. */
function tongue(cx, base, w, h, lean) {
  const p = (x, y) => `${f(x)} ${f(y)}`;
  return `M${p(cx, base)} ` +
    `C ${p(cx - w * 0.62, base)}, ${p(cx - w * 0.6, base - h * 0.42)}, ${p(cx - w * 0.22 + lean * 0.3, base - h * 0.66)} ` +
    `C ${p(cx - w * 0.06 + lean * 0.6, base - h * 0.8)}, ${p(cx + lean * 0.85, base - h * 0.9)}, ${p(cx + lean, base - h)} ` +
    `C ${p(cx + w * 0.16 + lean * 0.55, base - h * 0.8)}, ${p(cx + w * 0.52, base - h * 0.58)}, ${p(cx + w * 0.52, base - h * 0.3)} ` +
    `C ${p(cx + w * 0.52, base - h * 0.08)}, ${p(cx + w * 0.3, base)}, ${p(cx, base)} Z`;
}

/** A layered flame: several seeded tongues per layer, outer to inner, blurred a little at the edge. */
function flame(size, seed, layers, tongues, embers) {
  const r = rng(seed);
  const c = size / 2;
  const base = size * 0.94;
  const defs = `<radialGradient id="halo" cx="0.5" cy="0.62" r="0.5"><stop offset="0" stop-color="#ffd8b0" stop-opacity="0.75"/>` +
    `<stop offset="0.6" stop-color="#ff9a6a" stop-opacity="0.25"/><stop offset="1" stop-color="#ff9a6a" stop-opacity="0"/></radialGradient>` +
    `<filter id="soft" x="-10%" y="-10%" width="120%" height="120%"><feGaussianBlur stdDeviation="${f(size / 200)}"/></filter>` +
    layers.map((l, i) => `<linearGradient id="l${i}" gradientUnits="userSpaceOnUse" x1="0" y1="${f(base)}" x2="0" y2="${f(base - l.h * size)}">` +
      `<stop offset="0" stop-color="${l.bottom}"/><stop offset="1" stop-color="${l.top}"/></linearGradient>`).join('');
  let s = `<circle cx="${c}" cy="${f(size * 0.56)}" r="${f(size * 0.44)}" fill="url(#halo)"/><g filter="url(#soft)">`;
  layers.forEach((l, i) => {
    // A round belly under the tongues, so the flame has no flat foot.
    s += `<ellipse cx="${c}" cy="${f(base - l.w * size * 0.42)}" rx="${f(l.w * size * 0.5)}" ry="${f(l.w * size * 0.42)}" fill="url(#l${i})"/>`;
    let d = '';
    for (let t = 0; t < tongues; t++) {
      const spread = (t / Math.max(1, tongues - 1) - 0.5) * l.w * 0.62;
      const w = l.w * (0.5 + r() * 0.25);
      const h = l.h * (t === Math.floor(tongues / 2) ? 1 : 0.6 + r() * 0.3);
      d += tongue(c + spread * size, base, w * size, h * size, (r() - 0.5) * size * 0.12) + ' ';
    }
    s += `<path d="${d}" fill="url(#l${i})"/>`;
  });
  s += '</g>';
  for (let e = 0; e < embers; e++) {
    const x = c + (r() - 0.5) * size * 0.7;
    const y = size * (0.08 + r() * 0.42);
    s += `<circle cx="${f(x)}" cy="${f(y)}" r="${f(size * (0.008 + r() * 0.014))}" fill="#fff4e0" fill-opacity="${f(0.55 + r() * 0.45)}"/>`;
  }
  return I.doc(size, size, s, defs);
}

const OUTER = { top: '#ff8a6a', bottom: '#ff5a3a' };
const MIDDLE = { top: '#ffd0a0', bottom: '#ffb080' };
const CORE = { top: '#fffaf0', bottom: '#ffffff' };

function jobs() {
  const own = ['own drawing'];
  return [
    {
      name: 'FireParticle', w: 256, h: 256, sources: own, what: 'small flame with embers (tinted by the game)', extra: { tint: true },
      svg: () => flame(256, 31, [{ ...OUTER, w: 0.42, h: 0.62 }, { ...MIDDLE, w: 0.3, h: 0.44 }, { ...CORE, w: 0.17, h: 0.26 }], 3, 14),
    },
    {
      name: 'BallockFire', w: 320, h: 320, sources: own, what: 'big flame (tinted by the game)', extra: { tint: true },
      svg: () => flame(320, 32, [{ ...OUTER, w: 0.62, h: 0.86 }, { ...MIDDLE, w: 0.46, h: 0.62 }, { ...CORE, w: 0.28, h: 0.36 }], 5, 8),
    },
  ];
}

module.exports = { jobs };
