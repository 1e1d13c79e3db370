# The game as a web page: moonhop.html (our shell), .js, .wasm and .data, the packed assets of a
# desktop build (MOONHOP_WEB_ASSETS) under /assets in the page's file system.
set(MOONHOP_WEB_ASSETS "" CACHE PATH "A folder holding assetbundle, fonts, i18n and sound")
# The page names the build's version.
set(shell ${CMAKE_BINARY_DIR}/shell.html)
configure_file(${PROJECT_SOURCE_DIR}/scripts/web/shell.html ${shell} @ONLY)
# Rewritten by scripts/web/build.sh only when the assets' content changes: the link, which packs
# them into the .data, depends on it.
set(MOONHOP_WEB_ASSETS_STAMP "" CACHE FILEPATH "A file that changes with the content of the assets")
set_target_properties(moonhop PROPERTIES SUFFIX ".html" LINK_DEPENDS "${shell};${MOONHOP_WEB_ASSETS_STAMP}")
target_link_options(moonhop PRIVATE
  --shell-file ${shell}
  --preload-file ${MOONHOP_WEB_ASSETS}@/assets
  -lidbfs.js -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=callMain -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  -fexceptions -mtail-call
  # Debian's emscripten 3.1.6 passes its HTML minifier a malformed command line; the shell is
  # small enough as written.
  -sMINIFY_HTML=0)
