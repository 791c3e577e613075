#!/usr/bin/env bash
# The power-up demo run: Level_3 played headless by the bot, which opens the
# power-up window as a player does and uses each of the six power-ups of the
# first-run gift once, and shoots balloons while nothing is threatened. It
# must win with every power-up used once and at least one balloon popped,
# and leave none of the six counts in the store.
#
# usage: tools/powerups-demo.sh PROGRAM
set -euo pipefail

program="${1:?usage: tools/powerups-demo.sh PROGRAM}"
[[ -x "$program" ]] || { echo "powerups-demo: no program at $program" >&2; exit 2; }
command -v python3 >/dev/null || { echo "powerups-demo: python3 is needed (tools/install-deps.sh)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$program" --headless --data-dir "$work/data" --scene Level_3 --autoplay --autoplay-powerups \
  --frames 60000 --report "$work/r.json" > "$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }

python3 - "$work/r.json" "$work/data/settings.db" <<'PY'
import json, sqlite3, sys
report = json.load(open(sys.argv[1]))
faults = []
if not report.get("win"):
    faults.append("the level was not won (zombieDead %s of %s)" % (report.get("zombieDead"), report.get("totalZombies")))
if report.get("powerUpsUsed") != [1] * 6:
    faults.append("powerUpsUsed is %s, not one of each" % report.get("powerUpsUsed"))
if report.get("ballons", 0) < 1:
    faults.append("no balloon was popped")
db = sqlite3.connect(sys.argv[2])
for i in range(6):
    row = db.execute("SELECT ival FROM prefs WHERE key = ?", ("Power_%d_amount" % i,)).fetchone()
    if row is None or row[0] != 0:
        faults.append("Power_%d_amount is %s in the store, not 0" % (i, row and row[0]))
for f in faults:
    print("powerups-demo:", f, file=sys.stderr)
print("powerups-demo: won, used %s, %d balloons" % (report.get("powerUpsUsed"), report.get("ballons", 0)))
sys.exit(1 if faults else 0)
PY
