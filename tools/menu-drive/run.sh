#!/bin/bash
# Drives the menu loop under Xvfb by keyboard, controller and touch, in English
# and Spanish, and collects the screenshots: OUT/<script>-<lang>/<NAME>.png.
# Each input first plays a first launch into the tutorial (first-<input>.txt),
# the tutorial bot then finishes it in the same data folder, and the return
# launch walks the menus and a level (<input>.txt). A manual look, not a CI
# step (the first launches are replayed by the tutorial tests).
#   tools/menu-drive/run.sh OUT [WALLBOW_BINARY]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:?usage: run.sh OUT [WALLBOW_BINARY]}
bin=${2:-$here/../../build/release/wallbow}
[ -x "$bin" ] || { echo "no program at $bin" >&2; exit 1; }
mkdir -p "$out"
out=$(cd "$out" && pwd)

drive() {  # script lang data
  local script=$here/$1.txt lang=$2 dest=$out/$1-$2 data=$3
  mkdir -p "$dest"
  rm -rf "$data/screenshots"
  # Screenshots are the "key down F12 # NAME" lines; the run stops just after the last.
  local last names
  last=$(grep -E '^[0-9]+ ' "$script" | tail -1 | cut -d' ' -f1)
  mapfile -t names < <(grep -E '^[0-9]+ key down F12 *#' "$script" | sed 's/.*# *//')
  xvfb-run -a -s "-screen 0 1280x720x24" "$bin" --fixed-step --frames $((last + 10)) \
    --input-script "$script" --data-dir "$data" --lang "$lang" --screenshot "$dest/zz_last.png" \
    >"$dest/run.log" 2>&1 || echo "$1 $lang: wallbow exited with $?" >&2
  # The shot files end in their frame number: sort by it and give each its name.
  local i=0 f
  while read -r f; do
    mv "$f" "$dest/${names[$i]:-extra_$i}.png"
    i=$((i + 1))
  done < <(ls "$data"/screenshots/*.png 2>/dev/null | awk -F- '{print $NF"\t"$0}' | sort -n | cut -f2)
  [ "$i" -eq "${#names[@]}" ] || echo "$1 $lang: $i screenshots for ${#names[@]} marks" >&2
  cp "$data/wallbow.log" "$dest/" 2>/dev/null || true
  echo "$1 $lang: $i screenshots in $dest"
}

journey() {  # input lang
  local data
  data=$(mktemp -d)
  drive "first-$1" "$2" "$data"
  "$bin" --headless --data-dir "$data" --lang "$2" --scene Level_Tutorial --autoplay --frames 8000 >/dev/null 2>&1 ||
    echo "$1 $2: the tutorial bot exited with $?" >&2
  drive "$1" "$2" "$data"
  rm -rf "$data"
}

for lang in en es; do
  for s in keyboard controller touch; do journey $s $lang & done
  wait
done
