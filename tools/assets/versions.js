// The exact versions the committed assets were made with. generate.sh installs these
// npm packages into the scratch dir and warns when a Debian tool differs from TOOLS.
'use strict';

const VERSIONS = {
  '@iconify-json/noto': '1.2.9',
  '@iconify-json/fluent-emoji-flat': '1.2.6',
  '@iconify-json/game-icons': '1.2.4',
  jsfxr: '1.4.1',
};

/** Debian 12 packages: rsvg-convert and sox versions the files were checked against. */
const TOOLS = { 'rsvg-convert': '2.54.7', sox: '14.4.2' };

module.exports = { VERSIONS, TOOLS };
