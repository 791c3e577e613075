#!/usr/bin/env bash
# The look of the game in one folder: Level_1, Level_9 and Level_18 at the
# start, mid-fight and at the win, and Level_9's main door breaking, each at
# 1280x720 and 2400x1080, with the bot playing.
#
# A headless run of each level first finds the frames of the door's fall and of
# the end; the windowed runs (fixed step, same seed) then stop just after them.
#
# usage: tools/screenshot-set.sh [BUILD_DIR] [OUT_DIR] [en|es]
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/release}"
out="${2:-$here/build/screenshots}"
lang="${3:-en}"
program="$build/wallbow"
[[ -x "$program" ]] || { echo "screenshots: no program at $program (build first)" >&2; exit 2; }
mkdir -p "$out"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

field() {  # field REPORT NAME
  python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))[sys.argv[2]])' "$1" "$2"
}

shoot() {  # shoot LEVEL FRAMES SIZE NAME [extra flags]
  local level="$1" frames="$2" size="$3" name="$4"
  shift 4
  rm -rf "$scratch/data" && mkdir -p "$scratch/data"
  xvfb-run -a -s "-screen 0 2560x1440x24" "$program" --data-dir "$scratch/data" --scene "$level" \
    --lang "$lang" --fixed-step --autoplay --frames "$frames" --draw-from $((frames - 30)) --size "$size" "$@" \
    --screenshot "$out/$name-$size.png" >"$scratch/run.log" 2>&1 ||
    { echo "screenshots: $name at $size failed; see below" >&2; tail -20 "$scratch/run.log" >&2; exit 1; }
  echo "$out/$name-$size.png"
}

probe() {  # probe LEVEL SIZE [flags]: the headless run's report
  local level="$1" size="$2"
  shift 2
  rm -rf "$scratch/data" && mkdir -p "$scratch/data"
  "$program" --headless --data-dir "$scratch/data" --scene "$level" --lang "$lang" --size "$size" --autoplay "$@" \
    --frames 40000 --report "$scratch/report.json" >/dev/null 2>&1
}

for level in Level_1 Level_9 Level_18; do
  for size in 1280x720 2400x1080; do
    probe "$level" "$size"
    ended="$(field "$scratch/report.json" levelEndedAtFrame)"
    [[ "$ended" -gt 0 ]] || { echo "screenshots: $level did not end in 40000 frames" >&2; exit 1; }
    shoot "$level" 300 "$size" "$level-start"
    shoot "$level" $((ended / 2)) "$size" "$level-mid"
    shoot "$level" $((ended + 900)) "$size" "$level-end"
  done
done

# The bot spares the door-only zombies, so the main door falls.
for size in 1280x720 2400x1080; do
  probe Level_9 "$size" --autoplay-spare-door
  door="$(field "$scratch/report.json" mainDoorFellAtFrame)"
  [[ "$door" -gt 0 ]] || { echo "screenshots: Level_9's door stood" >&2; exit 1; }
  shoot Level_9 $((door + 20)) "$size" "Level_9-door" --autoplay-spare-door
done
