#!/usr/bin/env bash
# CHANGELOG.md's newest release is the project's version, and it turns into a Debian change log
# and a metainfo release list; a malformed change log fails with its line named.
#   release_notes_test.sh PYTHON SOURCE_DIR PROJECT_VERSION
set -euo pipefail
python="$1" source="$2" version="$3"
notes="$source/tools/release_notes/release_notes.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

newest=$(grep -m1 '^## ' "$source/CHANGELOG.md" | sed 's/^## \([^ ]*\) .*/\1/')
[ "$newest" = "$version" ] || fail "CHANGELOG.md's newest release is $newest, the project's version $version"

"$python" "$notes" debian "$source/CHANGELOG.md" "A Maintainer <a@example.org>" "$work/changelog"
head -1 "$work/changelog" | grep -qx "moonhop ($version) unstable; urgency=medium" ||
  fail "the Debian change log opens with: $(head -1 "$work/changelog")"
grep -qE '^ -- A Maintainer <a@example.org>  [A-Z][a-z]{2}, [0-9]{2} [A-Z][a-z]{2} [0-9]{4} 12:00:00 \+0000$' \
  "$work/changelog" || fail "no Debian trailer line with an RFC 2822 date"
if awk 'length > 80' "$work/changelog" | grep -q .; then fail "a Debian change log line longer than 80"; fi

printf '<releases>\n@RELEASES@\n</releases>\n' > "$work/template"
"$python" "$notes" metainfo "$source/CHANGELOG.md" "$work/template" "$work/metainfo"
grep -q "<release version=\"$version\" date=\"[0-9-]*\">" "$work/metainfo" || fail "no metainfo release $version"

# Malformed change logs: each must fail, naming the line at fault.
check_refused() {
  local name="$1" expected="$2"
  if "$python" "$notes" debian "$work/$name" "A <a@example.org>" "$work/out" 2> "$work/err"; then
    fail "$name was accepted"
  fi
  grep -qF -- "$expected" "$work/err" || fail "$name: expected \"$expected\", got: $(cat "$work/err")"
}
printf '# Changelog\n\n## 1.0 (2026-02-30)\n\n- x\n' > "$work/bad_date.md"
check_refused bad_date.md "bad_date.md:3: no such date 2026-02-30"
printf '# Changelog\n\n## 1.0 (2026-01-01)\n\nsome prose\n' > "$work/prose.md"
check_refused prose.md "prose.md:5:"
printf '# Changelog\n\n## 1.0 (2026-01-01)\n\n## 0.9 (2025-01-01)\n\n- x\n' > "$work/empty_release.md"
check_refused empty_release.md "release 1.0 lists no change"
printf '# Changelog\n' > "$work/no_release.md"
check_refused no_release.md "no release"
echo "release notes: ok"
