#!/usr/bin/env bash
# Unpacks the Debian source packages of the game's libraries into the web cache. apt gets its
# own small state there: a deb-src twin of every Debian entry the machine's apt already uses
# (same addresses, same suites), so the machine's own configuration is left as it is.
set -euo pipefail
source "$(dirname "$0")/common.sh"

apt_dir="$WEB_CACHE/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$WEB_SOURCES"
list="$apt_dir/sources.list"
: > "$list.new"
# deb822 files: each stanza that names a Debian archive, as the same stanza of type deb-src.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -e "$f" ] || continue
  awk 'BEGIN { RS = ""; ORS = "\n\n" } /debian\.org/ { gsub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" \
    >> "$apt_dir/debian.sources.new"
done
# One-line files: each "deb" line of a Debian archive, as a "deb-src" line.
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -e "$f" ] || continue
  grep -E '^deb .*debian\.org' "$f" | sed 's/^deb /deb-src /' >> "$list.new" || true
done
mv "$list.new" "$list"
mkdir -p "$apt_dir/sources.list.d"
mv "$apt_dir/debian.sources.new" "$apt_dir/sources.list.d/debian.sources" 2>/dev/null || true

apt_opts=(-o "Dir::Etc::SourceList=$list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::Archives=$apt_dir/archives"
          -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o "APT::Sandbox::User=root")

# Read again when the version list changed since: the versions it names may be newer.
if [ ! -e "$apt_dir/updated" ] || [ "$WEB_VERSIONS_FILE" -nt "$apt_dir/updated" ]; then
  echo "web: reading the Debian source index"
  apt-get "${apt_opts[@]}" update -qq
  touch "$apt_dir/updated"
fi

cd "$WEB_SOURCES"
# A package's marker holds the version unpacked beside it; another version in the list replaces it.
for pkg in "${WEB_SOURCE_PACKAGES[@]}"; do
  version=${WEB_SOURCE_VERSION[$pkg]}
  if [ "$(cat "$pkg.unpacked" 2>/dev/null)" = "$version" ]; then continue; fi
  echo "web: fetching the source of $pkg $version"
  rm -rf "$pkg" "$pkg.unpacked" && mkdir -p "$pkg"
  if ! (cd "$pkg" && apt-get "${apt_opts[@]}" source -qq --download-only "$pkg=$version" >/dev/null \
    && dpkg-source -x --no-check ./*.dsc src >/dev/null); then
    echo "web: Debian has no source of $pkg $version; set the version it has in $WEB_VERSIONS_FILE" >&2
    exit 1
  fi
  echo "$version" > "$pkg.unpacked"
done
