#!/usr/bin/env bash
# Installs what is missing, builds TORVEX and starts it; with --web, builds
# the web page instead and serves it on 127.0.0.1 (a port may follow).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
if [ "${1:-}" = "--web" ]; then
  cmake --preset web >/dev/null
  cmake --build --preset web -j"$(nproc)" >/dev/null
  exec python3 tools/serve-page.py build-web/page ${2:+"$2"}
fi
cmake --preset release -DTORVEX_BUILD_TESTS=OFF -DTORVEX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build --preset release --target torvex -j"$(nproc)"
exec build/torvex
