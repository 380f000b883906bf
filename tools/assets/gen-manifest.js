#!/usr/bin/env node
// Writes assets/manifest.json and assets/ATTRIBUTION.md from what the three generators
// recorded, and refreshes the output → source table in tools/assets/README.md.
// Usage: node gen-manifest.js OUT_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const { WORK, SETS } = require('./lib/icons');
const { VERSIONS } = require('./versions');

const out = path.resolve(process.argv[2] || path.join(__dirname, '..', '..', 'assets'));
const build = path.join(WORK, 'build');
const records = ['sprites', 'sounds', 'music'].flatMap((k) => JSON.parse(fs.readFileSync(path.join(build, `${k}.json`), 'utf8')));

// ---- manifest.json ----------------------------------------------------------------
const resources = {};
for (const r of records) {
  const bytes = fs.statSync(path.join(out, r.file)).size;
  const entry = { file: r.file, kind: r.kind, bytes };
  if (r.kind === 'sprite') Object.assign(entry, { width: r.width, height: r.height });
  else Object.assign(entry, { seconds: r.seconds });
  for (const k of ['loop', 'bpm', 'bars', 'slice', 'tint', 'pivot', 'hand']) if (r[k] !== undefined) entry[k] = r[k];
  entry.what = r.what;
  entry.sources = r.sources;
  resources[r.name] = entry;
}
const total = Object.values(resources).reduce((s, e) => s + e.bytes, 0);
const manifest = {
  generator: 'bash tools/assets/generate.sh',
  notes: {
    slice: 'nine-slice border in pixels (corners keep their size)',
    pivot: 'Sword: the point (fractions of width, height) it turns around, the middle of the grip',
    hand: 'Hero: where the sword hand is (fractions of width, height); put the Sword pivot there',
    tint: 'drawn light (white and greys, with their shading): the colour the game multiplies it by gives its hue',
    loop: 'music loops end exactly where they start: play them repeating',
  },
  totalBytes: total,
  resources,
};
fs.writeFileSync(path.join(out, 'manifest.json'), JSON.stringify(manifest, null, 2) + '\n');

// ---- which of our files come from which source ------------------------------------
const derived = { noto: [], 'fluent-emoji-flat': [], 'game-icons': [], jsfxr: [], font: [], own: [] };
for (const r of records) {
  const kinds = new Set();
  for (const s of r.sources) {
    const prefix = s.split(':')[0];
    if (prefix in SETS) kinds.add(prefix);
    else if (prefix === 'jsfxr') kinds.add('jsfxr');
    else if (prefix === 'font') kinds.add('font');
    else kinds.add('own');
  }
  for (const k of kinds) derived[k].push(r.file);
}
const list = (files) => files.map((f) => `\`${f}\``).join(', ');
const licence = (name) => fs.readFileSync(path.join(__dirname, 'licenses', name), 'utf8').trimEnd();
const fence = (text) => '```text\n' + text + '\n```';

const GAME_ICONS_AUTHORS = 'Lorc, Delapouite, John Colburn, Felbrigg, John Redman, Carl Olsen, Sbed, PriorBlue, Willdabeast, Lord Berandas, Irongamer, HeavenlyDog';

const md = `# Attribution

Every picture and sound in this folder is made by \`tools/assets/generate.sh\` (see
\`tools/assets/README.md\`). Parts of them come from the sources below, each under its own
licence; the full licence texts follow. Every icon was changed in the making: rescaled,
recoloured (tinted, hue-shifted or greyed), outlined, given glows, and composed with other
shapes. \`manifest.json\` lists each file with the exact icons or presets it is made from.

| Source | Version used | Licence | Our files that derive from it |
|---|---|---|---|
| Noto Emoji, © Google Inc — through the npm package \`@iconify-json/noto\` | ${VERSIONS['@iconify-json/noto']} | Apache-2.0 | ${derived.noto.length} files (listed below) |
| Fluent Emoji Flat, © Microsoft Corporation — through \`@iconify-json/fluent-emoji-flat\` | ${VERSIONS['@iconify-json/fluent-emoji-flat']} | MIT | ${derived['fluent-emoji-flat'].length} files |
| game-icons.net — through \`@iconify-json/game-icons\` | ${VERSIONS['@iconify-json/game-icons']} | CC BY 3.0 (Viscious Speed's icons: CC0) | ${derived['game-icons'].length} files |
| jsfxr (sound generator; the sounds are its output) | ${VERSIONS.jsfxr} | Unlicense (public domain) | ${derived.jsfxr.length} files |
| Nanum fonts (NanumSquare), © NAVER Corporation — Debian package \`fonts-nanum\` | Debian 12 | SIL OFL 1.1 | ${derived.font.length} files (text drawn into pictures) |
| Drawn or composed by our generator | — | this project's | ${derived.own.length} files |

## Noto Emoji — Apache License 2.0

Copyright Google Inc. Source: https://github.com/googlefonts/noto-emoji (SVG files), packaged
by Iconify. Files made from Noto Emoji icons: ${list(derived.noto)}.

## Fluent Emoji Flat — MIT License

Copyright (c) Microsoft Corporation. Source: https://github.com/microsoft/fluentui-emoji,
packaged by Iconify. The npm package's \`package.json\` names the licence (MIT) but carries no
copyright line; the copyright holder above is the set's author as its \`info.json\` gives it.
Files made from Fluent Emoji icons: ${list(derived['fluent-emoji-flat'])}.

## game-icons.net — Creative Commons Attribution 3.0 Unported

Icons from https://game-icons.net by ${GAME_ICONS_AUTHORS}, licensed under CC BY 3.0
(https://creativecommons.org/licenses/by/3.0/); icons by Viscious Speed are under CC0 1.0.
The packaged set does not say which author drew which icon, so all are credited here. We
changed every icon we used: filled with our own colour gradients, closed and outlined in a
dark colour, given a glow, scaled, and for the bosses and buttons composed with other shapes.
Files made from game-icons.net icons: ${list(derived['game-icons'])}.

## jsfxr — Unlicense

Every sound effect in \`sounds/\` was synthesised with jsfxr (https://github.com/chr15m/jsfxr)
from seeded presets; jsfxr is in the public domain. The music in \`music/\` was made by our own
synthesiser (\`tools/assets/gen-music.js\`), from no outside source.

## Nanum fonts — SIL Open Font License 1.1

Some pictures (the titles, the logos, the auto-touch buttons, the ranking icon, the simulated
advert) draw text with NanumSquare from Debian's \`fonts-nanum\`.
No font file is shipped here; the licence is reproduced because the pictures carry its
glyphs. Files with Nanum text: ${list(derived.font)}.

## Our own drawings

${list(derived.own.filter((f) => !derived.noto.includes(f) && !derived['game-icons'].includes(f) && !derived['fluent-emoji-flat'].includes(f) && !derived.font.includes(f) && !derived.jsfxr.includes(f)))}
are drawn entirely by the generator (hero, sword, backgrounds, panels, bars, buttons, covers,
the golden-sword gauge, flames, particles, music).

# Licence texts

## Apache License 2.0 (Noto Emoji)

${fence(licence('Apache-2.0.txt'))}

## MIT License (Fluent Emoji Flat)

${fence(licence('MIT-fluent-emoji.txt'))}

## Creative Commons Attribution 3.0 Unported (game-icons.net)

${fence(licence('CC-BY-3.0.txt'))}

## SIL Open Font License 1.1 (Nanum fonts)

${fence(licence('OFL-1.1.txt'))}

## The Unlicense (jsfxr)

${fence(licence('Unlicense.txt'))}
`;
fs.writeFileSync(path.join(out, 'ATTRIBUTION.md'), md);

// ---- the mapping table in the README -----------------------------------------------
const readme = path.join(__dirname, 'README.md');
const rows = records.map((r) => {
  const size = r.kind === 'sprite' ? `${r.width}×${r.height}` : `${r.seconds} s`;
  return `| \`${r.name}\` | \`${r.file}\` | ${size} | ${r.what || ''} | ${r.sources.map((s) => `\`${s}\``).join(' ')} |`;
});
const table = ['| Resource | File | Size | What | Made from |', '|---|---|---|---|---|', ...rows].join('\n');
const text = fs.readFileSync(readme, 'utf8');
const begin = '<!-- mapping:begin -->';
const end = '<!-- mapping:end -->';
const a = text.indexOf(begin), b = text.indexOf(end);
if (a < 0 || b < a) throw new Error('README.md lacks the mapping markers');
fs.writeFileSync(readme, text.slice(0, a + begin.length) + '\n' + table + '\n' + text.slice(b));

console.log(`manifest: ${records.length} resources, ${(total / 1048576).toFixed(2)} MiB`);
