#!/usr/bin/env node
// A small sequencer and synth for the four music loops. Every note that rings past the
// end of the loop is wrapped round to its start, so the loop point has no seam.
// Usage: node gen-music.js OUT_DIR [NAME_REGEX]
'use strict';
const fs = require('fs');
const path = require('path');
const { WORK } = require('./lib/icons');
const { rng } = require('./lib/rng');
const { RATE, writeWav, sox, duration } = require('./lib/wav');

const out = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'assets'));
const only = process.argv[3] ? new RegExp(process.argv[3]) : null;
const tmp = path.join(WORK, 'build', 'music');
fs.mkdirSync(tmp, { recursive: true });
fs.mkdirSync(path.join(out, 'music'), { recursive: true });

const freq = (midi) => 440 * Math.pow(2, (midi - 69) / 12);
const NOTE = { C: 0, 'C#': 1, Db: 1, D: 2, 'D#': 3, Eb: 3, E: 4, F: 5, 'F#': 6, Gb: 6, G: 7, 'G#': 8, Ab: 8, A: 9, 'A#': 10, Bb: 10, B: 11 };
const SHAPE = { '': [0, 4, 7], m: [0, 3, 7], 7: [0, 4, 7, 10], m7: [0, 3, 7, 10], maj7: [0, 4, 7, 11], sus4: [0, 5, 7], add9: [0, 4, 7, 14] };

/** "F#m7" → { root: pitch class, tones: intervals }. */
function chord(name) {
  const m = /^([A-G][#b]?)(.*)$/.exec(name);
  if (!m || !(m[2] in SHAPE)) throw new Error(`unknown chord ${name}`);
  return { root: NOTE[m[1]], tones: SHAPE[m[2]] };
}

// ---- voices -------------------------------------------------------------------------

function osc(kind, phase, duty = 0.5) {
  const p = phase - Math.floor(phase);
  switch (kind) {
    case 'square': return p < duty ? 0.7 : -0.7;
    case 'saw': return 2 * p - 1;
    case 'tri': return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    default: return Math.sin(2 * Math.PI * p);
  }
}

/**
 * One note: oscillator(s) through an ADSR envelope and a one-pole low-pass.
 * inst: { wave, duty, a, d, s, r, cutoff (Hz), detune (cents, doubles the voice), vib (depth in semitones) }
 */
function renderNote(inst, midi, len, vel) {
  const f = freq(midi);
  const total = Math.ceil((len + inst.r) * RATE);
  const buf = new Float32Array(total);
  const k = 1 - Math.exp((-2 * Math.PI * (inst.cutoff || 8000)) / RATE);
  let lp = 0;
  let ph1 = 0, ph2 = 0.31;
  const f2 = inst.detune ? f * Math.pow(2, inst.detune / 1200) : 0;
  for (let i = 0; i < total; i++) {
    const t = i / RATE;
    let env;
    if (t < inst.a) env = t / inst.a;
    else if (t < inst.a + inst.d) env = 1 - (1 - inst.s) * ((t - inst.a) / inst.d);
    else env = inst.s;
    if (t > len) env *= Math.max(0, 1 - (t - len) / inst.r);
    const vib = inst.vib ? Math.pow(2, (inst.vib * Math.sin(2 * Math.PI * 5.5 * t) * Math.min(1, t / 0.3)) / 12) : 1;
    ph1 += (f * vib) / RATE;
    let v = osc(inst.wave, ph1, inst.duty);
    if (f2) {
      ph2 += (f2 * vib) / RATE;
      v = 0.5 * (v + osc(inst.wave, ph2, inst.duty));
    }
    lp += k * (v - lp);
    buf[i] = lp * env * vel;
  }
  return buf;
}

function kick() {
  const n = Math.round(0.3 * RATE);
  const b = new Float32Array(n);
  let ph = 0;
  for (let i = 0; i < n; i++) {
    const t = i / RATE;
    ph += (45 + 110 * Math.exp(-t * 30)) / RATE;
    b[i] = Math.sin(2 * Math.PI * ph) * Math.exp(-t * 9) * (i < 40 ? i / 40 : 1);
  }
  return b;
}

function noiseHit(r, len, decay, hp, tone) {
  const n = Math.round(len * RATE);
  const b = new Float32Array(n);
  let prev = 0, hpOut = 0;
  const a = Math.exp((-2 * Math.PI * hp) / RATE);
  for (let i = 0; i < n; i++) {
    const t = i / RATE;
    const w = r() * 2 - 1;
    hpOut = a * (hpOut + w - prev); // one-pole high-pass
    prev = w;
    let v = hpOut;
    if (tone) v = 0.6 * v + 0.5 * Math.sin(2 * Math.PI * tone * t) * Math.exp(-t * 25);
    b[i] = v * Math.exp(-t * decay);
  }
  return b;
}

// ---- sequencing ---------------------------------------------------------------------

class Loop {
  constructor(bpm, bars) {
    this.beat = 60 / bpm;
    this.bars = bars;
    this.length = Math.round(bars * 4 * this.beat * RATE);
    this.buf = new Float32Array(this.length);
  }
  /** Adds a sound at a time in beats; whatever passes the end comes back at the start. */
  add(samples, beats, gain) {
    const start = Math.round(beats * this.beat * RATE);
    for (let i = 0; i < samples.length; i++) this.buf[(start + i) % this.length] += samples[i] * gain;
  }
  note(inst, midi, beats, lenBeats, gain) {
    this.add(renderNote(inst, midi, lenBeats * this.beat, 1), beats, gain);
  }
}

/** Nearest MIDI note of a pitch class at or above `low`. */
const place = (pc, low) => low + ((pc - low) % 12 + 12) % 12;

/**
 * A tune: chords per bar, an arpeggio, bass, pad, drums and a lead line that walks over
 * the chord tones (chosen by a seeded generator, always a small step from the last note).
 */
function compose(t) {
  const loop = new Loop(t.bpm, t.chords.length);
  const r = rng(t.seed);
  const drums = rng(t.seed + 1);
  const K = kick();
  let lead = t.leadLow + 7;
  t.chords.forEach((name, bar) => {
    const c = chord(name);
    const b0 = bar * 4;
    const tones = c.tones.map((iv) => c.root + iv);
    if (t.pad) for (const pc of tones) loop.note(t.pad.inst, place(pc, t.pad.low), b0, 4, t.pad.gain);
    if (t.bass) {
      t.bass.pattern.forEach(([at, len, which]) => {
        const pc = which === 5 ? c.root + 7 : which === 8 ? c.root + 12 : c.root;
        loop.note(t.bass.inst, place(c.root, t.bass.low) + (pc - c.root), b0 + at, len, t.bass.gain);
      });
    }
    if (t.arp) {
      const step = t.arp.step;
      const seq = t.arp.order;
      for (let i = 0; i * step < 4; i++) {
        const idx = seq[i % seq.length];
        const pc = tones[idx % tones.length] + 12 * Math.floor(idx / tones.length);
        loop.note(t.arp.inst, place(tones[0], t.arp.low) + (pc - tones[0]), b0 + i * step, step * t.arp.gate, t.arp.gain * (i % 4 === 0 ? 1 : 0.75));
      }
    }
    if (t.lead) {
      const rhythm = t.lead.rhythms[bar % t.lead.rhythms.length];
      for (const [at, len] of rhythm) {
        // candidates: chord tones in the lead's range, nearest to the last note first
        const cands = [];
        for (let m = t.leadLow; m <= t.leadLow + 19; m++) if (tones.some((pc) => (m - pc) % 12 === 0)) cands.push(m);
        cands.sort((x, y) => Math.abs(x - lead) - Math.abs(y - lead));
        lead = cands[Math.min(cands.length - 1, Math.floor(r() * 3))];
        loop.note(t.lead.inst, lead, b0 + at, len, t.lead.gain);
      }
    }
    if (t.drums) {
      for (const [kind, at, gain] of t.drums) {
        if (kind === 'k') loop.add(K, b0 + at, gain);
        if (kind === 's') loop.add(noiseHit(drums, 0.2, 18, 900, 190), b0 + at, gain);
        if (kind === 'h') loop.add(noiseHit(drums, 0.05, 70, 6000), b0 + at, gain);
        if (kind === 'o') loop.add(noiseHit(drums, 0.25, 12, 5000), b0 + at, gain);
      }
    }
  });
  // Gentle saturation keeps peaks round; sox levels the result afterwards.
  for (let i = 0; i < loop.length; i++) loop.buf[i] = Math.tanh(loop.buf[i] * 1.2);
  return loop.buf;
}

const eighths = (n, g) => Array.from({ length: n }, (_, i) => ['h', i * 0.5, g * (i % 2 ? 0.6 : 1)]);
const ROCK = [['k', 0, 0.9], ['k', 2, 0.9], ['k', 2.5, 0.5], ['s', 1, 0.55], ['s', 3, 0.55], ...eighths(8, 0.22)];

const INST = {
  pulse: { wave: 'square', duty: 0.25, a: 0.005, d: 0.08, s: 0.5, r: 0.08, cutoff: 4500 },
  pluck: { wave: 'square', duty: 0.5, a: 0.002, d: 0.12, s: 0.2, r: 0.1, cutoff: 3000 },
  bell: { wave: 'sine', a: 0.002, d: 0.3, s: 0.25, r: 0.4, cutoff: 9000 },
  tri: { wave: 'tri', a: 0.005, d: 0.1, s: 0.8, r: 0.06, cutoff: 2500 },
  sawBass: { wave: 'saw', a: 0.004, d: 0.1, s: 0.6, r: 0.05, cutoff: 700 },
  pad: { wave: 'saw', a: 0.4, d: 0.5, s: 0.7, r: 0.8, cutoff: 1200, detune: 9 },
  softPad: { wave: 'tri', a: 0.8, d: 0.6, s: 0.8, r: 1.2, cutoff: 1500, detune: 6 },
  leadSq: { wave: 'square', duty: 0.5, a: 0.01, d: 0.1, s: 0.7, r: 0.1, cutoff: 3500, vib: 0.15 },
  leadSaw: { wave: 'saw', a: 0.01, d: 0.15, s: 0.6, r: 0.1, cutoff: 2200, detune: 7, vib: 0.12 },
  flute: { wave: 'sine', a: 0.06, d: 0.2, s: 0.8, r: 0.3, cutoff: 6000, vib: 0.1 },
};

const TRACKS = {
  // Upbeat D major, the music of ordinary play.
  BGMMain: { what: 'main music, upbeat (D major, 132 bpm)', bpm: 132, seed: 11, chords: ['D', 'A', 'Bm', 'G', 'D', 'A', 'G', 'A'],
    pad: { inst: INST.pad, low: 57, gain: 0.06 },
    bass: { inst: INST.tri, low: 38, gain: 0.35, pattern: [[0, 0.45, 1], [0.5, 0.45, 8], [1, 0.45, 5], [1.5, 0.45, 1], [2, 0.45, 1], [2.5, 0.45, 8], [3, 0.45, 5], [3.5, 0.45, 8]] },
    arp: { inst: INST.pulse, low: 62, gain: 0.12, step: 0.25, gate: 0.8, order: [0, 1, 2, 3, 2, 1, 0, 2] },
    leadLow: 69, lead: { inst: INST.leadSq, gain: 0.13, rhythms: [[[0, 1], [1, 0.5], [1.5, 0.5], [2, 1.5]], [[0, 0.5], [0.5, 0.5], [1, 1], [2, 0.5], [2.5, 0.5], [3, 1]]] },
    drums: ROCK },
  // Tense E minor with a flat second, fast: the boss clock is running.
  BGMBoss: { what: 'boss fight, tense (E minor, 150 bpm)', bpm: 150, seed: 21, chords: ['Em', 'Em', 'C', 'B', 'Em', 'F', 'C', 'B7'],
    pad: { inst: INST.pad, low: 52, gain: 0.05 },
    bass: { inst: INST.sawBass, low: 28, gain: 0.4, pattern: Array.from({ length: 16 }, (_, i) => [i * 0.25, 0.2, i % 8 === 6 ? 8 : 1]) },
    arp: { inst: INST.pluck, low: 64, gain: 0.09, step: 0.25, gate: 0.6, order: [0, 2, 1, 2, 0, 2, 1, 3] },
    leadLow: 64, lead: { inst: INST.leadSaw, gain: 0.12, rhythms: [[[0, 1.5], [1.5, 0.5], [2, 2]], [[0, 0.5], [0.5, 0.5], [1, 0.5], [1.5, 0.5], [2, 2]]] },
    drums: [['k', 0, 1], ['k', 0.75, 0.6], ['k', 1.5, 0.8], ['k', 2, 1], ['k', 2.75, 0.6], ['k', 3.5, 0.8], ['s', 1, 0.6], ['s', 3, 0.6], ...eighths(8, 0.2)] },
  // Bright A major with bells on top: the golden sword is out.
  BGMGoldSword: { what: 'golden sword bonus, bright (A major, 144 bpm)', bpm: 144, seed: 31, chords: ['A', 'E', 'F#m', 'D', 'A', 'E', 'D', 'E7'],
    pad: { inst: INST.pad, low: 57, gain: 0.05 },
    bass: { inst: INST.tri, low: 33, gain: 0.35, pattern: [[0, 0.4, 1], [0.5, 0.4, 8], [1, 0.4, 1], [1.5, 0.4, 8], [2, 0.4, 5], [2.5, 0.4, 8], [3, 0.4, 5], [3.5, 0.4, 8]] },
    arp: { inst: INST.bell, low: 76, gain: 0.12, step: 0.25, gate: 0.5, order: [0, 1, 2, 3, 4, 3, 2, 1] },
    leadLow: 69, lead: { inst: INST.leadSq, gain: 0.11, rhythms: [[[0, 0.5], [0.5, 0.5], [1, 0.5], [1.5, 0.5], [2, 1], [3, 1]], [[0, 1], [1, 1], [2, 0.5], [2.5, 0.5], [3, 1]]] },
    drums: [...ROCK, ['o', 3.5, 0.25]] },
  // Calm F major, slow pads and a flute: the title screen.
  BGMTitle: { what: 'title, calm (F major, 100 bpm)', bpm: 100, seed: 41, chords: ['Fmaj7', 'C', 'Dm', 'Bb', 'Fmaj7', 'C', 'Bb', 'Csus4'],
    pad: { inst: INST.softPad, low: 53, gain: 0.09 },
    bass: { inst: INST.tri, low: 29, gain: 0.3, pattern: [[0, 1.8, 1], [2, 1.8, 5]] },
    arp: { inst: INST.bell, low: 65, gain: 0.09, step: 0.5, gate: 0.9, order: [0, 1, 2, 3, 4, 3, 2, 1] },
    leadLow: 72, lead: { inst: INST.flute, gain: 0.1, rhythms: [[[0, 1.5], [1.5, 0.5], [2, 2]], [[0, 2], [2, 1], [3, 1]]] },
    drums: null },
};

const records = [];
for (const [name, t] of Object.entries(TRACKS)) {
  if (only && !only.test(name)) continue;
  const raw = path.join(tmp, `${name}.wav`);
  writeWav(raw, compose(t));
  const file = path.join(out, 'music', `${name}.ogg`);
  sox([raw, '-C', '3', file, 'norm', '-1']);
  records.push({ name, kind: 'music', file: `music/${name}.ogg`, seconds: +duration(file).toFixed(3), loop: true, bpm: t.bpm,
    bars: t.chords.length, sources: ['own composition (tools/assets/gen-music.js)'], what: t.what });
  process.stdout.write('.');
}
process.stdout.write(`\n${records.length} music loops\n`);
if (!only) fs.writeFileSync(path.join(WORK, 'build', 'music.json'), JSON.stringify(records, null, 1));
