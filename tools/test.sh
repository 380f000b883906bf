#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite (unit tests and scenarios).
# Needs no display and no sound card.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir build --output-on-failure -j"$(nproc)"
