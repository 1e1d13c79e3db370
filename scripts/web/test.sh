#!/usr/bin/env bash
# make web-test: the web page in headless Chromium (Debian's, or $CHROMIUM), driven by a small
# puppeteer-core script; screenshots and figures go to build/web/test.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/web/common.sh
page_dir=${1:-build/web/bin}
node_dir="$WEB_CACHE/node"
if [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
  mkdir -p "$node_dir"
  npm install --prefix "$node_dir" --no-audit --no-fund puppeteer-core@24 > /dev/null
fi
chromium=${CHROMIUM:-$(command -v chromium || true)}
if [ -z "$chromium" ]; then echo "web-test: no chromium on PATH (set CHROMIUM)" >&2; exit 1; fi
mkdir -p build/web/test && rm -f build/web/test/*.png  # no picture of an earlier run left to mislead
NODE_PATH="$node_dir/node_modules" CHROMIUM="$chromium" node scripts/web/test.mjs "$page_dir" build/web/test
