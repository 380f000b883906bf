// Rasterising and measuring: SVG → PNG through rsvg-convert, alpha bounding boxes
// through ImageMagick. Every SVG we render is kept in the scratch dir for inspection.
'use strict';
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const { WORK } = require('./icons');

const SVG_DIR = path.join(WORK, 'build', 'svg');
const TMP_DIR = path.join(WORK, 'build', 'tmp');
// The real ImageMagick, not any wrapper earlier on PATH.
const CONVERT = fs.existsSync('/usr/bin/convert') ? '/usr/bin/convert' : 'convert';

fs.mkdirSync(SVG_DIR, { recursive: true });
fs.mkdirSync(TMP_DIR, { recursive: true });

/** Renders an SVG document to a PNG of exactly w × h pixels. */
function renderSvg(name, svg, outPng, w, h) {
  const svgPath = path.join(SVG_DIR, `${name}.svg`);
  fs.writeFileSync(svgPath, svg);
  fs.mkdirSync(path.dirname(outPng), { recursive: true });
  execFileSync('rsvg-convert', ['-w', String(w), '-h', String(h), '-f', 'png', '-o', outPng, svgPath]);
  // Strip ancillary chunks (so reruns are byte-identical) and always write 8-bit RGBA, so the
  // game gets one pixel format whatever colours a picture happens to use.
  execFileSync(CONVERT, [outPng, '-define', 'png:exclude-chunks=date,time', '-strip', `PNG32:${outPng}`]);
}

/** Bounding box {x, y, w, h} of the pixels with alpha above ~5 % in a PNG. */
function alphaBox(png, crop) {
  const args = [png];
  if (crop) args.push('-crop', `${crop.w}x${crop.h}+${crop.x}+${crop.y}`, '+repage');
  args.push('-alpha', 'extract', '-threshold', '5%', '-format', '%@', 'info:');
  const out = execFileSync(CONVERT, args).toString().trim();
  const m = /^(\d+)x(\d+)\+(-?\d+)\+(-?\d+)$/.exec(out);
  if (!m) throw new Error(`cannot measure ${png}: ${out}`);
  const box = { w: +m[1], h: +m[2], x: +m[3], y: +m[4] };
  if (crop) { box.x += crop.x; box.y += crop.y; }
  return box;
}

/** Renders an SVG fragment of size×size user units alone and measures it. */
function measure(name, svg, size) {
  const png = path.join(TMP_DIR, `${name}.png`);
  renderSvg(`measure-${name}`, svg, png, size, size);
  const box = alphaBox(png);
  // Where the top of the shape sits: the opaque span of its top 18 % (for crowns).
  const stripH = Math.max(4, Math.round(box.h * 0.18));
  const top = alphaBox(png, { x: box.x, y: box.y, w: box.w, h: stripH });
  return { box, topCenterX: top.x + top.w / 2 };
}

module.exports = { renderSvg, alphaBox, measure, CONVERT, SVG_DIR, TMP_DIR };
