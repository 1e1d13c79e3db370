# Shared by the web scripts: where the cache lives and what goes in it.
# The cache sits outside the repository, so a clean clone reuses libraries built once.
WEB_CACHE="${MOONHOP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/moonhop-web}"
WEB_SOURCES="$WEB_CACHE/sources"   # unpacked Debian source packages
WEB_PREFIX="$WEB_CACHE/prefix"     # the libraries built for WebAssembly
WEB_LOGS="$WEB_CACHE/logs"
# Debian source packages of the libraries the game links, and the version of each.
WEB_VERSIONS_FILE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/library_versions.txt"
declare -A WEB_SOURCE_VERSION=()
while read -r pkg version; do
  [ -n "$pkg" ] && [ "${pkg:0:1}" != "#" ] && WEB_SOURCE_VERSION[$pkg]=$version
done < "$WEB_VERSIONS_FILE"
WEB_SOURCE_PACKAGES=("${!WEB_SOURCE_VERSION[@]}")
# emscripten's JavaScript passes need Debian's node modules (acorn), which a Node.js from
# elsewhere does not search by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# The browser driver of make web-test, installed into the cache by `npm ci` at exactly the
# versions of scripts/web/package-lock.json, again whenever that file changes.
WEB_NODE="$WEB_CACHE/node"
install_test_driver() {
  local here
  here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
  if cmp -s "$here/package-lock.json" "$WEB_NODE/package-lock.json" && [ -d "$WEB_NODE/node_modules/puppeteer-core" ]; then
    return 0
  fi
  mkdir -p "$WEB_NODE"
  cp "$here/package.json" "$here/package-lock.json" "$WEB_NODE/"
  npm ci --prefix "$WEB_NODE" --no-audit --no-fund > /dev/null
}
