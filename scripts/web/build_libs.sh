#!/usr/bin/env bash
# Builds the game's libraries for WebAssembly from the Debian source packages in the web cache.
# Each library's stamp in the prefix records what it was built from (source version, compiler,
# flags and options); a library is built again only when that record changes. Logs go to the cache.
set -euo pipefail
source "$(dirname "$0")/common.sh"
bash "$(dirname "$0")/fetch_sources.sh"
mkdir -p "$WEB_PREFIX" "$WEB_LOGS" "$WEB_CACHE/build"
JOBS="${JOBS:-$(nproc)}"
# Small code first: the page downloads it all before the first frame (MinSizeRel for CMake).
export CFLAGS="-Os" CXXFLAGS="-Os"
compiler=$(emcc --version | sed -n 1p)  # sed reads it all: head would break the pipe

src() { echo "$WEB_SOURCES/$1/src"; }

# What a library is built from, as its stamp records it.
build_record() {  # package options...
  local pkg=$1; shift
  printf '%s\n' "source $pkg ${WEB_SOURCE_VERSION[$pkg]}" "compiler $compiler" "flags $CFLAGS" "options $*"
}
up_to_date() {  # name package options...
  local name=$1; shift
  [ "$(cat "$WEB_PREFIX/.built-$name" 2>/dev/null)" = "$(build_record "$@")" ]
}

cmake_lib() {  # name package cmake-options...
  local name=$1 pkg=$2; shift 2
  local dir stamp="$WEB_PREFIX/.built-$name"
  dir=$(src "$pkg")
  up_to_date "$name" "$pkg" "$@" && return 0
  echo "web: building $name (${WEB_SOURCE_VERSION[$pkg]})"
  local build="$WEB_CACHE/build/$name"
  rm -rf "$build"
  local started=$SECONDS
  if ! { emcmake cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
           -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" -DCMAKE_PREFIX_PATH="$WEB_PREFIX" \
           -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" &&
         cmake --build "$build" -j "$JOBS" && cmake --install "$build"; } > "$WEB_LOGS/$name.log" 2>&1; then
    echo "web: building $name failed; the end of $WEB_LOGS/$name.log:" >&2
    tail -30 "$WEB_LOGS/$name.log" >&2
    exit 1
  fi
  echo "web: $name built in $((SECONDS - started)) s"
  build_record "$pkg" "$@" > "$stamp"
}

fribidi_lib() {  # autotools, whose config.sub predates wasm: any cross host will do; its tables come pre-generated
  local stamp="$WEB_PREFIX/.built-fribidi"
  up_to_date fribidi fribidi && return 0
  echo "web: building fribidi (${WEB_SOURCE_VERSION[fribidi]})"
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
  build_record fribidi > "$stamp"
}

# A library built before a stamp recorded anything has an empty one, so it is built again.
cmake_lib box2d box2d -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_DOCS=OFF
fribidi_lib
cmake_lib freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib harfbuzz harfbuzz -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
# Only zip archives: the game packs nothing else.
cmake_lib physfs libphysfs -DPHYSFS_BUILD_SHARED=OFF -DPHYSFS_BUILD_STATIC=ON -DPHYSFS_BUILD_TEST=OFF \
  -DPHYSFS_BUILD_DOCS=OFF -DPHYSFS_ARCHIVE_7Z=OFF -DPHYSFS_ARCHIVE_GRP=OFF -DPHYSFS_ARCHIVE_WAD=OFF \
  -DPHYSFS_ARCHIVE_HOG=OFF -DPHYSFS_ARCHIVE_MVL=OFF -DPHYSFS_ARCHIVE_QPAK=OFF -DPHYSFS_ARCHIVE_SLB=OFF \
  -DPHYSFS_ARCHIVE_ISO9660=OFF -DPHYSFS_ARCHIVE_VDF=OFF
cmake_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_lib sdl2_image libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_DEPS_SHARED=OFF
cmake_lib sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF
# The sound files are WAV, read by SDL itself: a libsndfile of an earlier cache is left unused.
rm -f "$WEB_PREFIX/.built-libsndfile" "$WEB_PREFIX/lib/libsndfile.a" "$WEB_PREFIX/lib/pkgconfig/sndfile.pc"

# Header-only libraries come from the machine's own Debian packages.
mkdir -p "$WEB_PREFIX/include" "$WEB_PREFIX/share/cmake"
# Their own times kept, so a copy made again leaves every object that includes them built.
cp -rp /usr/include/nlohmann /usr/include/date "$WEB_PREFIX/include/"
cp -rp /usr/share/cmake/nlohmann_json "$WEB_PREFIX/share/cmake/"
echo "web: libraries ready in $WEB_PREFIX"
