#!/usr/bin/env bash
# Prints one line per rendered clip: length, peak level, RMS level and sox's rough frequency (the
# dominant pitch, roughly), to balance clips and check that the variants of a kind differ.
# Usage: measure.sh [FOLDER]   (default: the release build's sound folder)
set -euo pipefail
folder=${1:-$(dirname "$0")/../../build/release/bin/sound}
printf '%-20s %8s %8s %8s %9s\n' clip seconds "peak dB" "RMS dB" "rough Hz"
for clip in "$folder"/*.wav; do
  stats=$(sox "$clip" -n stats 2>&1)
  stat=$(sox "$clip" -n stat 2>&1)
  printf '%-20s %8.3f %8.2f %8.2f %9s\n' "$(basename "$clip" .wav)" \
    "$(awk '/^Length s/ { print $3 }' <<<"$stats")" \
    "$(awk '/^Pk lev dB/ { print $4 }' <<<"$stats")" \
    "$(awk '/^RMS lev dB/ { print $4 }' <<<"$stats")" \
    "$(awk '/^Rough/ { print $3 }' <<<"$stat")"
done
