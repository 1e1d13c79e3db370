#!/usr/bin/env bash
# The soak: the built-in player through many stages for several seeds, with the memory in use
# at two stages of each. Usage: scripts/soak.sh [STAGES [SEEDS [MEASURE_FROM]]] (500 10 100).
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET=${PRESET:-release}
JOBS=${JOBS:-4} make build > /dev/null
exec "build/$PRESET/bin/soak" "$@"
