#!/usr/bin/env bash
# Checks the names in the game's and the engine's sources (and the headers they include) with
# clang-tidy's naming check as .clang-tidy configures it; fails on the first misnamed identifier.
# The compiler's own warnings are silenced (-w): they are the build's to report, under -Werror in CI.
#   scripts/check_naming.sh BUILD_DIR   (a configured build folder: its compile_commands.json)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?usage: check_naming.sh BUILD_DIR}"
layers='engine|platform|game|playfield|progression|services|frontend|app'

mapfile -t sources < <(cd "$root" && find engine platform game playfield progression services frontend app \
  -name '*.cpp' | sort | sed "s|^|$root/|")
out=$(run-clang-tidy -p "$build" -j "${JOBS:-4}" -quiet -extra-arg=-w -header-filter="^$root/($layers)/" "${sources[@]}" 2>&1) || {
  echo "$out" | sed 's/\x1b\[[0-9;]*m//g' | grep -E 'error:|warning:' | sort -u
  echo "names that break .clang-tidy's rules (see its header)"
  exit 1
}
