#!/usr/bin/env bash
# Kill test of the saved profile: plays Level_1 headless with the bot on a
# scratch data folder and kills the game at random moments while it saves
# (SIGKILL: no clean quit), then checks that the store is whole (SQLite's
# integrity check) and that no progress saved before is gone (gold, stars,
# best score, the gift and its power-ups). Then the same with SIGTERM, SIGHUP
# and SIGINT, which must save and quit with status 0, and first launches
# killed in their first moments, which keep the gift whole or not at all.
#
# usage: tools/kill-test.sh PROGRAM [KILLS] [SEED]
#   KILLS  SIGKILL rounds during a level and during first launches (default 20)
#   SEED   for the random moments (default: from the clock; printed)
set -euo pipefail

program="${1:?usage: tools/kill-test.sh PROGRAM [KILLS] [SEED]}"
kills="${2:-20}"
seed="${3:-$(date +%s)}"
[[ -x "$program" ]] || { echo "kill-test: no program at $program" >&2; exit 2; }
command -v python3 >/dev/null || { echo "kill-test: python3 is needed (tools/install-deps.sh)" >&2; exit 2; }
RANDOM=$seed
echo "kill-test: $kills kills, seed $seed"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
data="$work/data"
failures=0

# Prints "gold stars maxscore gift amounts..." of the store, or fails when the
# store is not whole. Opened for writing, as the next launch would: a journal
# left by the kill is rolled back or replayed first.
progress() {
  python3 - "$1/settings.db" <<'EOF'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
check = db.execute("PRAGMA integrity_check").fetchone()[0]
if check != "ok":
    sys.exit("integrity check: " + check)
if not db.execute("SELECT count(*) FROM sqlite_master WHERE name = 'prefs'").fetchone()[0]:
    print(0, 0, 0, 0, 0, 0, 0, 0, 0, 0)  # killed before its first write: a new, empty store
    sys.exit(0)
def value(key):
    row = db.execute("SELECT ival FROM prefs WHERE key = ?", (key,)).fetchone()
    return row[0] if row and row[0] is not None else 0
def present(key):
    return db.execute("SELECT count(*) FROM prefs WHERE key = ?", (key,)).fetchone()[0]
amounts = [value("Power_%d_amount" % i) for i in range(6)]
print(value("gold"), value("Level_0_stars"), value("Level_0_maxscore"), present("REGALO"), *amounts)
EOF
}

fail() {
  echo "kill-test: FAIL: $*" >&2
  failures=$((failures + 1))
}

# True when every field of $2 is at least the one of $1 (progress only grows
# while the bot plays: no purchases).
kept() {
  local -a before=($1) after=($2)
  for i in "${!before[@]}"; do
    ((after[i] >= before[i])) || return 1
  done
}

gift_whole() {
  local -a p=($1)
  if ((p[3] == 0)); then
    ((p[4] + p[5] + p[6] + p[7] + p[8] + p[9] == 0))
  else
    ((p[4] >= 1 && p[5] >= 1 && p[6] >= 1 && p[7] >= 1 && p[8] >= 1 && p[9] >= 1))
  fi
}

play() {  # the level with the bot, until stopped; its process id in $pid
  "$program" --headless --scene Level_1 --autoplay --frames 100000000 --data-dir "$data" \
    >/dev/null 2>>"$work/game.err" &
  pid=$!
}

# --- 1. a store with progress: one whole won level --------------------------
"$program" --headless --scene Level_1 --autoplay --frames 40000 --data-dir "$data" >/dev/null 2>>"$work/game.err"
saved="$(progress "$data")" || { fail "the first win left no whole store"; exit 1; }
read -r gold stars best gift _ <<<"$saved"
((gold > 0 && stars > 0 && best > 0 && gift == 1)) || { fail "the first win saved '$saved'"; exit 1; }
first="$saved"
echo "kill-test: after one win: gold stars best gift amounts = $saved"

# --- 2. SIGKILL at random moments of a level ---------------------------------
lost=0
for ((round = 1; round <= kills; ++round)); do
  play
  sleep "$(printf '0.%03d' $((RANDOM % 1000)))"
  sleep "$((RANDOM % 2))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if ! now="$(progress "$data")"; then
    fail "round $round: store not whole"
    continue
  fi
  if ! kept "$saved" "$now"; then
    fail "round $round: progress lost: before '$saved', after '$now'"
    lost=$((lost + 1))
  fi
  saved="$now"
done
echo "kill-test: $kills SIGKILLs during play: $lost lost progress; now $saved"
[[ "$saved" != "$first" ]] || echo "kill-test: note: no kill came after a save of new progress"

# --- 3. SIGTERM, SIGHUP, SIGINT: save and quit cleanly ------------------------
# Job control on: a background job of a script otherwise starts with SIGINT ignored.
set -m
signalled=0
for sig in TERM HUP INT; do
  play
  sleep "$(printf '0.%03d' $((300 + RANDOM % 700)))"
  kill "-$sig" "$pid"
  status=0
  wait "$pid" || status=$?
  ((status == 0)) || fail "SIG$sig: exit status $status"
  now="$(progress "$data")" || { fail "SIG$sig: store not whole"; continue; }
  kept "$saved" "$now" || fail "SIG$sig: progress lost: before '$saved', after '$now'"
  quits=$(grep -c "saving and quitting" "$work/game.err" || true)
  ((quits == ++signalled)) || fail "SIG$sig: no quit on the signal in the log"
  saved="$now"
done
set +m
echo "kill-test: SIGTERM, SIGHUP, SIGINT: saved and quit; now $saved"

# --- 4. first launches killed at once: the gift whole or not at all -----------
torn=0
for ((round = 1; round <= kills; ++round)); do
  rm -rf "$data"
  play
  sleep "$(printf '0.%03d' $((RANDOM % 300)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [[ -f "$data/settings.db" ]] || continue
  now="$(progress "$data")" || { fail "first launch $round: store not whole"; continue; }
  gift_whole "$now" || { fail "first launch $round: gift torn: '$now'"; torn=$((torn + 1)); }
done
echo "kill-test: $kills first launches killed: $torn lost the gift"

if ((failures > 0)); then
  echo "kill-test: $failures failures (seed $seed); the game's log:" >&2
  tail -n 20 "$work/game.err" >&2
  exit 1
fi
echo "kill-test: passed"
