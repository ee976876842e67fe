#!/usr/bin/env bash
# Measures torvex render as a user runs it: the default spiral and a heavier
# one, 36 frames each at 640x480 and normal quality, from scratch in a fresh
# folder, on every core of this machine and pinned to two (taskset -c 0,1).
# For each it prints the wall time, the processor time of the whole render
# (the ray tracers, ffmpeg and ffprobe, and torvex itself, as the shell's
# time counts its waited-for children) and wall / (processor time / cores):
# 1.0 is every core busy from the first frame to the animation.
#
# Several torvex builds are measured in turn, round by round, so that the
# machine's load falls alike on each:
#   bench/render/measure_render.sh [--rounds N] TORVEX [TORVEX...]
# With none given, build/torvex alone.  Run it after a release build, on a
# machine at rest: the load average is printed with each round.
set -euo pipefail
cd "$(dirname "$0")/../.."

rounds=1
if [ "${1:-}" = "--rounds" ]; then
    rounds=$2
    shift 2
fi
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(build/torvex)
for i in "${!builds[@]}"; do
    builds[$i]="$(realpath "${builds[$i]}")"
done

spirals=(
    "default|--frames 36"
    "heavy|--frames 36 --sides 7 --levels 14 --layers 3 --rotation y --sphere-radius 4 --cone-radius 2"
)
all_cpus="0-$(($(nproc --all) - 1))"
pinnings=("$all_cpus" "0,1")

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cores_of() {
    taskset -c "$1" nproc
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
    times=$( { time (cd "$dir" && taskset -c "$cpus" "$torvex" render TRVX --size 640x480 \
        >/dev/null 2>"$work/render.log"); } 2>&1) || {
        echo "torvex render failed:" >&2
        cat "$work/render.log" >&2
        exit 1
    }
    read -r wall user sys <<<"$times"
    awk -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f %.2f", w, u + s }'
}

printf "%-7s %-8s %5s  %-40s %7s %7s %7s\n" round spiral cores build wall cpu ratio
for round in $(seq 1 "$rounds"); do
    echo "# round $round: load average $(cut -d' ' -f1-3 /proc/loadavg)"
    for entry in "${spirals[@]}"; do
        name=${entry%%|*}
        settings=${entry#*|}
        for cpus in "${pinnings[@]}"; do
            cores=$(cores_of "$cpus")
            for torvex in "${builds[@]}"; do
                read -r wall cpu <<<"$(measure "$torvex" "$cpus" "$settings")"
                ratio=$(awk -v w="$wall" -v c="$cpu" -v n="$cores" 'BEGIN { printf "%.2f", w / (c / n) }')
                printf "%-7s %-8s %5s  %-40s %7s %7s %7s\n" "$round" "$name" "$cores" \
                    "$(basename "$(dirname "$torvex")")/$(basename "$torvex")" "$wall" "$cpu" "$ratio"
            done
        done
    done
done
