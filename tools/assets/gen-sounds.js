#!/usr/bin/env node
// Makes every sound effect of the game with jsfxr, seeded, then trims, fades and
// levels it with sox into assets/sounds/NAME.wav (16-bit mono, 44.1 kHz).
// Usage: node gen-sounds.js OUT_DIR [NAME_REGEX]
'use strict';
const fs = require('fs');
const path = require('path');
const { WORK } = require('./lib/icons');
const { rng } = require('./lib/rng');
const { RATE, mix, writeWav, sox, duration } = require('./lib/wav');

const { Params, SoundEffect } = require(path.join(WORK, 'node_modules', 'jsfxr'));

const out = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'assets'));
const only = process.argv[3] ? new RegExp(process.argv[3]) : null;
const tmp = path.join(WORK, 'build', 'sounds');
fs.mkdirSync(tmp, { recursive: true });
fs.mkdirSync(path.join(out, 'sounds'), { recursive: true });

const SQUARE = 0, SAW = 1, SINE = 2, NOISE = 3;

/** jsfxr's frequency slider value for a pitch in Hz. */
const hz = (f) => Math.sqrt(f / 3528 - 0.001);
/** jsfxr's envelope slider value for a length in seconds (length = v² × 100000 samples). */
const sec = (t) => Math.sqrt((t * RATE) / 100000);

/**
 * One jsfxr voice: a preset rolled with Math.random replaced by a seeded generator
 * (jsfxr also draws its noise table from Math.random), then our fixed overrides.
 */
let used = []; // the jsfxr presets and seeds of the sound being made, for the manifest
function voice(preset, seed, set = {}) {
  used.push(`${preset}#${seed}`);
  const original = Math.random;
  Math.random = rng(seed);
  try {
    const p = new Params();
    p.sample_rate = RATE;
    p.sample_size = 16;
    p.sound_vol = 0.5;
    p[preset]();
    Object.assign(p, set);
    return Float32Array.from(new SoundEffect(p).getRawBuffer().normalized);
  } finally {
    Math.random = original;
  }
}

const note = (f, len, wave = SQUARE, extra = {}) =>
  voice('tone', 1, { wave_type: wave, p_base_freq: hz(f), p_env_sustain: sec(len), p_env_decay: sec(0.18), p_env_punch: 0.2, p_duty: 0.5, ...extra });

const coin = (seed, f) => voice('pickupCoin', seed, { wave_type: SQUARE, p_duty: 0.45, p_base_freq: hz(f), p_arp_speed: 0.55, p_arp_mod: 0.42, p_env_sustain: sec(0.05), p_env_decay: sec(0.26), p_env_punch: 0.45 });
const sparkle = (seed, f) => voice('pickupCoin', seed, { wave_type: SINE, p_base_freq: hz(f), p_arp_speed: 0.6, p_arp_mod: 0.35, p_env_sustain: sec(0.06), p_env_decay: sec(0.34), p_env_punch: 0.3 });
const slash = (seed, f, decay) => voice('hitHurt', seed, { wave_type: NOISE, p_base_freq: hz(f), p_freq_ramp: -0.4, p_env_sustain: sec(0.03), p_env_decay: sec(decay), p_env_punch: 0.35, p_hpf_freq: 0.08, p_lpf_freq: 1 });
const boom = (seed, base, sustain, decay) => voice('explosion', seed, { p_base_freq: base, p_freq_ramp: -0.12, p_env_sustain: sec(sustain), p_env_decay: sec(decay), p_env_punch: 0.55, p_repeat_speed: 0, p_vib_strength: 0, p_arp_mod: 0, p_arp_speed: 0 });

// name → layers, the longest it may last (s), its level (dB below full scale), what it is for.
const SOUNDS = {
  hit01: { max: 0.25, level: -3, what: 'sword hit 1', make: () => slash(101, 900, 0.16) },
  hit02: { max: 0.25, level: -3, what: 'sword hit 2', make: () => slash(102, 700, 0.18) },
  hit03: { max: 0.28, level: -3, what: 'sword hit 3', make: () => mix([[slash(103, 1100, 0.15), 0, 0.8], [voice('hitHurt', 104, { wave_type: SAW, p_duty: 1, p_base_freq: hz(600), p_freq_ramp: -0.5, p_env_sustain: sec(0.02), p_env_decay: sec(0.14), p_hpf_freq: 0 }), 0, 0.6]]) },
  hitCritical: { max: 0.6, level: -1, what: 'critical hit', make: () => mix([[boom(201, 0.3, 0.1, 0.3), 0, 1], [slash(202, 1000, 0.18), 0, 0.8]]) },
  hitSuperCritical: { max: 0.9, level: -0.5, what: 'super-critical hit', make: () => mix([
    [boom(211, 0.22, 0.16, 0.42), 0, 1],
    [voice('laserShoot', 212, { wave_type: SAW, p_base_freq: hz(1400), p_freq_limit: 0.2, p_freq_ramp: -0.3, p_env_sustain: sec(0.1), p_env_decay: sec(0.25) }), 0, 0.5],
    [slash(213, 1200, 0.2), 0, 0.8]]) },
  coinEffect: { max: 0.35, level: -6, what: 'gold from a hit', make: () => coin(301, 1300) },
  coinMany: { max: 1.0, level: -4, what: 'many coins (boss reward)', make: () => mix(
    [1200, 1450, 1300, 1600, 1380, 1750].map((f, i) => [coin(310 + i, f), i * 0.075, 0.75])) },
  gemReceive: { max: 0.8, level: -4, what: 'reward received', make: () => mix([[sparkle(401, 1600), 0, 1], [sparkle(402, 2100), 0.08, 0.7], [sparkle(403, 2600), 0.16, 0.5]]) },
  refineEffect: { max: 0.8, level: -4, what: 'refining', make: () => voice('powerUp', 501, { wave_type: SQUARE, p_duty: 0.4, p_base_freq: hz(300), p_freq_ramp: 0.22, p_repeat_speed: 0.55, p_env_sustain: sec(0.25), p_env_decay: sec(0.3), p_vib_strength: 0 }) },
  gachaRareEffect: { max: 1.5, level: -2, what: 'rare gacha result, golden sword start', make: () => mix([
    [voice('powerUp', 601, { wave_type: SQUARE, p_duty: 0.5, p_base_freq: hz(260), p_freq_ramp: 0.2, p_repeat_speed: 0.45, p_env_sustain: sec(0.35), p_env_decay: sec(0.35), p_vib_strength: 0 }), 0, 0.8],
    ...[0.3, 0.45, 0.6, 0.75].map((t, i) => [sparkle(610 + i, 1500 + i * 350), t, 0.6])]) },
  gachaBtn: { max: 0.3, level: -6, what: 'gacha buy button', make: () => voice('blipSelect', 701, { wave_type: SQUARE, p_duty: 0.35, p_base_freq: hz(880), p_arp_speed: 0.6, p_arp_mod: 0.3, p_env_sustain: sec(0.06), p_env_decay: sec(0.12) }) },
  upgradeEffect: { max: 0.5, level: -5, what: 'stat upgrade, gacha buy', make: () => voice('powerUp', 801, { wave_type: SQUARE, p_duty: 0.3, p_base_freq: hz(440), p_freq_ramp: 0.3, p_repeat_speed: 0, p_env_sustain: sec(0.1), p_env_decay: sec(0.22), p_vib_strength: 0.2, p_vib_speed: 0.5 }) },
  equipEffect: { max: 0.45, level: -5, what: 'equipping', make: () => mix([
    [voice('hitHurt', 901, { wave_type: NOISE, p_base_freq: hz(3000), p_freq_ramp: -0.2, p_env_sustain: sec(0.01), p_env_decay: sec(0.16), p_hpf_freq: 0.3 }), 0, 0.7],
    [note(660, 0.03, SQUARE, { p_env_decay: sec(0.2), p_duty: 0.25 }), 0, 0.5], [note(990, 0.03, SQUARE, { p_env_decay: sec(0.25), p_duty: 0.25 }), 0.06, 0.5]]) },
  BtnNo: { max: 0.4, level: -6, what: 'refusal toast', make: () => note(140, 0.2, SQUARE, { p_freq_ramp: -0.05, p_env_decay: sec(0.08), p_env_punch: 0, p_duty: 0.5 }) },
  btnNo02: { max: 0.35, level: -6, what: 'refused button', make: () => mix([[note(196, 0.05, SQUARE, { p_env_decay: sec(0.05), p_env_punch: 0 }), 0, 1], [note(165, 0.06, SQUARE, { p_env_decay: sec(0.06), p_env_punch: 0 }), 0.12, 1]]) },
  panelOn: { max: 0.3, level: -8, what: 'panel opens', make: () => voice('jump', 1001, { wave_type: SINE, p_base_freq: hz(420), p_freq_ramp: 0.25, p_env_sustain: sec(0.06), p_env_decay: sec(0.12), p_hpf_freq: 0, p_lpf_freq: 1 }) },
  PanelOff: { max: 0.3, level: -8, what: 'panel closes', make: () => voice('jump', 1002, { wave_type: SINE, p_base_freq: hz(700), p_freq_ramp: -0.25, p_env_sustain: sec(0.06), p_env_decay: sec(0.12), p_hpf_freq: 0, p_lpf_freq: 1 }) },
  arrowEffect: { max: 0.15, level: -8, what: 'option buttons, page arrows', make: () => voice('blipSelect', 1101, { wave_type: SQUARE, p_duty: 0.3, p_base_freq: hz(1200), p_env_sustain: sec(0.025), p_env_decay: sec(0.06) }) },
  monsterSelect: { max: 0.35, level: -6, what: 'hunting-ground choice', make: () => voice('blipSelect', 1201, { wave_type: SQUARE, p_duty: 0.4, p_base_freq: hz(600), p_arp_speed: 0.55, p_arp_mod: 0.3, p_env_sustain: sec(0.09), p_env_decay: sec(0.12) }) },
  autoTouchOnOff: { max: 0.3, level: -6, what: 'auto touch switch', make: () => mix([[note(880, 0.03, SINE, { p_env_decay: sec(0.08) }), 0, 1], [note(1320, 0.04, SINE, { p_env_decay: sec(0.1) }), 0.07, 1]]) },
  bossResultEffect: { max: 1.2, level: -3, what: 'boss result panel', make: () => mix(
    [[523, 0], [659, 0.12], [784, 0.24], [1047, 0.36]].map(([f, t], i) => [note(f, i === 3 ? 0.3 : 0.08, SQUARE, { p_duty: 0.45, p_env_decay: i === 3 ? 0.35 : 0.1 }), t, 0.8])) },
  runAwayEffect: { max: 0.6, level: -5, what: 'running away (unused by the game)', make: () => voice('jump', 1501, { wave_type: NOISE, p_base_freq: hz(1500), p_freq_ramp: -0.2, p_env_attack: sec(0.12), p_env_sustain: sec(0.12), p_env_decay: sec(0.25), p_lpf_freq: 0.45, p_lpf_ramp: -0.2, p_hpf_freq: 0 }) },
  bossGoEffect: { max: 1.4, level: -1, what: 'boss fight starts', make: () => mix([
    [boom(1601, 0.12, 0.3, 0.5), 0, 1],
    [note(110, 0.35, SAW, { p_duty: 1, p_env_decay: sec(0.4), p_freq_ramp: -0.02 }), 0.02, 0.6],
    [note(147, 0.3, SAW, { p_duty: 1, p_env_decay: sec(0.4) }), 0.3, 0.5]]) },
  gachaOpen: { max: 1.2, level: -2, what: 'gacha reveal', make: () => mix([
    [voice('powerUp', 1701, { wave_type: SINE, p_base_freq: hz(300), p_freq_ramp: 0.35, p_repeat_speed: 0, p_env_sustain: sec(0.3), p_env_decay: sec(0.08), p_vib_strength: 0 }), 0, 0.8],
    [boom(1702, 0.35, 0.05, 0.3), 0.36, 0.7], [sparkle(1703, 2000), 0.38, 0.6], [sparkle(1704, 2600), 0.5, 0.5]]) },
  touchEffect: { max: 0.4, level: -4, what: 'title: touch to start', make: () => voice('blipSelect', 1801, { wave_type: SQUARE, p_duty: 0.3, p_base_freq: hz(988), p_arp_speed: 0.5, p_arp_mod: 0.4, p_env_sustain: sec(0.06), p_env_decay: sec(0.2) }) },
  titleEffect: { max: 1.4, level: -2, what: 'title appears (a blade drawn)', make: () => mix([
    [voice('hitHurt', 1901, { wave_type: NOISE, p_base_freq: hz(3500), p_freq_ramp: 0, p_env_attack: sec(0.05), p_env_sustain: sec(0.05), p_env_decay: sec(0.45), p_hpf_freq: 0.45 }), 0, 0.5],
    [note(2093, 0.08, SINE, { p_env_decay: sec(0.55), p_vib_strength: 0.15, p_vib_speed: 0.6, p_env_punch: 0.5 }), 0.05, 0.5],
    [note(3136, 0.05, SINE, { p_env_decay: sec(0.5), p_env_punch: 0.5 }), 0.07, 0.3],
    [boom(1902, 0.15, 0.1, 0.35), 0.02, 0.6]]) },
};

const records = [];
for (const [name, s] of Object.entries(SOUNDS)) {
  if (only && !only.test(name)) continue;
  const raw = path.join(tmp, `${name}.raw.wav`);
  const file = path.join(out, 'sounds', `${name}.wav`);
  used = [];
  writeWav(raw, s.make());
  const presets = [...new Set(used)].map((u) => `jsfxr:${u}`);
  const cut = path.join(tmp, `${name}.cut.wav`);
  // Cut the silence at both ends and cap the length; then fade the tail and level it.
  sox([raw, '-b', '16', '-c', '1', '-r', String(RATE), cut,
    'silence', '1', '0.0005', '0.1%', 'reverse', 'silence', '1', '0.0005', '0.1%', 'reverse', 'trim', '0', String(s.max)]);
  const len = duration(cut);
  sox([cut, file, 'fade', 'q', '0.002', String(len), String(Math.min(0.06, len / 4).toFixed(4)), 'norm', String(s.level)]);
  records.push({ name, kind: 'sound', file: `sounds/${name}.wav`, seconds: +duration(file).toFixed(3), sources: presets, what: s.what });
  process.stdout.write('.');
}
process.stdout.write(`\n${records.length} sounds\n`);
if (!only) fs.writeFileSync(path.join(WORK, 'build', 'sounds.json'), JSON.stringify(records, null, 1));
