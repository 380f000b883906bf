#!/usr/bin/env bash
# Plays the game in its window under Xvfb as a player would (xdotool clicks on
# the title, the attendance panel, the monster, the upgrades, the panels, the
# advert, the boss; Esc and the exit dialog's cancel; closing the window),
# records the play with --record, then replays the recording headless and
# compares the two stores key by key (`tapblade dump`).
#
#   bash tools/record-window.sh OUT.tap [MINUTES] [DISPLAY]
#
# MINUTES defaults to 5, DISPLAY to :78 (an Xvfb of its own is started there
# and stopped at the end). Needs Xvfb and xdotool (tools/setup.sh). Exits 0
# when the replay ends on the same store, 1 when it does not.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:?usage: tools/record-window.sh OUT.tap [MINUTES] [DISPLAY]}"
minutes="${2:-5}"
display="${3:-:78}"
bin="$PWD/build/tapblade"
work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 1080x1920x24 >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

SDL_AUDIODRIVER=dummy "$bin" --data-dir "$work/played" --record "$out" >"$work/game.log" 2>&1 &
game_pid=$!
win=""
for _ in $(seq 100); do
  win="$(xdotool search --name '^tapblade$' 2>/dev/null | head -1 || true)"
  [ -n "$win" ] && grep -q "first frame shown" "$work/game.log" && break
  sleep 0.1
done
[ -n "$win" ] || { echo "record-window: the window did not open" >&2; cat "$work/game.log" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$win")"  # X, Y, WIDTH, HEIGHT of the window

# A click at a point of the 1080 x 1920 game screen (the pixels `view NAME` prints as at=).
tap() { xdotool mousemove $((X + $1 * WIDTH / 1080)) $((Y + $2 * HEIGHT / 1920)) click 1; }
taps() { for _ in $(seq "$1"); do tap 540 960; sleep 0.12; done; }  # the monster, N times
key() { xdotool windowfocus "$win" 2>/dev/null || true; xdotool key "$1"; }

sleep 1
tap 540 960   # the title: touch to start
sleep 2.5
tap 540 580   # the attendance panel: today's reward
sleep 1
tap 980 320   # and close it
sleep 1
end=$((SECONDS + minutes * 60 - 20))
round=0
while [ $SECONDS -lt $end ]; do
  round=$((round + 1))
  taps 40
  tap 270 1680; sleep 0.8              # the upgrade panel
  for _ in 1 2 3; do tap 885 438; sleep 0.3; done   # attack
  tap 885 623; sleep 0.3               # critical power
  tap 885 836; sleep 0.3               # critical chance
  tap 980 231; sleep 0.8               # close
  taps 40
  tap 810 1680; sleep 1.5; tap 980 231; sleep 0.8   # the draws panel, looked at and closed
  tap 1008 330; sleep 1                # the advert panel
  tap 815 534; sleep 6.5               # the diamond advert, watched to its end
  tap 540 1105; sleep 0.8              # its reward's OK
  tap 980 231; sleep 0.8               # close the panel
  tap 450 1680; sleep 1.2; tap 980 231; sleep 0.8   # the items panel
  tap 1008 745; sleep 1.2; tap 980 231; sleep 0.8   # the achievements
  tap 996 1455; sleep 1                # the boss
  taps 120
  sleep 2
  tap 540 1030; sleep 1.5              # the fight's result, confirmed
  key Escape; sleep 1                  # back: the exit dialog
  tap 350 1110; sleep 1                # its cancel
  [ $SECONDS -lt $end ] || break
done
taps 30
sleep 2
kill -TERM "$game_pid"                 # SDL hands the signal to the game as the window's close
wait "$game_pid" || true
game_pid=""
frames="$(grep -c '^pointer down' "$out" || true)"
echo "record-window: $round rounds, $frames presses, $(grep '^at ' "$out" | tail -1 | cut -d' ' -f2) frames, in $out"

"$bin" --data-dir "$work/played" dump >"$work/played.json"
"$bin" --data-dir "$work/replayed" script "$out" >"$work/replay.out" 2>"$work/replay.err" || {
  echo "record-window: the replay failed" >&2
  grep -v '^20[0-9][0-9]-' "$work/replay.err" >&2 || true
}
"$bin" --data-dir "$work/replayed" dump >"$work/replayed.json"
if diff "$work/played.json" "$work/replayed.json"; then
  echo "record-window: the replay ends on the same store ($(grep -c '"kind"' "$work/played.json") keys)"
else
  echo "record-window: the replay's store differs (above)" >&2
  exit 1
fi
