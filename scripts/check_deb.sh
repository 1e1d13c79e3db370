#!/usr/bin/env bash
# Checks the Debian package in a folder the way a distribution would: lintian on the package
# (an error fails; warnings and notes are shown), and the menu entry and the metainfo it
# installs through their validators.
#   scripts/check_deb.sh FOLDER   (the folder `make deb` writes moonhop_VERSION_ARCH.deb to)
set -euo pipefail
folder="${1:?usage: check_deb.sh FOLDER}"
shopt -s nullglob
debs=("$folder"/moonhop_*.deb)
if [ ${#debs[@]} -ne 1 ]; then
  echo "check_deb: expected one moonhop_*.deb in $folder, found ${#debs[@]}" >&2
  exit 1
fi
deb="${debs[0]}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work"

echo "== $deb"
dpkg-deb --field "$deb" Package Version Architecture Depends Installed-Size
echo "== lintian"
# Root may run lintian only when it says it means to; it reads the package and runs nothing.
lintian --allow-root --fail-on error --info "$deb"
echo "== desktop-file-validate"
desktop-file-validate "$work/usr/share/applications/moonhop.desktop"
echo "== appstreamcli validate"
appstreamcli validate --no-net "$work"/usr/share/metainfo/*.metainfo.xml
echo "check_deb: $deb is clean"
