#!/usr/bin/env bash
# Sets up the machine (tools/setup.sh) and builds tapblade into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build build -j"${TAPBLADE_JOBS:-$(nproc)}"
