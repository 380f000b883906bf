#!/usr/bin/env bash
# The kill soak: the game plays headless (the console, fed commands) with auto
# touch, buy-max and boss fights on one data directory and is killed with
# SIGKILL at a random moment, ROUNDS times (default 100). Before each round the
# gold is refilled and the gold upgrade lines put back to level 1: on odd
# rounds to 1e300, so the round's first buy-max buys tens of thousands of
# levels in one frame and many kills land inside it; on even rounds to 1e9,
# where every kill's gold shows in the stored amount. After each kill the store must pass integrity_check and its
# records must be consistent (tests/soak/StoreCheck.cpp). Prints a line per
# round and "soak: N/ROUNDS consistent"; exits 1 on the first bad store.
#
#   bash tools/soak.sh [ROUNDS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-100}"
RANDOM="${2:-$$}"
bash tools/build.sh >/dev/null
game="$PWD/build/tapblade"
check="$PWD/build/tapblade_storecheck"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

work="$(mktemp -d "${TMPDIR:-/tmp}/tapblade-soak-XXXXXX")"
trap 'rm -rf "$work"' EXIT
dir="$work/data"

# A first start makes the store.
printf 'get gold\n' | "$game" script - --data-dir "$dir" >/dev/null

# What the player does: the panel and auto touch, then buy-max on both gold
# lines, play, and now and then a boss. The "get" lines mark progress in the
# output: start-up done, buy-max done.
commands() {
  echo "set adsAutoTouchRemainTime 1000000"  # advert time offers auto touch
  echo "frames 1"
  echo "press BugManager.AttandaceCheckPanelOnOff"  # a new day's attendance panel covers the battle
  echo "get version"
  echo "press ClickScreen.AutoTouchOnOff"
  echo "press PanelOnOffManager.UpgradePanelOnOff"
  echo "press UpgradeManager.PurchaseMaxAttackUpgrade"
  echo "press UpgradeManager.PurchaseMaxCriticalPowerUpgrade"
  echo "get attackLv"
  for ((i = 0; ; i++)); do
    echo "advance 0.5"
    echo "press UpgradeManager.PurchaseMaxAttackUpgrade"
    echo "press UpgradeManager.PurchaseMaxCriticalPowerUpgrade"
    echo "press UpgradeManager.PurchaseCriticalProbabilityUpgrade"
    if ((i % 8 == 7)); then
      echo "press PanelOnOffManager.UpgradePanelOnOff"
      echo "press DeongeonManager.BossBtn"
      echo "advance 2"
      echo "press UIManager.BossSuccessBtn"
      echo "press DeongeonManager.NextMonsterLvBtn"
      echo "press PanelOnOffManager.UpgradePanelOnOff"
    fi
  done
}

ok=0 inside=0 before=0 after=0
for ((round = 1; round <= rounds; round++)); do
  refill=1e300
  ((round % 2 == 0)) && refill=1e9
  read -r status gold kills < <("$check" "$dir" --refill "$refill") || true
  if [ "$status" != "ok" ]; then
    echo "soak: round $round: cannot refill: $status $gold $kills" >&2
    exit 1
  fi
  out="$work/out.txt"
  : >"$out"
  # Kill between 50 ms and 1 s into an odd round (start-up, then mostly the
  # long buy-max), between 50 ms and 3 s into an even one (mostly play).
  delay_ms=$((50 + RANDOM % (round % 2 ? 950 : 2950)))
  commands 2>/dev/null | stdbuf -oL "$game" console --data-dir "$dir" --seed "$round" >"$out" 2>/dev/null &
  pid=$!  # stdbuf runs the game in its own process: this is the game
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # Where the kill landed: the first "get" answers once start-up is done, the second once buy-max is.
  answers="$(grep -cE '^(> )+[0-9]' "$out" || true)"
  if ((answers == 0)); then phase="start-up"; before=$((before + 1))
  elif ((answers == 1)); then phase="inside buy-max"; inside=$((inside + 1))
  else phase="play"; after=$((after + 1)); fi
  result="$("$check" "$dir" "$gold" "$kills")" || {
    echo "soak: round $round (killed after ${delay_ms} ms, $phase): $result"
    echo "soak: $ok/$rounds consistent"
    exit 1
  }
  # A long round that got to play has spent its refill: otherwise the driver never reached buy-max.
  if [ "$phase" = play ] && [ "$refill" = 1e300 ] && [ "$(echo "$result" | cut -d' ' -f2)" = "1E+300" ]; then
    echo "soak: round $round reached play without buying: the commands no longer reach the game" >&2
    exit 1
  fi
  ok=$((ok + 1))
  echo "soak: round $round killed after ${delay_ms} ms ($phase): $result"
done
echo "soak: kills during start-up $before, inside buy-max $inside, during play $after"
echo "soak: $ok/$rounds consistent"
