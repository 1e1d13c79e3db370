#!/usr/bin/env bash
# make web-test: the web page in headless Chromium (Debian's, or $CHROMIUM), driven by a small
# puppeteer-core script; screenshots and figures go to build/web/test.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/web/common.sh
page_dir=${1:-build/web/bin}
install_test_driver
chromium=${CHROMIUM:-$(command -v chromium || true)}
if [ -z "$chromium" ]; then echo "web-test: no chromium on PATH (set CHROMIUM)" >&2; exit 1; fi
# make web has just run: once more, with nothing changed, it must neither link nor copy again.
if [ "$page_dir" = build/web/bin ]; then
  before=$(stat -c '%n %Y' build/web/bin/moonhop.wasm build/web/bin/moonhop.data build/web/bin/index.html build/web-assets)
  bash scripts/web/build.sh "${DESKTOP_BIN:-build/release/bin}" > /dev/null
  if [ "$(stat -c '%n %Y' build/web/bin/moonhop.wasm build/web/bin/moonhop.data build/web/bin/index.html build/web-assets)" != "$before" ]; then
    echo "web-test: FAILED: make web with nothing changed linked or copied again" >&2
    exit 1
  fi
  echo "web-test: make web with nothing changed linked and copied nothing"
fi
mkdir -p build/web/test && rm -f build/web/test/*.png  # no picture of an earlier run left to mislead
NODE_PATH="$WEB_NODE/node_modules" CHROMIUM="$chromium" node scripts/web/test.mjs "$page_dir" build/web/test
