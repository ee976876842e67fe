#!/usr/bin/env bash
# Formats the repository's C++ files (the .cpp and .h files of src, tests
# and bench) with its .clang-format; with --check, changes nothing and
# fails when a file is not formatted.  clang-format is for C++ only: CMake
# files, scripts and the web page keep their own layout.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
else  # not a git checkout, or one git will not read (another user's)
  mapfile -t files < <(find src tests bench -name node_modules -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -print | sort)
fi
if [ "${1:-}" = "--check" ]; then
  exec clang-format --dry-run -Werror "${files[@]}"
fi
exec clang-format -i "${files[@]}"
