#!/usr/bin/env bash
# Installs every Debian package Moonhop needs to build, run and test.
# Idempotent: only missing packages are installed, and the package index is
# refreshed at most once per run, only when something has to be installed.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev ccache
  # style checks run by the tests
  clang-format clang-tidy
  # window, input, rendering, images, text
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libfribidi-dev
  fonts-noto-core fonts-noto-cjk
  # physics, archives, audio
  libbox2d-dev libphysfs-dev libopenal-dev
  # network, data
  libcurl4-openssl-dev libcpp-httplib-dev nlohmann-json3-dev libhowardhinnant-date-dev
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # content build
  librsvg2-bin sox
  # the CJK font subset to the characters the terms use
  python3-fonttools
  # real-window checks
  xvfb xauth
  # progress-file peer (.NET serializer on Mono)
  mono-mcs
)
# `bootstrap.sh web`: the browser build and its test too (the WebAssembly compiler, the tools that
# unpack Debian source packages, and the browser the test drives).
if [ "${1:-}" = web ]; then
  PACKAGES+=(emscripten dpkg-dev chromium nodejs)
fi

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
