#!/usr/bin/env bash
# Starts the game in a window; with no display, the built-in player plays headless and frames
# of its run are saved to look at (the lobby, a climb, the flight into the moon).
set -euo pipefail
game="$1"
shots="$2"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game"
fi
echo "No display found: running Moonhop headless and saving frames to $shots"
mkdir -p "$shots"
data=$(mktemp -d)
for frames in 120 600 960; do
  rm -rf "$data" && mkdir -p "$data"
  "$game" --headless --autoplay --seed 1 --data-dir "$data" --frames "$frames" --screenshot "$shots/frame_$frames.png" > /dev/null
  echo "  saved $shots/frame_$frames.png"
done
rm -rf "$data"
