#!/usr/bin/env bash
# Rewrites the golden state hashes of tests/app/data/determinism.txt from the built game:
#   scripts/update_determinism.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/release}/bin/moonhop"
golden=tests/app/data/determinism.txt
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
while read -r name _ args; do
  if [[ -z "$name" || "$name" == \#* ]]; then continue; fi
  rm -rf "${scratch:?}"/*  # the data folder and the cloud folder beside it
  # shellcheck disable=SC2086
  "$game" $args --data-dir "$scratch/data" --trace "$scratch/trace.jsonl" < /dev/null > /dev/null
  hash=$(grep '"ev":"hash"' "$scratch/trace.jsonl" | tail -1 | sed 's/.*"value":"\([0-9a-f]*\)".*/\1/')
  echo "$name $hash"
  sed -i "s|^$name [0-9a-f]* |$name $hash |" "$golden"
done < <(cat "$golden")
