#!/usr/bin/env bash
# Installs the Debian packages a target needs: with no argument, what the game needs to build
# and run (`make run`); each named group adds its own:
#   test   the test and benchmark libraries and the style and peer-test tools (`make test`)
#   fuzz   clang and its sanitizer runtimes (the fuzz preset)
#   web    the WebAssembly compiler, the tools that unpack Debian source packages and the
#          browser the web test drives (`make web`, `make web-test`)
#   deb    what builds and checks the Debian package (`make deb`)
# Idempotent: only missing packages are installed, and the package index is refreshed at most
# once per run, only when something has to be installed.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config ccache git
  # window, input, rendering, images, text
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfribidi-dev
  fonts-noto-core fonts-noto-cjk
  # physics, archives, audio
  libbox2d-dev libphysfs-dev libopenal-dev
  # network, data, the time server tool
  libcurl4-openssl-dev libcpp-httplib-dev nlohmann-json3-dev libhowardhinnant-date-dev
  # content build, and the CJK font subset to the characters the terms use
  librsvg2-bin sox python3-fonttools
)
for group in "$@"; do
  case "$group" in
    # style checks, tests and benchmarks, the progress-file peer (.NET serializer on Mono)
    test) PACKAGES+=(clang-format clang-tidy libgtest-dev libgmock-dev libbenchmark-dev mono-mcs) ;;
    fuzz) PACKAGES+=(clang libclang-rt-14-dev) ;;
    web) PACKAGES+=(emscripten dpkg-dev chromium nodejs) ;;
    # shared-library dependencies (dpkg-shlibdeps, which reads file types with `file`), the linter
    # and the validators of the menu entry and the metainfo
    deb) PACKAGES+=(dpkg-dev file lintian desktop-file-utils appstream) ;;
    *)
      echo "bootstrap: unknown group \"$group\" (test, fuzz, web or deb)" >&2
      exit 2
      ;;
  esac
done

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "bootstrap: all ${#PACKAGES[@]} packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "bootstrap: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
