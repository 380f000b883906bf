#!/usr/bin/env bash
# tapblade in a browser: a WebAssembly build with Debian's emscripten.
#
#   bash tools/web.sh          installs what it needs (as root), builds the
#                              libraries from Debian's source packages into
#                              build-web/prefix (once; later runs reuse it),
#                              then the game into build-web/, and says how to play
#   bash tools/web.sh serve    serves build-web/ on 127.0.0.1 and prints the address
#   bash tools/web.sh test     the build, every scenario under node, and the
#                              real-browser test in headless Chromium
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
web="$root/build-web"
prefix="$web/prefix"
sources="$web/sources"
jobs="${TAPBLADE_JOBS:-$(nproc)}"
port="${TAPBLADE_WEB_PORT:-8117}"
# Debian's emscripten needs its JavaScript modules from Debian's node tree.
export NODE_PATH=/usr/share/nodejs
export EM_FROZEN_CACHE=1

note() { echo "web: $*"; }

# --- what the build needs -----------------------------------------------------

packages=(emscripten chromium python3-fonttools pngquant dpkg-dev tcl cmake ninja-build)

have_package() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# The library sources come from Debian's source packages: apt needs deb-src lines.
enable_sources() {
  if apt-cache showsrc zlib 2>/dev/null | grep -c '^Version:' >/dev/null; then return; fi
  [ "$(id -u)" -eq 0 ] || { echo "web: run as root once to enable Debian's source packages" >&2; exit 1; }
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      >/etc/apt/sources.list.d/tapblade-src.sources
  elif [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >/etc/apt/sources.list.d/tapblade-src.list
  fi
  note "enabled Debian's source packages"
  apt-get update -qq
}

install_tools() {
  bash tools/setup.sh
  local missing=()
  for p in "${packages[@]}"; do have_package "$p" || missing+=("$p"); done
  command -v npm >/dev/null || missing+=(npm)
  if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "web: these packages are missing; install them with:" >&2
      echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
    note "installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
  enable_sources
}

# The browser test's driver, pinned: it drives the system's Chromium.
install_driver() {
  if [ -f "$web/driver/node_modules/puppeteer-core/package.json" ]; then return; fi
  mkdir -p "$web/driver"
  note "installing the browser test's driver (puppeteer-core)"
  (cd "$web/driver" && npm install --no-audit --no-fund --silent --prefix . "puppeteer-core@$(cat "$root/tools/web/puppeteer-core.version")")
}

# --- the libraries, from Debian's source packages -------------------------------

# Fetches and unpacks source package $1 into $sources/$1: the newest version
# that apt-cache lists and the archive still serves (a point release's
# security pool can drop an older one).
fetch_source() {
  local pkg="$1" dir="$sources/$1"
  [ -d "$dir" ] && return
  mkdir -p "$sources/tmp-$pkg"
  local versions
  versions="$(apt-cache showsrc "$pkg" | sed -n 's/^Version: //p' | sort -u)"
  local sorted=() v
  while read -r v; do [ -n "$v" ] && sorted+=("$v"); done < <(
    for v in $versions; do echo "$v"; done | sort -r -V)
  for v in "${sorted[@]}"; do
    if (cd "$sources/tmp-$pkg" && apt-get source -qq "$pkg=$v" >/dev/null 2>&1); then
      local tree
      tree="$(find "$sources/tmp-$pkg" -mindepth 1 -maxdepth 1 -type d | head -n1)"
      mv "$tree" "$dir"
      rm -rf "$sources/tmp-$pkg"
      note "source $pkg $v"
      return
    fi
    rm -rf "$sources/tmp-$pkg"/*
  done
  echo "web: cannot fetch the source package $pkg (versions: ${sorted[*]:-none})" >&2
  exit 1
}

# emcmake-configures, builds and installs the CMake project in $1 into the prefix.
cmake_lib() {
  local src="$1" name
  name="$(basename "$src")"
  shift
  emcmake cmake -S "$src" -B "$web/libbuild/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$web/libbuild/$name.log" 2>&1 ||
    { tail -n 30 "$web/libbuild/$name.log"; exit 1; }
  cmake --build "$web/libbuild/$name" -j"$jobs" >>"$web/libbuild/$name.log" 2>&1 ||
    { tail -n 30 "$web/libbuild/$name.log"; exit 1; }
  cmake --install "$web/libbuild/$name" >>"$web/libbuild/$name.log" 2>&1
}

build_zlib() {  # its CMake fails on Debian's tree: the 15 files by hand
  local src="$sources/zlib" out="$web/libbuild/zlib"
  mkdir -p "$out" "$prefix/lib" "$prefix/include"
  local objs=()
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$src/$f.c" -o "$out/$f.o" &
    objs+=("$out/$f.o")
  done
  wait
  emar rcs "$prefix/lib/libz.a" "${objs[@]}"
  cp "$src/zlib.h" "$src/zconf.h" "$prefix/include/"
}

build_sqlite() {  # the amalgamation made on the host, compiled without threads
  local src="$sources/sqlite3" out="$web/libbuild/sqlite3"
  mkdir -p "$out"
  if [ ! -f "$out/sqlite3.c" ]; then
    (cd "$out" && "$src/configure" >configure.log 2>&1 && make -j"$jobs" sqlite3.c >make.log 2>&1)
  fi
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$out/sqlite3.c" -o "$out/sqlite3.o"
  emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$prefix/include/"
}

# Header-only libraries: copied with their CMake package files (pointing CMake
# at /usr would put the host's C headers in the way).
copy_headers() {
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/include/CLI "$prefix/include/"
  mkdir -p "$prefix/share/cmake"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/" 2>/dev/null ||
    cp -r /usr/lib/cmake/nlohmann_json "$prefix/share/cmake/"
  cp -r /usr/share/cmake/CLI11 "$prefix/share/cmake/" 2>/dev/null ||
    cp -r /usr/lib/cmake/CLI11 "$prefix/share/cmake/" 2>/dev/null || true
}

# The recipe's fingerprint: a prefix built by another recipe is built again.
recipe() { declare -f build_libraries cmake_lib build_zlib build_sqlite copy_headers | sha1sum | cut -c1-16; }

build_libraries() {
  if [ "$(cat "$prefix/.complete" 2>/dev/null)" = "$(recipe)" ]; then
    note "libraries: reusing $prefix"
    return
  fi
  local started=$SECONDS
  rm -rf "$prefix" "$web/libbuild"
  mkdir -p "$sources" "$prefix" "$web/libbuild"
  for p in libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype sqlite3 zlib libpng1.6; do fetch_source "$p"; done
  note "building the libraries into $prefix (once)"
  # SDL's configure is long and serial: the libraries that do not need SDL
  # build beside it, and the three that do build beside each other.
  build_zlib
  build_sqlite &
  local sqlite=$!
  cmake_lib "$sources/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_TEST=OFF &
  local sdl=$!
  cmake_lib "$sources/libpng1.6" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  cmake_lib "$sources/freetype" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
  wait "$sdl"
  cmake_lib "$sources/libsdl2-image" -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DPNG_LIBRARY="$prefix/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" &
  local image=$!
  cmake_lib "$sources/libsdl2-ttf" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" &
  local ttf=$!
  cmake_lib "$sources/libsdl2-mixer" -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF
  wait "$image"
  wait "$ttf"
  wait "$sqlite"
  copy_headers
  recipe >"$prefix/.complete"
  note "libraries built in $((SECONDS - started)) s"
}

# --- the page's assets: smaller pictures, fonts cut to the game's texts --------
# (Debian's python3 by its path: fonttools is its package, whatever python3 comes first on PATH.)

page_assets="$web/page-assets"

prepare_assets() {
  if [ -f "$page_assets/.complete" ] &&
    [ -z "$(find assets data/localization data/scenes data/gamedata.json -newer "$page_assets/.complete" -print -quit)" ]; then
    return
  fi
  note "preparing the page's assets (pictures compressed, fonts subset)"
  rm -rf "$page_assets"
  mkdir -p "$page_assets/sprites" "$page_assets/fonts"
  cp -r assets/sounds assets/music "$page_assets/"
  # Palette pictures where they keep their look; the original where pngquant cannot.
  find assets/sprites -name '*.png' -print0 | xargs -0 -P "$jobs" -I{} sh -c '
    out="$1/sprites/$(basename "$2")"
    pngquant --quality=75-98 --speed 3 --strip --skip-if-larger --output "$out" -- "$2" 2>/dev/null || cp "$2" "$out"' _ "$page_assets" {}
  # Every character the game's texts can show: the text tables, the layouts
  # and game data, and printable ASCII (typed support codes, numbers).
  /usr/bin/python3 - "$page_assets/chars.txt" data <<'PY'
import pathlib, sys
chars = set(chr(c) for c in range(0x20, 0x7f))
for path in pathlib.Path(sys.argv[2]).rglob('*'):
    if path.suffix in ('.tsv', '.json'):
        chars.update(path.read_text(encoding='utf-8'))
chars.update('…·×→←↑↓★☆♥°%')
pathlib.Path(sys.argv[1]).write_text(''.join(sorted(c for c in chars if c.isprintable())), encoding='utf-8')
PY
  for face in NanumGothic NanumGothicBold; do
    /usr/bin/python3 -m fontTools.subset "/usr/share/fonts/truetype/nanum/$face.ttf" --text-file="$page_assets/chars.txt" \
      --output-file="$page_assets/fonts/$face.ttf" --notdef-outline
  done
  touch "$page_assets/.complete"
}

# --- the game -------------------------------------------------------------------

build_game() {
  prepare_assets
  local started=$SECONDS
  emcmake cmake -S . -B "$web/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DTAPBLADE_WEB_PREFIX="$prefix" -DTAPBLADE_WEB_ASSETS="$page_assets" -DTAPBLADE_WEB_OUT="$web" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >"$web/game-configure.log" 2>&1 ||
    { tail -n 30 "$web/game-configure.log"; exit 1; }
  cmake --build "$web/game" -j"$jobs"
  note "game built in $((SECONDS - started)) s"
}

sizes() {
  local f
  for f in index.wasm index.js index.data index.html; do
    printf 'web:   %-11s %6d KB, %6d KB gzipped\n' "$f" $(($(stat -c %s "$web/$f") / 1024)) \
      $(($(gzip -9 -c "$web/$f" | wc -c) / 1024))
  done
}

build_all() {
  install_tools
  build_libraries
  build_game
  sizes
  echo "web: the game is in $web/index.html; play it with"
  echo "       bash tools/web.sh serve"
  echo "     and open the address it prints in a browser."
}

# --- the tests ------------------------------------------------------------------

# One scenario under node: it must pass, and print what the desktop build prints.
run_scenario() {
  local file="$1" extra=() first
  first="$(head -n1 "$file")"
  if [[ "$first" == '#!args:'* ]]; then read -r -a extra <<<"${first#'#!args:'}"; fi
  local out
  if ! out="$(node --no-experimental-fetch "$web/game/tapblade.js" script "$file" --seed 1 "${extra[@]}" 2>/dev/null)"; then
    echo "web: FAILED $(basename "$file") under node"
    return 1
  fi
  if [ -x build/tapblade ]; then
    local desk
    desk="$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/tapblade script "$file" --seed 1 "${extra[@]}" 2>/dev/null || true)"
    if [ "$out" != "$desk" ]; then
      echo "web: FAILED $(basename "$file"): node printed other lines than the desktop build"
      diff <(echo "$desk") <(echo "$out") | head -n 10
      return 1
    fi
  fi
}

test_scenarios() {
  local files=(tests/scenarios/*.tap) failed=0 result
  [ -x build/tapblade ] || note "no desktop build in build/: the scenarios' lines are not compared with it"
  result="$(printf '%s\0' "${files[@]}" | xargs -0 -P "$jobs" -n 1 bash tools/web.sh scenario 2>&1 || true)"
  if [ -n "$result" ]; then
    echo "$result"
    failed="$(grep -c '^web: FAILED' <<<"$result" || true)"
  fi
  echo "web scenarios: $((${#files[@]} - failed)) passed, $failed failed"
  [ "$failed" -eq 0 ]
}

test_browser() {
  install_driver
  NODE_PATH="$web/driver/node_modules" timeout 600 node tools/web/browser-test.js "$web" "$web/test"
}

case "${1:-}" in
  "") build_all ;;
  serve)
    [ -f "$web/index.html" ] || build_all
    echo "web: serving $web on http://127.0.0.1:$port/index.html (Ctrl-C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$web"
    ;;
  test)
    build_all
    test_scenarios
    test_browser
    ;;
  scenario) run_scenario "$2" ;;  # one scenario under node (test's parallel jobs)
  *) echo "usage: bash tools/web.sh [serve | test]" >&2; exit 2 ;;
esac
