#!/usr/bin/env bash
# Installs the Debian packages TORVEX needs to build, run and test, when
# they are missing, and the npm packages of the page and its browser tests.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libx11-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool
  povray ffmpeg parallel rsync  # torvex render; parallel sends files with rsync
  emscripten chromium nodejs unzip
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

# The npm packages as their lockfiles pin them: the page's zip writer,
# which the web build copies into the page, and playwright-core for the
# browser tests, which drives the installed Chromium and downloads no
# browser.
for folder in src/frontends/web/page tests/web/browser; do
  if [ ! -e "$folder/node_modules/.package-lock.json" ] ||
    [ "$folder/package-lock.json" -nt "$folder/node_modules/.package-lock.json" ]; then
    if ! command -v npm >/dev/null; then
      $sudo apt-get install -y -qq --no-install-recommends npm
    fi
    (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error)
  fi
done
