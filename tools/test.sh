#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite (unit tests and scenarios).
# Needs no display and no sound card.
#
#   bash tools/test.sh              the ordinary build (build/) and suite
#   bash tools/test.sh --sanitize   the same suite built with clang's
#                                   AddressSanitizer and UndefinedBehaviorSanitizer
#                                   in build-sanitize/
#   bash tools/test.sh --fuzz [S]   builds the libFuzzer targets (build-fuzz/) and
#                                   runs each for S seconds (default 10) on its corpus
#   bash tools/test.sh --tsan       the game-server client's tests (its network
#                                   thread and the test server's) built with clang's
#                                   ThreadSanitizer in build-tsan/
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

clang_build() {  # DIR OPTIONS…: a clang build with the sanitizers into DIR (TARGET: only that target)
  local dir="$1"
  shift
  bash tools/setup.sh
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 "$@" >/dev/null
  cmake --build "$dir" -j"${TAPBLADE_JOBS:-$(nproc)}" ${TARGET:+--target "$TARGET"}
}

case "${1:-}" in
  "")
    bash tools/build.sh
    ctest --test-dir build --output-on-failure -j"${TAPBLADE_JOBS:-$(nproc)}"
    ;;
  --sanitize)
    clang_build build-sanitize -DTAPBLADE_SANITIZE=ON
    # detect_leaks: the suite's processes free what they make; a leak is a finding.
    export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    ctest --test-dir build-sanitize --output-on-failure -j"${TAPBLADE_JOBS:-$(nproc)}" --timeout 600
    ;;
  --fuzz)
    seconds="${2:-10}"
    clang_build build-fuzz -DTAPBLADE_FUZZ=ON -DTAPBLADE_TESTS=OFF
    for target in build-fuzz/tests/fuzz/fuzz_*; do
      name="$(basename "$target")"
      corpus="build-fuzz/corpus/$name"
      mkdir -p "$corpus"
      echo "fuzz: $name for ${seconds}s"
      "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        "$corpus" "tests/fuzz/seeds/${name#fuzz_}" 2>&1 | tail -n 12
    done
    ;;
  --tsan)
    TARGET=tapblade_client_tests clang_build build-tsan -DTAPBLADE_TSAN=ON
    # Every report fails the run.
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" build-tsan/tests/tapblade_client_tests
    ;;
  *)
    echo "usage: bash tools/test.sh [--sanitize | --fuzz [SECONDS] | --tsan]" >&2
    exit 2
    ;;
esac
