#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of the test suite).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh -DTAPBLADE_BENCH=ON
build/bench/tapblade_bench "$@"
