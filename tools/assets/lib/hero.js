// The hero (a small armoured knight facing right) and its sword, drawn here as
// plain vector shapes so the sword can swing on its own around the hilt.
'use strict';
const I = require('./icons');

const INK = '#1b1b2a';
const line = `stroke="${INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"`;

// Drawn on a 256 × 256 grid, rendered at 384 px. The sword hand sits at HAND.
const HERO_PX = 384;
const HAND = [190, 160];

function heroSvg() {
  const defs =
    `<linearGradient id="steel" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f4f7fb"/><stop offset="0.55" stop-color="#b9c3d0"/><stop offset="1" stop-color="#7f8a9a"/></linearGradient>` +
    `<linearGradient id="steelDark" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#a8b2c0"/><stop offset="1" stop-color="#5e6878"/></linearGradient>` +
    `<linearGradient id="tabard" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3f7fe0"/><stop offset="1" stop-color="#22489a"/></linearGradient>` +
    `<linearGradient id="cape" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#e8463c"/><stop offset="1" stop-color="#8e1c22"/></linearGradient>` +
    `<linearGradient id="gold" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe58a"/><stop offset="1" stop-color="#d89a1e"/></linearGradient>` +
    `<filter id="rim" filterUnits="userSpaceOnUse" x="0" y="0" width="256" height="256">` +
    `<feMorphology in="SourceAlpha" operator="dilate" radius="1.5" result="d"/><feFlood flood-color="#ffffff" flood-opacity="0.55"/>` +
    `<feComposite in2="d" operator="in" result="r"/><feMerge><feMergeNode in="r"/><feMergeNode in="SourceGraphic"/></feMerge></filter>`;
  const body = [
    // cape behind everything, flowing back (left)
    `<path d="M104 118 C 70 130, 52 170, 40 214 C 70 222, 100 220, 124 212 L 132 124 Z" fill="url(#cape)" ${line}/>`,
    // back leg and front leg
    `<path d="M104 196 L 100 228 L 84 236 L 84 244 L 118 244 L 120 198 Z" fill="url(#steelDark)" ${line}/>`,
    `<path d="M136 196 L 140 228 L 136 244 L 172 244 L 172 236 L 156 228 L 156 198 Z" fill="url(#steel)" ${line}/>`,
    // torso: armour with a blue tabard and a belt
    `<path d="M96 130 Q 96 116 112 114 L 152 114 Q 168 116 168 132 L 166 204 Q 130 212 98 204 Z" fill="url(#steel)" ${line}/>`,
    `<path d="M112 122 L 152 122 L 150 206 Q 131 210 114 206 Z" fill="url(#tabard)" stroke="${INK}" stroke-width="3"/>`,
    `<path d="M132 136 L 146 158 L 132 180 L 118 158 Z" fill="url(#gold)" stroke="${INK}" stroke-width="2.5"/>`,
    `<rect x="98" y="188" width="68" height="11" rx="4" fill="#5a3a1e" stroke="${INK}" stroke-width="3"/>`,
    `<rect x="126" y="187" width="13" height="13" rx="2" fill="url(#gold)" stroke="${INK}" stroke-width="2.5"/>`,
    // shield on the far arm, held in front of the body's left side
    `<path d="M58 128 L 104 122 L 106 170 Q 100 200 80 210 Q 60 198 56 170 Z" fill="#2b5fb8" ${line}/>`,
    `<path d="M64 134 L 98 130 L 99 168 Q 95 190 80 198 Q 66 190 63 168 Z" fill="none" stroke="url(#gold)" stroke-width="5"/>`,
    `<path d="M81 140 L 81 188 M 66 158 L 96 156" stroke="url(#gold)" stroke-width="7" stroke-linecap="round"/>`,
    // sword arm reaching forward; the gauntlet is where the sword's hilt goes
    `<path d="M150 128 Q 176 130 184 150" fill="none" stroke="${INK}" stroke-width="21" stroke-linecap="round"/>`,
    `<path d="M150 128 Q 176 130 184 150" fill="none" stroke="url(#steel)" stroke-width="13" stroke-linecap="round"/>`,
    `<circle cx="148" cy="126" r="15" fill="url(#steel)" ${line}/>`,
    `<circle cx="${HAND[0]}" cy="${HAND[1]}" r="12" fill="url(#steelDark)" ${line}/>`,
    // helmet, visor facing right, plume streaming back
    `<path d="M112 40 C 84 20, 60 30, 46 52 C 64 46, 78 50, 90 60 C 74 60, 62 70, 58 84 C 76 72, 96 70, 110 72 Z" fill="url(#cape)" ${line}/>`,
    `<path d="M84 72 Q 84 32 128 30 Q 174 30 178 72 L 178 106 Q 176 122 158 124 L 104 124 Q 86 122 84 106 Z" fill="url(#steel)" ${line}/>`,
    `<path d="M128 32 Q 132 70 128 122" fill="none" stroke="#8e98a8" stroke-width="4"/>`,
    `<path d="M136 72 L 178 72 L 178 92 L 136 92 Q 130 82 136 72 Z" fill="${INK}"/>`,
    `<path d="M142 80 L 172 80" stroke="#6ad8ff" stroke-width="4" stroke-linecap="round" opacity="0.9"/>`,
    `<path d="M150 100 L 150 112 M 160 100 L 160 112 M 170 100 L 170 110" stroke="${INK}" stroke-width="3.5" stroke-linecap="round"/>`,
    `<path d="M98 52 Q 110 40 124 38" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.8"/>`,
  ].join('');
  return I.doc(HERO_PX, HERO_PX, `<g transform="scale(${HERO_PX / 256})"><g filter="url(#rim)">${body}</g></g>`, defs);
}

// Sword on a 64 × 256 grid, blade up, rendered at 96 × 384. It turns around the grip.
const SWORD = [96, 384];
const PIVOT = [32, 222];

function swordSvg() {
  const defs =
    `<linearGradient id="blade" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#ffffff"/><stop offset="0.48" stop-color="#dfe8f2"/><stop offset="0.52" stop-color="#9aa8ba"/><stop offset="1" stop-color="#c8d4e2"/></linearGradient>` +
    `<linearGradient id="guard" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe58a"/><stop offset="1" stop-color="#c07a10"/></linearGradient>` +
    `<linearGradient id="grip" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#8a4a22"/><stop offset="1" stop-color="#4a2410"/></linearGradient>`;
  const s = `stroke="${INK}" stroke-width="3.5" stroke-linejoin="round"`;
  const body = [
    `<path d="M32 6 L 44 26 L 42 192 L 22 192 L 20 26 Z" fill="url(#blade)" ${s}/>`,
    `<path d="M32 16 L 32 186" stroke="#8a98ac" stroke-width="2.5"/>`,
    `<path d="M26 34 L 26 182" stroke="#ffffff" stroke-width="2" opacity="0.8"/>`,
    `<path d="M6 192 Q 32 184 58 192 L 58 202 Q 32 196 6 202 Z" fill="url(#guard)" ${s}/>`,
    `<circle cx="32" cy="197" r="6" fill="#e8463c" stroke="${INK}" stroke-width="2.5"/>`,
    `<rect x="25" y="203" width="14" height="36" rx="4" fill="url(#grip)" ${s}/>`,
    `<path d="M25 211 L 39 215 M 25 221 L 39 225 M 25 231 L 39 235" stroke="#2a1408" stroke-width="2"/>`,
    `<circle cx="32" cy="245" r="8" fill="url(#guard)" ${s}/>`,
  ].join('');
  return I.doc(SWORD[0], SWORD[1], `<g transform="scale(${SWORD[0] / 64})">${body}</g>`, defs);
}

function jobs() {
  return [
    { name: 'Hero', w: HERO_PX, h: HERO_PX, svg: heroSvg, sources: ['own drawing'], what: 'knight facing right, no sword',
      extra: { hand: [HAND[0] / 256, HAND[1] / 256] } },
    { name: 'Sword', w: SWORD[0], h: SWORD[1], svg: swordSvg, sources: ['own drawing'], what: 'sword, blade up',
      extra: { pivot: [PIVOT[0] / 64, PIVOT[1] / 256] } },
  ];
}

module.exports = { jobs };
