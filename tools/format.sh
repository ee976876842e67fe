#!/usr/bin/env bash
# Formats the repository's C++ files (the tracked .cpp and .h files) with
# its .clang-format; with --check, changes nothing and fails when a file
# is not formatted.  clang-format is for C++ only: CMake files, scripts and
# the web page keep their own layout.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  exec clang-format --dry-run -Werror "${files[@]}"
fi
exec clang-format -i "${files[@]}"
