#!/usr/bin/env bash
# make web: the game as an installable web page in build/web/bin (index.html, also as moonhop.html, moonhop.js, .wasm and
# .data, the manifest, icons and service worker, and a gzipped twin of each large file), from the
# libraries of the web cache and the packed assets of the desktop build in $1. With nothing
# changed it copies, links and compresses nothing again.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/web/common.sh
desktop_bin=${1:-build/release/bin}
bash scripts/bootstrap.sh web
bash scripts/web/build_libs.sh

# Only what the game reads at run time goes into the page's package. The copy is made again only
# when its content changed; the stamp it leaves is what the link depends on, so a changed asset
# repacks the .data and an unchanged one leaves the link alone.
assets=build/web-assets
folders=(assetbundle fonts i18n sound)
fingerprint=$(cd "$desktop_bin" && find "${folders[@]}" tuning.json -type f -print0 | sort -z | xargs -0 sha1sum | sha1sum)
if [ "$(cat "$assets.stamp" 2>/dev/null)" != "$fingerprint" ]; then
  rm -rf "$assets" && mkdir -p "$assets"
  for folder in "${folders[@]}"; do cp -r "$desktop_bin/$folder" "$assets/"; done
  cp "$desktop_bin/tuning.json" "$assets/"
  echo "$fingerprint" > "$assets.stamp"
fi

emcmake cmake --preset web -DMOONHOP_WEB_PREFIX="$WEB_PREFIX" -DMOONHOP_WEB_ASSETS="$PWD/$assets" \
  -DMOONHOP_WEB_ASSETS_STAMP="$PWD/$assets.stamp" \
  -DMOONHOP_WERROR="$([ -n "${CI:-}" ] && echo ON || echo OFF)" > /dev/null
cmake --build --preset web -j "${JOBS:-$(nproc)}" --target moonhop

out=build/web/bin
# Writes $2 from stdin unless it already holds exactly that, so an unchanged file keeps its time.
write_if_changed() {
  local new
  new=$(mktemp)
  cat > "$new"
  if cmp -s "$new" "$2"; then rm -f "$new"; else mv "$new" "$2" && chmod 644 "$2" && echo "web: wrote $1"; fi
}

# Content hashes go into the addresses the page asks for (?v=), so caches never serve a stale file.
files_json=$(cd "$out" && for f in moonhop.js moonhop.wasm moonhop.data; do
  printf '"%s":{"v":"%s","size":%d}\n' "$f" "$(sha1sum "$f" | cut -c1-12)" "$(stat -c %s "$f")"
done | paste -sd, | sed 's/^/{/; s/$/}/')
# The link writes moonhop.html with the list left to fill; it is kept aside, and both addresses
# get the filled page.
template=build/web/page-template.html
if grep -q __MOONHOP_FILES__ "$out/moonhop.html"; then cp "$out/moonhop.html" "$template"; fi
page=$(sed "s|__MOONHOP_FILES__|$files_json|" "$template")
[ "$page" != "$(cat "$template")" ] || { echo "web: the page has no __MOONHOP_FILES__ to fill" >&2; exit 1; }
printf '%s\n' "$page" | write_if_changed index.html "$out/index.html"
printf '%s\n' "$page" | write_if_changed moonhop.html "$out/moonhop.html"
precache=$(printf '%s' "$files_json" | python3 -c 'import json, sys
files = json.load(sys.stdin)
names = ["./", "index.html", "manifest.webmanifest", "favicon.png", "icon-192.png", "icon-512.png"]
print(json.dumps(names + [name + "?v=" + f["v"] for name, f in files.items()]))')
sed "s|@PRECACHE@|$precache|" scripts/web/sw.js | write_if_changed sw.js "$out/sw.js"
write_if_changed manifest.webmanifest "$out/manifest.webmanifest" < scripts/web/manifest.webmanifest

# The home-screen icons and the favicon: the frog's head on the night sky, centred on a square.
head_svg=assets/art/images/frog_00_head.svg
for size in 48 192 512; do
  icon="$out/icon-$size.png"
  [ "$size" = 48 ] && icon="$out/favicon.png"
  if [ ! -e "$icon" ] || [ "$head_svg" -nt "$icon" ] || [ "$0" -nt "$icon" ]; then
    inner=$((size * 4 / 5))
    rsvg-convert -w "$inner" -h "$inner" -a --page-width "$size" --page-height "$size" \
      --left $(((size - inner) / 2)) --top $(((size - inner) / 2)) -b '#10142a' "$head_svg" -o "$icon"
  fi
done

# make web-serve sends these gzipped to a browser that takes it.
for f in index.html moonhop.js moonhop.wasm moonhop.data sw.js manifest.webmanifest; do
  if [ ! -e "$out/$f.gz" ] || [ "$out/$f" -nt "$out/$f.gz" ]; then gzip -9 -n -k -f "$out/$f"; fi
done
(cd "$out" && for f in moonhop.js moonhop.wasm moonhop.data; do
  printf 'web: %-14s %6.2f MB, %6.2f MB gzipped\n' "$f" "$(stat -c %s "$f" | awk '{print $1 / 1048576}')" \
    "$(stat -c %s "$f.gz" | awk '{print $1 / 1048576}')"
done)
