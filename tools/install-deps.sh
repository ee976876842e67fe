#!/usr/bin/env bash
# Installs the Debian packages TORVEX needs to build, run and test, when
# they are missing, and the browser tests' npm packages.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libx11-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool
  povray ffmpeg parallel rsync  # torvex render; parallel sends files with rsync
  emscripten chromium nodejs unzip
  # POV-Ray for the page (tools/povray-wasm): Emscripten with clang-16, and
  # what Debian's source packages are unpacked and configured with
  clang-16 lld-16 llvm-16 autoconf automake libtool dpkg-dev
)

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

# playwright-core as the lockfile pins it; it drives the installed Chromium
# and downloads no browser.
browser_tests=tests/web/browser
if [ ! -e "$browser_tests/node_modules/.package-lock.json" ] ||
  [ "$browser_tests/package-lock.json" -nt "$browser_tests/node_modules/.package-lock.json" ]; then
  if ! command -v npm >/dev/null; then
    $sudo apt-get install -y -qq --no-install-recommends npm
  fi
  (cd "$browser_tests" && npm ci --no-audit --no-fund --loglevel=error)
fi
