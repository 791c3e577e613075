#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for SECONDS each (default 20):
#   fuzz/run.sh build/fuzz 20       # CI
#   fuzz/run.sh build/fuzz 1800     # a longer hunt
# First the regression inputs in tests/fuzz/<target>/ run once each; then the
# target explores from seeds made from the shipped assets plus those inputs.
# New corpus entries stay in a scratch folder; a crash leaves its input in
# $FUZZ_ARTIFACTS (default BUILD_DIR/fuzz-artifacts): copy it into tests/fuzz/<target>/
# so it stays a test case. Non-zero when any target finds a crash.
set -euo pipefail
build=${1:?usage: fuzz/run.sh BUILD_DIR [SECONDS]}
seconds=${2:-20}
root=$(cd "$(dirname "$0")/.." && pwd)
artifacts=${FUZZ_ARTIFACTS:-$build/fuzz-artifacts}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$artifacts"

# Seeds: each shipped file as the reader takes it (the tables target reads
# its selector from the first byte; the store target's odd first byte means
# "a whole settings.db").
seed() {  # seed TARGET NAME PREFIX_BYTE FILE
  mkdir -p "$scratch/$1"
  { [ -n "$3" ] && printf "\\x$3"; cat "$4"; } >"$scratch/$1/$2"
}
for f in "$root"/assets/levels/*.json; do seed fuzz_level_layout "$(basename "$f")" "" "$f"; done
seed fuzz_tables levels 00 "$root/assets/levels.json"
seed fuzz_tables powerups 01 "$root/assets/powerups.json"
seed fuzz_tables loadscreens 02 "$root/assets/loadscreens.json"
seed fuzz_tables input 03 "$root/assets/input.json"
for f in "$root"/assets/lang/*.txt; do seed fuzz_tables "lang-$(basename "$f")" 04 "$f"; done
for f in "$root"/tools/menu-drive/*.txt; do
  [ -f "$f" ] && seed fuzz_input_script "$(basename "$f")" "" "$f"
done
mkdir -p "$scratch/fuzz_input_script"
printf '0 key down Escape\n3 touch down 0 960 540\n4 touch up 0\n9 controller add 1 Pad\n' >"$scratch/fuzz_input_script/hand"
python3 - "$scratch/db" <<'PY'
import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
c.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ival INTEGER, fval REAL, sval TEXT)")
c.executemany("INSERT INTO prefs VALUES (?,?,?,?,?)", [
    ("gold", 0, 250, None, None), ("sound", 0, 1, None, None), ("LENGUAGE", 0, 2147483648, None, None),
    ("Level_1", 1, None, 0.5, None), ("name", 2, None, None, "archer"), ("odd", 0, None, None, "12")])
c.commit()
PY
seed fuzz_store_values settings.db 01 "$scratch/db"

status=0
for target in fuzz_level_layout fuzz_tables fuzz_input_script fuzz_store_values; do
  bin="$build/fuzz/$target"
  regressions="$root/tests/fuzz/$target"
  corpus="$scratch/$target"
  mkdir -p "$corpus"
  echo "== $target: ${seconds}s"
  dirs=("$corpus")
  if [ -d "$regressions" ] && [ -n "$(ls -A "$regressions")" ]; then
    "$bin" -runs=0 "$regressions" >"$scratch/$target.log" 2>&1 || { cat "$scratch/$target.log"; status=1; continue; }
    dirs+=("$regressions")  # read as seeds too; new entries go to the first folder only
  fi
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$target-" "${dirs[@]}" \
    >"$scratch/$target.log" 2>&1 || { tail -40 "$scratch/$target.log"; status=1; continue; }
  grep -E "^stat::number_of_executed_units|^Done" "$scratch/$target.log" | tr '\n' ' '
  echo
done
exit $status
