#!/usr/bin/env bash
# The manual page names every flag the game's and the time server's --help list, and the game
# takes every flag the page names, so the page cannot drift from the binary.
#   manual_test.sh BIN_DIR MANUAL
set -euo pipefail
bin="$1" manual="$2"
flags_of() { grep -oE -- '--[a-z][a-z-]*' | sort -u; }
page=$(sed 's/\\-/-/g' "$manual" | flags_of)
status=0
for program in moonhop moonhop-timeserver; do
  missing=$(comm -23 <("$bin/$program" --help | flags_of) <(echo "$page"))
  if [ -n "$missing" ]; then
    echo "FAIL: $program --help lists flags the manual page does not name:" $missing >&2
    status=1
  fi
done
# --help itself is the one flag no list names.
unknown=$(comm -13 <({ "$bin/moonhop" --help; "$bin/moonhop-timeserver" --help; echo --help; } | flags_of) <(echo "$page"))
if [ -n "$unknown" ]; then
  echo "FAIL: the manual page names flags no --help lists:" $unknown >&2
  status=1
fi
[ "$status" -eq 0 ] && echo "manual page: every flag named"
exit "$status"
