#!/usr/bin/env bash
# A contact sheet of every stage: stages 1 to 50, each as its ordinary fight
# and its boss fight side by side (five stages to a row), to check at a glance
# that the hero, the monster and the decorations read on every background.
#   bash docs/screenshots/stages.sh [path/to/tapblade]   (default: build/tapblade)
# Writes docs/screenshots/stages.png.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bin="$(realpath "${1:-$here/../../build/tapblade}")"
command -v montage >/dev/null || { echo "stages.sh needs ImageMagick's montage" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
{
  echo "language English"
  for n in $(seq 1 50); do
    # Each stage as a player reaches it: chosen on the hunting panel, then its boss.
    printf 'set stageLv 50\nset bossCoolTime 0\nrestart\n'
    echo "press BugManager.AttandaceCheckPanelOnOff"  # the attendance calendar every start shows
    # The panel opens on the last area (that of stage 50); page back to the stage's.
    back=$(( 4 - (n - 1) / 10 ))
    echo "press PanelOnOffManager.MonsterPanelOnOff"
    for _ in $(seq 1 "$back"); do echo "press DeongeonManager.PreMonsterLvBtn"; done
    echo "press DeongeonManager.SelectMonsterStage:$n"
    echo "press PanelOnOffManager.MonsterPanelOnOff"
    echo "advance 0.5"
    printf 'screenshot %s/%02d-a.png\n' "$work" "$n"
    echo "press DeongeonManager.BossBtn"
    echo "advance 0.5"
    printf 'screenshot %s/%02d-b.png\n' "$work" "$n"
  done
} > "$work/stages.tap"
(cd "$work" && "$bin" script stages.tap --seed 1 >/dev/null)
# Shrunk one by one first: ImageMagick's default limits will not hold a
# hundred full frames at once.
for f in "$work"/[0-9][0-9]-[ab].png; do convert "$f" -resize 216x384 "$f"; done
montage "$work"/[0-9][0-9]-[ab].png -tile 10x -geometry 216x384+3+3 -background '#202028' \
  -strip -define png:compression-level=9 "$here/stages.png"
ls -l "$here/stages.png"
