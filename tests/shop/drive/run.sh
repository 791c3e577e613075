#!/bin/bash
# Visits the menu's shop and the level's start shop under Xvfb by keyboard,
# controller, touch and mouse, in English and Spanish, and collects the
# screenshots: OUT/<script>-<lang>/<NAME>.png. A manual look, not a CI step.
#   tests/shop/drive/run.sh OUT [WALLBOW_BINARY]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:?usage: run.sh OUT [WALLBOW_BINARY]}
bin=${2:-$here/../../../build/release/wallbow}
[ -x "$bin" ] || { echo "no program at $bin" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)

drive() {  # script lang [extra args...]
  local name=$1 lang=$2 script=$here/$1.txt dest=$out/$1-$2 data last names
  shift 2
  data=$(mktemp -d)
  mkdir -p "$dest"
  last=$(grep -E '^[0-9]+ ' "$script" | tail -1 | cut -d' ' -f1)
  mapfile -t names < <(grep -E '^[0-9]+ key down F12 *#' "$script" | sed 's/.*# *//')
  xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --fixed-step --frames $((last + 10)) \
    --input-script "$script" --data-dir "$data" --lang "$lang" "$@" >"$dest/run.log" 2>&1 ||
    echo "$name $lang: wallbow exited with $?" >&2
  local i=0 f
  while read -r f; do
    mv "$f" "$dest/${names[$i]:-extra_$i}.png"
    i=$((i + 1))
  done < <(ls "$data"/screenshots/*.png 2>/dev/null | awk -F- '{print $NF"\t"$0}' | sort -n | cut -f2)
  rm -rf "$data"
  echo "$name $lang: $i screenshots for ${#names[@]} marks in $dest"
}

for lang in en es; do
  for s in keyboard controller touch mouse; do drive $s $lang & done
  drive level $lang --scene Level_2 &
  drive powerups $lang --scene Level_1 &
  wait
done
