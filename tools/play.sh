#!/usr/bin/env bash
# Sets up, builds and starts the game on the player's own data directory.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
exec build/tapblade "$@"
