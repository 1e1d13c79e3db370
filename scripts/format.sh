#!/usr/bin/env bash
# Reformats every C++ source of the repository with the root's .clang-format.
#   scripts/format.sh          rewrite the files in place
#   scripts/format.sh --check  change nothing; list the files that differ and fail if any does
set -euo pipefail
cd "$(dirname "$0")/.."

if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||')
fi

if [ "${1:-}" = "--check" ]; then
  misformatted=$(printf '%s\n' "${files[@]}" | xargs -r -P "${JOBS:-4}" -I{} \
    sh -c '[ ! -f "$1" ] || clang-format --dry-run -Werror "$1" > /dev/null 2>&1 || echo "$1"' sh {} | sort)
  if [ -n "$misformatted" ]; then
    echo "$misformatted" | sed 's/^/misformatted: /'
    echo "scripts/format.sh reformats them"
    exit 1
  fi
  exit 0
fi

printf '%s\n' "${files[@]}" | xargs -r -P "${JOBS:-4}" -n 20 clang-format -i
