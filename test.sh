#!/usr/bin/env bash
# Installs what is missing, builds TORVEX and runs every test: the normal
# build (with the real window under a virtual X server when there is no
# display) and the AddressSanitizer + UndefinedBehaviorSanitizer build.
# With --no-install it installs nothing first (for a machine that has
# everything already).
#
# Each build is configured with everything it tests switched on, whatever
# an earlier configure (./run.sh's, or a developer's) left in its cache; a
# test step that finds no tests fails (the test presets say so).
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" != "--no-install" ]; then
  tools/install-deps.sh
fi
jobs="$(nproc)"

with_display() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; fi
}

tested=(-DTORVEX_WERROR=ON -DTORVEX_BUILD_TESTS=ON -DTORVEX_WINDOW=ON)

cmake --preset release "${tested[@]}" -DTORVEX_BUILD_BENCHMARKS=ON -DTORVEX_BROWSER_TESTS=ON >/dev/null
cmake --build --preset release -j"$jobs"
with_display ctest --preset release -j"$jobs"

cmake --preset asan "${tested[@]}" >/dev/null
cmake --build --preset asan -j"$jobs"
with_display ctest --preset asan -j"$jobs"
