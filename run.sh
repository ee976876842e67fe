#!/usr/bin/env bash
# Installs what is missing, builds TORVEX and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset release -DTORVEX_BUILD_TESTS=OFF -DTORVEX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build --preset release --target torvex -j"$(nproc)"
exec build/torvex
