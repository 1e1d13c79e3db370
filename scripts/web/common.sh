# Shared by the web scripts: where the cache lives and what goes in it.
# The cache sits outside the repository, so a clean clone reuses libraries built once.
WEB_CACHE="${MOONHOP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/moonhop-web}"
WEB_SOURCES="$WEB_CACHE/sources"   # unpacked Debian source packages
WEB_PREFIX="$WEB_CACHE/prefix"     # the libraries built for WebAssembly
WEB_LOGS="$WEB_CACHE/logs"
# Debian source packages of the libraries the game links.
WEB_SOURCE_PACKAGES=(libsdl2 libsdl2-image libsdl2-ttf freetype harfbuzz fribidi box2d libsndfile)
# PhysicsFS has no source package the Debian mirror can give: the web build reads the game's
# zip archives with the engine's own reader (on the inflate of emscripten's stb_image) behind the same archive interface.
# emscripten's JavaScript passes need Debian's node modules (acorn), which a Node.js from
# elsewhere does not search by itself.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
# The browser driver of make web-test, from npm into the cache (once).
WEB_NODE="$WEB_CACHE/node"
install_test_driver() {
  [ -d "$WEB_NODE/node_modules/puppeteer-core" ] && return 0
  mkdir -p "$WEB_NODE"
  npm install --prefix "$WEB_NODE" --no-audit --no-fund puppeteer-core@24 > /dev/null
}
