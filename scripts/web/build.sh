#!/usr/bin/env bash
# make web: the game as a web page in build/web/bin (moonhop.html, .js, .wasm, .data), from the
# libraries of the web cache and the packed assets of the desktop build in $1.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/web/common.sh
desktop_bin=${1:-build/release/bin}
bash scripts/bootstrap.sh web
bash scripts/web/build_libs.sh

# Only what the game reads at run time goes into the page's package.
assets=build/web-assets
rm -rf "$assets" && mkdir -p "$assets"
for folder in assetbundle fonts i18n sound; do cp -r "$desktop_bin/$folder" "$assets/"; done
cp "$desktop_bin/tuning.json" "$assets/"

emcmake cmake --preset web -DMOONHOP_WEB_PREFIX="$WEB_PREFIX" -DMOONHOP_WEB_ASSETS="$PWD/$assets" \
  -DMOONHOP_WERROR="$([ -n "${CI:-}" ] && echo ON || echo OFF)" > /dev/null
cmake --build --preset web -j "${JOBS:-$(nproc)}" --target moonhop
cp build/web/bin/moonhop.html build/web/bin/index.html
ls -l build/web/bin | awk '/moonhop\./ { printf "web: %-14s %6.1f MB\n", $NF, $5 / 1048576 }'
