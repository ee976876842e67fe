#!/usr/bin/env bash
# Installs the Debian packages TORVEX needs to build, run and test, when
# they are missing, and the npm packages of the page, its browser tests and
# the glTF tests.  With --release, only what a release build of torvex,
# its packages and torvex render need.
set -euo pipefail
cd "$(dirname "$0")/.."

release_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libx11-dev libpng-dev zlib1g-dev
  dpkg-dev file  # cpack -G DEB finds the packages' dependencies with dpkg-shlibdeps
  povray ffmpeg parallel rsync  # torvex render; parallel sends files with rsync
  openssh-client  # render --hosts logs in with ssh
  man-db bash-completion  # man torvex, and the completion of torvex
)
packages=("${release_packages[@]}"
  clang-format  # tools/format.sh
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool
  openssh-server  # the render --hosts tests run sshd
  emscripten chromium nodejs unzip
  blender python3-numpy  # the glTF tests import the file into Blender
  # POV-Ray for the page (tools/povray-wasm): Emscripten with clang-16, and
  # what Debian's source packages are unpacked and configured with
  clang-16 lld-16 llvm-16 autoconf automake libtool dpkg-dev
  lintian  # the packages' test
)
if [ "${1:-}" = "--release" ]; then
  packages=("${release_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "${1:-}" = "--release" ]; then
  exit 0
fi

# The npm packages as their lockfiles pin them: the page's zip writer and
# GIF encoder, which the web build copies into the page; playwright-core for the
# browser tests, which drives the installed Chromium and downloads no
# browser; the Khronos glTF validator and three.js.
for folder in src/frontends/web/page tests/sessions/page/browser tests/sessions/gltf; do
  if [ ! -e "$folder/node_modules/.package-lock.json" ] ||
    [ "$folder/package-lock.json" -nt "$folder/node_modules/.package-lock.json" ]; then
    if ! command -v npm >/dev/null; then
      $sudo apt-get install -y -qq --no-install-recommends npm
    fi
    (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error)
  fi
done
