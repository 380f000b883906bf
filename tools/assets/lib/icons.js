// Loads icons from the iconify JSON sets installed in the scratch dir and turns
// them into SVG fragments that can be nested inside a bigger picture.
'use strict';
const path = require('path');

const WORK = process.env.ASSETS_WORK || '/work/assets-work';

/** Licence facts per set; ATTRIBUTION.md and the manifest are written from these. */
const SETS = {
  noto: { pkg: '@iconify-json/noto', name: 'Noto Emoji', licence: 'Apache-2.0', author: 'Google Inc' },
  'fluent-emoji-flat': { pkg: '@iconify-json/fluent-emoji-flat', name: 'Fluent Emoji Flat', licence: 'MIT', author: 'Microsoft Corporation' },
  'game-icons': { pkg: '@iconify-json/game-icons', name: 'game-icons.net', licence: 'CC-BY-3.0', author: 'game-icons.net authors' },
};

const loaded = {};
function set(prefix) {
  if (!loaded[prefix]) {
    loaded[prefix] = require(path.join(WORK, 'node_modules', SETS[prefix].pkg, 'icons.json'));
  }
  return loaded[prefix];
}

/** Resolves an icon (following aliases) to {body, left, top, width, height, hFlip}. */
function resolve(prefix, name) {
  const s = set(prefix);
  let hFlip = false;
  let key = name;
  for (let hops = 0; !s.icons[key]; hops++) {
    const alias = s.aliases && s.aliases[key];
    if (!alias || hops > 8) throw new Error(`icon ${prefix}:${name} not found`);
    if (alias.hFlip) hFlip = !hFlip;
    key = alias.parent;
  }
  const icon = s.icons[key];
  return {
    body: icon.body,
    left: icon.left ?? s.left ?? 0,
    top: icon.top ?? s.top ?? 0,
    width: icon.width ?? s.width ?? 16,
    height: icon.height ?? s.height ?? 16,
    hFlip: hFlip !== Boolean(icon.hFlip),
  };
}

let idCounter = 0;
/** Renames every id in a body so several icons can share one SVG document. */
function uniqueIds(body) {
  const tag = `i${(idCounter++).toString(36)}_`;
  return body
    .replace(/\bid="([^"]+)"/g, (_, id) => `id="${tag}${id}"`)
    .replace(/url\(#([^)]+)\)/g, (_, id) => `url(#${tag}${id})`)
    .replace(/href="#([^"]+)"/g, (_, id) => `href="#${tag}${id}"`);
}

/**
 * An icon as a nested <svg> placed at (x, y, w, h) of the parent.
 * opts.color replaces currentColor (game-icons silhouettes); opts.fill forces a paint
 * (e.g. "url(#grad)") on every currentColor; opts.flip mirrors it horizontally.
 */
function nested(prefix, name, x, y, w, h, opts = {}) {
  const ic = resolve(prefix, name);
  let body = uniqueIds(ic.body);
  const paint = opts.fill || opts.color;
  if (paint) body = body.replace(/currentColor/g, paint);
  const flip = ic.hFlip !== Boolean(opts.flip);
  const inner = flip
    ? `<g transform="translate(${2 * ic.left + ic.width} 0) scale(-1 1)">${body}</g>`
    : body;
  const extra = opts.attrs || '';
  return `<svg x="${x}" y="${y}" width="${w}" height="${h}" viewBox="${ic.left} ${ic.top} ${ic.width} ${ic.height}" ` +
    `preserveAspectRatio="xMidYMid meet" overflow="visible" ${extra}>${inner}</svg>`;
}

/** A whole standalone SVG document for one icon. */
function standalone(prefix, name, size, opts = {}) {
  return doc(size, size, nested(prefix, name, 0, 0, size, size, opts));
}

/** Wraps content in an SVG document of the given pixel size. */
function doc(w, h, content, defs = '') {
  return `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" ` +
    `width="${w}" height="${h}" viewBox="0 0 ${w} ${h}">${defs ? `<defs>${defs}</defs>` : ''}${content}</svg>`;
}

module.exports = { SETS, WORK, resolve, nested, standalone, doc, set };
