#!/usr/bin/env bash
# Regenerates every picture, sound and music loop of the game into assets/, with
# assets/manifest.json and assets/ATTRIBUTION.md. The game's build never runs this: the
# output is committed. Same inputs, same files: every choice is seeded.
#
#   bash tools/assets/generate.sh            # everything
#   ASSETS_WORK=/some/dir bash tools/assets/generate.sh   # another scratch dir
#
# Installs (only what is missing): Debian librsvg2-bin, sox, libsox-fmt-all, imagemagick,
# fonts-nanum, nodejs/npm; npm packages pinned in versions.js into $ASSETS_WORK (never
# into the repository).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
out="$repo/assets"
export ASSETS_WORK="${ASSETS_WORK:-$(dirname "$repo")/assets-work}"

# ---- Debian tools --------------------------------------------------------------------
need=()
command -v rsvg-convert >/dev/null || need+=(librsvg2-bin)
command -v sox >/dev/null || need+=(sox)
dpkg -s libsox-fmt-all >/dev/null 2>&1 || need+=(libsox-fmt-all)
[ -x /usr/bin/convert ] && command -v montage >/dev/null || need+=(imagemagick)
[ -f /usr/share/fonts/truetype/nanum/NanumSquareB.ttf ] || need+=(fonts-nanum)
command -v node >/dev/null || need+=(nodejs)
command -v npm >/dev/null || need+=(npm)
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y --no-install-recommends "${need[@]}"
fi
sox -h 2>&1 | grep -q 'AUDIO FILE FORMATS:.* ogg' || { echo "sox cannot write ogg (libsox-fmt-all missing?)" >&2; exit 1; }

want_tool() { # name, version found; warn when it differs from the one the files were made with
  local expected
  expected="$(node -p "require('$here/versions.js').TOOLS['$1']")"
  [ "$2" = "$expected" ] || echo "warning: $1 $2 differs from $expected: files may differ in their bytes" >&2
}
want_tool rsvg-convert "$(rsvg-convert --version | awk '{print $3}')"
want_tool sox "$(sox --version | sed -n 's/.*SoX v//p')"

# ---- npm packages, pinned, in the scratch dir ----------------------------------------
mkdir -p "$ASSETS_WORK"
node -e "
  const { VERSIONS } = require('$here/versions.js');
  const fs = require('fs');
  fs.writeFileSync('$ASSETS_WORK/package.json', JSON.stringify({ name: 'tapblade-assets-work', private: true, dependencies: VERSIONS }, null, 2));
"
have_all=1
for pkg in $(node -p "Object.keys(require('$here/versions.js').VERSIONS).join(' ')"); do
  v="$(node -p "try { require('$ASSETS_WORK/node_modules/$pkg/package.json').version } catch (e) { '' }")"
  [ "$v" = "$(node -p "require('$here/versions.js').VERSIONS['$pkg']")" ] || have_all=0
done
if [ $have_all -eq 0 ]; then
  (cd "$ASSETS_WORK" && npm install --no-audit --no-fund --ignore-scripts --save-exact)
fi

# ---- generate ------------------------------------------------------------------------
rm -rf "$ASSETS_WORK/build"
rm -rf "$out/sprites" "$out/sounds" "$out/music"
mkdir -p "$out"
node "$here/gen-sprites.js" "$out"
node "$here/gen-sounds.js" "$out"
node "$here/gen-music.js" "$out"
node "$here/gen-manifest.js" "$out"

# A contact sheet to look at (not committed): pictures on a dark background.
sheet="$ASSETS_WORK/contact-sheet.png"
montage -font /usr/share/fonts/truetype/nanum/NanumGothic.ttf -label '%t' -pointsize 11 -fill white \
  -background '#15151c' -tile 12x -geometry 112x112+3+3 "$out"/sprites/*.png "$sheet"
echo "contact sheet: $sheet"
du -sh "$out"
