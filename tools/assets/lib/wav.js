// Float sample buffers: mixing, simple synthesis helpers, and 16-bit mono WAV output.
'use strict';
const fs = require('fs');
const { execFileSync } = require('child_process');

const RATE = 44100;

/** Lays several buffers over one another: parts are [samples, start seconds, gain]. */
function mix(parts) {
  let len = 0;
  for (const [s, at] of parts) len = Math.max(len, Math.round(at * RATE) + s.length);
  const out = new Float32Array(len);
  for (const [s, at, gain = 1] of parts) {
    const o = Math.round(at * RATE);
    for (let i = 0; i < s.length; i++) out[o + i] += s[i] * gain;
  }
  return out;
}

/** Writes samples (clipped to ±1) as a 16-bit mono PCM WAV file. */
function writeWav(file, samples, rate = RATE) {
  const n = samples.length;
  const buf = Buffer.alloc(44 + n * 2);
  buf.write('RIFF', 0);
  buf.writeUInt32LE(36 + n * 2, 4);
  buf.write('WAVEfmt ', 8);
  buf.writeUInt32LE(16, 16);
  buf.writeUInt16LE(1, 20); // PCM
  buf.writeUInt16LE(1, 22); // mono
  buf.writeUInt32LE(rate, 24);
  buf.writeUInt32LE(rate * 2, 28);
  buf.writeUInt16LE(2, 32);
  buf.writeUInt16LE(16, 34);
  buf.write('data', 36);
  buf.writeUInt32LE(n * 2, 40);
  for (let i = 0; i < n; i++) {
    const v = Math.max(-1, Math.min(1, samples[i]));
    buf.writeInt16LE(Math.round(v * 32767), 44 + i * 2);
  }
  fs.writeFileSync(file, buf);
}

/** Runs sox with repeatable dither and random numbers (-R), quietly. */
function sox(args) {
  execFileSync('sox', ['-R', '-V1', ...args]);
}

/** Length in seconds of an audio file, as sox reads it. */
function duration(file) {
  return parseFloat(execFileSync('soxi', ['-D', file]).toString());
}

module.exports = { RATE, mix, writeWav, sox, duration };
