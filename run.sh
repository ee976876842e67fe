#!/usr/bin/env bash
# Installs what is missing, builds TORVEX and starts it.
#   --web [PORT]  builds the web page instead and serves it on 127.0.0.1
#   --install     builds a release and installs it to /usr/local (through
#                 sudo when not root): torvex, its man page and completion
#   --deb         builds the Debian packages torvex and torvex-nox in build/
set -euo pipefail
cd "$(dirname "$0")"

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

release_build() {
  cmake --preset release -DTORVEX_BUILD_TESTS=OFF -DTORVEX_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build --preset release -j"$(nproc)" >/dev/null
}

case "${1:-}" in
  --web)
    tools/install-deps.sh
    cmake --preset web >/dev/null
    cmake --build --preset web -j"$(nproc)" >/dev/null
    exec python3 tools/serve-page.py build-web/page ${2:+"$2"}
    ;;
  --install)
    tools/install-deps.sh --release
    release_build
    $sudo cmake --install build --prefix /usr/local --strip
    ;;
  --deb)
    tools/install-deps.sh --release
    release_build
    (cd build && cpack -G DEB)
    ;;
  *)
    tools/install-deps.sh
    cmake --preset release -DTORVEX_BUILD_TESTS=OFF -DTORVEX_BUILD_BENCHMARKS=OFF >/dev/null
    cmake --build --preset release --target torvex -j"$(nproc)"
    exec build/torvex
    ;;
esac
