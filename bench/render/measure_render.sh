#!/usr/bin/env bash
# Measures torvex render as a user runs it: the default spiral and a heavier
# one, 36 frames each at 640x480 and normal quality, from scratch in a fresh
# folder, on every core of this machine and pinned to two (taskset -c 0,1).
# For each it prints the wall time, the processor time of the whole render
# (the ray tracers, ffmpeg and ffprobe, and torvex itself, as the shell's
# time counts its waited-for children) and wall / (processor time / cores):
# 1.0 is every core busy from the first frame to the animation.
#
# Several torvex builds are measured in turn, render by render, so that the
# machine's load falls alike on each:
#   bench/render/measure_render.sh [--rounds N] [LABEL=]TORVEX...
# With none given, build/torvex alone.  Run it after a release build, on a
# machine at rest: the load average is printed with each render.  To
# compare with an earlier commit, build it apart, for example:
#   git worktree add ../torvex-before REV
#   cmake -S ../torvex-before -B ../torvex-before/build -DTORVEX_BUILD_TESTS=OFF \
#     -DTORVEX_BUILD_BENCHMARKS=OFF -DTORVEX_WINDOW=OFF
#   cmake --build ../torvex-before/build --target torvex -j
#   bench/render/measure_render.sh before=../torvex-before/build/torvex after=build/torvex
set -euo pipefail
cd "$(dirname "$0")/../.."

rounds=1
if [ "${1:-}" = "--rounds" ]; then
    rounds=$2
    shift 2
fi
[ $# -gt 0 ] || set -- build/torvex
labels=()
builds=()
for build in "$@"; do
    # LABEL=PATH, or the path alone.
    if [ "${build#*=}" != "$build" ]; then
        labels+=("${build%%=*}")
        build=${build#*=}
    else
        labels+=("$build")
    fi
    builds+=("$(realpath "$build")")
done

spirals=(
    "default|--frames 36"
    "heavy|--frames 36 --sides 7 --levels 14 --layers 3 --rotation y --sphere-radius 4 --cone-radius 2"
)
# Every CPU this shell may use, then two.
pinnings=("" "0,1")

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cores_of() {
    if [ -n "$1" ]; then taskset -c "$1" nproc; else nproc; fi
}

pinned() {
    local cpus=$1
    shift
    if [ -n "$cpus" ]; then taskset -c "$cpus" "$@"; else "$@"; fi
}

# Prints "wall cpu" in seconds for one render from scratch.
measure() {
    local torvex=$1 cpus=$2 settings=$3
    local dir="$work/run"
    rm -rf "$dir"
    mkdir "$dir"
    # shellcheck disable=SC2086
    (cd "$dir" && "$torvex" make --quiet $settings)
    local TIMEFORMAT="%R %U %S"
    local times
    times=$( { time (cd "$dir" && pinned "$cpus" "$torvex" render TRVX --size 640x480 \
        >/dev/null 2>"$work/render.log"); } 2>&1) || {
        echo "torvex render failed:" >&2
        cat "$work/render.log" >&2
        exit 1
    }
    read -r wall user sys <<<"$times"
    awk -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f %.2f", w, u + s }'
}

# The load average before each render counts the render before it too.
printf "%-5s %-8s %5s  %-12s %6s %7s %7s %7s\n" round spiral cores build load wall cpu ratio
for round in $(seq 1 "$rounds"); do
    for entry in "${spirals[@]}"; do
        name=${entry%%|*}
        settings=${entry#*|}
        for cpus in "${pinnings[@]}"; do
            cores=$(cores_of "$cpus")
            for i in "${!builds[@]}"; do
                torvex=${builds[$i]}
                load=$(cut -d' ' -f1 /proc/loadavg)
                read -r wall cpu <<<"$(measure "$torvex" "$cpus" "$settings")"
                ratio=$(awk -v w="$wall" -v c="$cpu" -v n="$cores" 'BEGIN { printf "%.2f", w / (c / n) }')
                printf "%-5s %-8s %5s  %-12s %6s %7s %7s %7s\n" "$round" "$name" "$cores" \
                    "${labels[$i]}" "$load" "$wall" \
                    "$cpu" "$ratio"
            done
        done
    done
done
