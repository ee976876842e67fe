#!/usr/bin/env bash
# Installs what is missing, builds TORVEX and runs every test: the normal
# build (with the real window under a virtual X server when there is no
# display) and the AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
jobs="$(nproc)"

with_display() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; fi
}

cmake --preset release -DTORVEX_WERROR=ON >/dev/null
cmake --build --preset release -j"$jobs"
with_display ctest --preset release -j"$jobs"

cmake --preset asan -DTORVEX_WERROR=ON >/dev/null
cmake --build --preset asan -j"$jobs"
with_display ctest --preset asan -j"$jobs"
