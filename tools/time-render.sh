#!/usr/bin/env bash
# Times torvex render on this machine: a 36-frame spiral at 640x480, one
# frame at a time (--jobs 1) and then as the scheduler decides (the default),
# each from scratch in a fresh folder.  Run by hand after a release build:
#   tools/time-render.sh [path/to/torvex] [torvex make SETTINGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
torvex="$(realpath "${1:-build/torvex}")"
shift || true
settings=("$@")
[ ${#settings[@]} -gt 0 ] || settings=(--frames 36)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

seconds_of() {
    local dir="$work/$1"
    shift
    mkdir "$dir"
    (cd "$dir" && "$torvex" make --quiet "${settings[@]}")
    local start end
    start=$(date +%s%N)
    (cd "$dir" && "$torvex" render TRVX --size 640x480 "$@" 2>/dev/null)
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.2f", ns / 1e9 }'
}

echo "$(nproc) cores; torvex make ${settings[*]}; torvex render TRVX --size 640x480"
one=$(seconds_of one --jobs 1)
echo "--jobs 1:     ${one} s"
all=$(seconds_of all)
echo "default jobs: ${all} s"
awk -v one="$one" -v all="$all" 'BEGIN { printf "speed-up:     %.1f times\n", one / all }'
