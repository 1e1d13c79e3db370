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
mkdir -p build/web/test && rm -f build/web/test/*.png  # no picture of an earlier run left to mislead
NODE_PATH="$WEB_NODE/node_modules" CHROMIUM="$chromium" node scripts/web/test.mjs "$page_dir" build/web/test
