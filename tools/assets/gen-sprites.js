#!/usr/bin/env node
// Renders every picture of the game into assets/sprites/ and records it for the manifest.
// Usage: node gen-sprites.js OUT_DIR [NAME_REGEX]
'use strict';
const fs = require('fs');
const path = require('path');
const { renderSvg } = require('./lib/render');
const { WORK } = require('./lib/icons');

const out = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'assets'));
const only = process.argv[3] ? new RegExp(process.argv[3]) : null;

const jobs = [
  ...require('./lib/creatures').jobs(),
  ...require('./lib/hero').jobs(),
  ...require('./lib/ui').jobs(),
  ...require('./lib/backgrounds').jobs(),
  ...require('./lib/frames').jobs(),
  ...require('./lib/menuicons').jobs(),
  ...require('./lib/effects').jobs(),
];

const names = new Set();
for (const j of jobs) {
  if (names.has(j.name)) throw new Error(`two pictures named ${j.name}`);
  names.add(j.name);
}

const records = [];
for (const j of jobs) {
  if (only && !only.test(j.name)) continue;
  const file = path.join(out, 'sprites', `${j.name}.png`);
  renderSvg(j.name, j.svg(), file, j.w, j.h);
  const rec = { name: j.name, kind: 'sprite', file: `sprites/${j.name}.png`, width: j.w, height: j.h, sources: j.sources };
  if (j.what) rec.what = j.what;
  if (j.extra) Object.assign(rec, j.extra);
  records.push(rec);
  process.stdout.write('.');
}
process.stdout.write(`\n${records.length} pictures\n`);
// The manifest step reads this list; a filtered run (for trying one picture) leaves it alone.
if (!only) fs.writeFileSync(path.join(WORK, 'build', 'sprites.json'), JSON.stringify(records, null, 1));
