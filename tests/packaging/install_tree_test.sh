#!/usr/bin/env bash
# The install tree, the one the Debian package is made from: installed into an empty folder, it
# holds the game, its tools, assets, menu entry, metainfo, square icons in every hicolor size,
# the manual page (and the tools' names for it), copyright and change log; the installed game
# finds its assets, starts, and names the build's version.
#   install_tree_test.sh CMAKE BUILD_DIR VERSION
set -euo pipefail
cmake="$1" build="$2" version="$3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
tree="$work/usr"
"$cmake" --install "$build" --prefix "$tree" > "$work/install.log"

for file in bin/moonhop bin/moonhop-save bin/moonhop-timeserver \
  share/moonhop/assetbundle/images share/moonhop/i18n/terms.csv share/moonhop/moonhop.png \
  share/applications/moonhop.desktop share/metainfo/org.moonhop.Moonhop.metainfo.xml \
  share/man/man6/moonhop.6.gz share/doc/moonhop/copyright share/doc/moonhop/changelog.gz; do
  [ -s "$tree/$file" ] || fail "the install tree has no $file"
done
for tool in moonhop-save moonhop-timeserver; do
  [ "$(readlink "$tree/share/man/man6/$tool.6.gz")" = moonhop.6.gz ] || fail "$tool.6.gz does not lead to moonhop.6.gz"
done
gzip -t "$tree/share/man/man6/moonhop.6.gz" "$tree/share/doc/moonhop/changelog.gz"

# A PNG's width and height are the two big-endian words after its IHDR tag.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}'; }
for size in 16 24 32 48 64 128 256; do
  icon="$tree/share/icons/hicolor/${size}x${size}/apps/moonhop.png"
  [ -s "$icon" ] || fail "no ${size}x${size} icon"
  [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $(png_size "$icon")"
done

[ "$("$tree/bin/moonhop" --version)" = "moonhop $version" ] || fail "--version says $("$tree/bin/moonhop" --version)"
grep -q "<release version=\"${version%%+*}\"" "$tree/share/metainfo/org.moonhop.Moonhop.metainfo.xml" ||
  fail "the metainfo lists no release ${version%%+*}"
# Started from the tree, with no --assets: the game must find share/moonhop itself.
"$tree/bin/moonhop" --headless --frames 30 --data-dir "$work/data" --screenshot "$work/frame.png" > "$work/run.log" 2>&1 ||
  fail "the installed game failed: $(cat "$work/run.log")"
[ "$(png_size "$work/frame.png")" = 1080x1920 ] || fail "the installed game saved no 1080x1920 frame"
echo "install tree: complete, and the installed game runs"
