#!/usr/bin/env bash
# Runs clang-tidy as .clang-tidy configures it (the naming rules and a small set of bug-finding
# checks) over the game's and the engine's sources and the headers they include; fails on any
# finding. The compiler's own warnings are silenced (-w): they are the build's to report, under
# -Werror in CI.
#   scripts/check_tidy.sh BUILD_DIR   (a configured build folder: its compile_commands.json)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?usage: check_tidy.sh BUILD_DIR}"
folders=(engine vocabulary platform game playfield progression services frontend app)
layers=$(IFS='|'; echo "${folders[*]}")

mapfile -t sources < <(cd "$root" && find "${folders[@]}" -name '*.cpp' | sort | sed "s|^|$root/|")
# A library reaches its headers through its include view in the build folder, so a header is
# matched there as well as in the source tree.
headers="^($root/|.*/include_views/[^/]+/)($layers)/"
out=$(run-clang-tidy -p "$build" -j "${JOBS:-4}" -quiet -extra-arg=-w -header-filter="$headers" "${sources[@]}" 2>&1) || {
  echo "$out" | sed 's/\x1b\[[0-9;]*m//g' | grep -E 'error:|warning:' | sed 's|/include_views/[^/]*/|/|' | sort -u
  echo "findings of .clang-tidy's checks (see its header)"
  exit 1
}
