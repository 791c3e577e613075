#!/bin/bash
# Measures the frame-rate cap of the real program in a window under Xvfb:
# 300 frames with vsync off at each cap, in a window small enough (160x90 by
# default) that the software renderer is not what limits the rate. Prints
# the rate the pacer held, as the program logs it, and how far that is from
# the cap. A look by hand, not a CI step (the rate depends on the machine).
#   tools/frame-cap.sh [SCENE] [WxH] [WALLBOW_BINARY]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scene=${1:-MainMenu}
size=${2:-160x90}
bin=${3:-$here/../build/release/wallbow}
[ -x "$bin" ] || { echo "no program at $bin" >&2; exit 1; }
for cap in 30 60 120; do
  data=$(mktemp -d)
  xvfb-run -a -s "-screen 0 640x480x24" "$bin" --data-dir "$data" --scene "$scene" --size "$size" \
    --no-vsync --msaa 0 --max-fps "$cap" --frames 301 --log info >/dev/null 2>&1 || echo "cap $cap: wallbow exited with $?" >&2
  line=$(grep -o 'frame cap [0-9]*: [0-9]* frames paced at [0-9.]* frames per second' "$data/wallbow.log" | tail -1)
  fps=$(sed 's/.* at \([0-9.]*\) frames.*/\1/' <<<"$line")
  awk -v c="$cap" -v f="$fps" -v s="$scene" -v z="$size" \
    'BEGIN { printf "%s %s cap %3d: %7.2f fps, %+.2f %%\n", s, z, c, f, 100 * (f - c) / c }'
  rm -rf "$data"
done
