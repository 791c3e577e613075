#!/usr/bin/env bash
# Builds the game in release and starts it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
./tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target wallbow

args=("$@")
headless=0
for a in "$@"; do [ "$a" = "--headless" ] && headless=1; done
if [ "$headless" = 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: running headless instead (add --frames N and --report FILE to see what it did)."
  args=(--headless "${args[@]}")
fi
exec ./build/release/wallbow "${args[@]}"
