#!/usr/bin/env bash
# Starts the game in a window; with no display, the built-in player plays headless, its summary
# is printed and frames of its run are saved to look at (the lobby, a climb, the flight into the
# moon).
set -euo pipefail
game="$1"
shots="$2"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game"
fi
echo "No display found: the built-in player plays Moonhop headless, and frames are saved to $shots"
exec bash "$(dirname "$0")/screenshots.sh" "$game" "$shots" run
