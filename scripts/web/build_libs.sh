#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from the Debian source packages in the web cache,
# once: a library whose stamp is in the prefix is not built again. Logs go to the cache.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$(dirname "$0")/fetch_sources.sh"
mkdir -p "$WEB_PREFIX" "$WEB_LOGS" "$WEB_CACHE/build"
JOBS="${JOBS:-$(nproc)}"
export CFLAGS="-O2" CXXFLAGS="-O2"

src() { echo "$WEB_SOURCES/$1/src"; }

cmake_lib() {  # name source-folder cmake-options...
  local name=$1 dir=$2; shift 2
  local stamp="$WEB_PREFIX/.built-$name"
  [ -e "$stamp" ] && return 0
  echo "web: building $name"
  local build="$WEB_CACHE/build/$name"
  rm -rf "$build"
  local started=$SECONDS
  if ! { emcmake cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
           -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" -DCMAKE_PREFIX_PATH="$WEB_PREFIX" \
           -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" &&
         cmake --build "$build" -j "$JOBS" && cmake --install "$build"; } > "$WEB_LOGS/$name.log" 2>&1; then
    echo "web: building $name failed; the end of $WEB_LOGS/$name.log:" >&2
    tail -30 "$WEB_LOGS/$name.log" >&2
    exit 1
  fi
  echo "web: $name built in $((SECONDS - started)) s"
  touch "$stamp"
}

fribidi_lib() {  # autotools, whose config.sub predates wasm: any cross host will do; its tables come pre-generated
  local stamp="$WEB_PREFIX/.built-fribidi"
  [ -e "$stamp" ] && return 0
  echo "web: building fribidi"
  local build="$WEB_CACHE/build/fribidi"
  rm -rf "$build" && cp -a "$(src fribidi)" "$build"  # -a: timestamps keep make from regenerating
  local started=$SECONDS
  if ! (cd "$build" && emconfigure ./configure --host=i686-pc-linux-gnu --prefix="$WEB_PREFIX" \
          --disable-shared --enable-static &&
        emmake make -C lib -j "$JOBS" && emmake make -C lib install && make install-pkgconfigDATA) \
        > "$WEB_LOGS/fribidi.log" 2>&1; then
    echo "web: building fribidi failed; the end of $WEB_LOGS/fribidi.log:" >&2
    tail -30 "$WEB_LOGS/fribidi.log" >&2
    exit 1
  fi
  echo "web: fribidi built in $((SECONDS - started)) s"
  touch "$stamp"
}

cmake_lib box2d "$(src box2d)" -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_DOCS=OFF
fribidi_lib
cmake_lib freetype "$(src freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib harfbuzz "$(src harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
cmake_lib libsndfile "$(src libsndfile)" -DBUILD_PROGRAMS=OFF -DBUILD_EXAMPLES=OFF -DBUILD_TESTING=OFF \
  -DENABLE_EXTERNAL_LIBS=OFF -DENABLE_MPEG=OFF -DENABLE_CPACK=OFF -DINSTALL_MANPAGES=OFF
cmake_lib sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib sdl2_image "$(src libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
cmake_lib sdl2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF

# Header-only libraries come from the machine's own Debian packages.
mkdir -p "$WEB_PREFIX/include" "$WEB_PREFIX/share/cmake"
cp -r /usr/include/nlohmann /usr/include/date "$WEB_PREFIX/include/"
cp -r /usr/share/cmake/nlohmann_json "$WEB_PREFIX/share/cmake/"
echo "web: libraries ready in $WEB_PREFIX"
