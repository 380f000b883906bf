#!/usr/bin/env bash
# Remakes the screenshots: runs make.tap (the README's) and every other *.tap
# here headless (software renderer, no display) and shrinks each 1080 x 1920
# frame to 540 x 960 next to this file.
#   bash docs/screenshots/make.sh [path/to/tapblade]   (default: build/tapblade)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="$(realpath "${1:-$here/../../build/tapblade}")"
command -v convert >/dev/null || { echo "make.sh needs ImageMagick's convert" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for tap in "$here"/*.tap; do
  (cd "$work" && "$bin" script "$tap" --seed 1)
done
for f in "$work"/*.png; do
  convert "$f" -resize 540x960 -strip -define png:compression-level=9 "$here/$(basename "$f")"
done
ls -l "$here"/*.png
