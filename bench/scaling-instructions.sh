#!/bin/sh
# Instructions (callgrind) of the scaling benchmarks' steps, per call, and
# their growth per 4x objects: a steady yardstick where timings are noisy.
# Usage: bench/scaling-instructions.sh [build dir]
set -eu
build=${1:-build}
bench="$build/bench/quartet_bench"
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Instructions inside one function over a one-iteration run (each
# benchmark calls its measured step once per iteration, and nowhere else).
per_call() {  # function, benchmark filter
    valgrind --tool=callgrind --callgrind-out-file="$out/cg" --toggle-collect="$1" \
        "$bench" --benchmark_filter="$2\$" --benchmark_min_time=0 >"$out/log" 2>&1
    iterations=$(awk '/^BM_/ { print $NF }' "$out/log")
    total=$(callgrind_annotate "$out/cg" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }')
    echo $((total / ${iterations:-1}))
}

printf '%-18s %-7s %8s %14s %8s\n' step layout objects instructions growth
for step in "startScene:BM_SceneStart" "stepPhysics:BM_PhysicsStep"; do
    name=${step%%:*}
    filter=${step#*:}
    for layout in 0 1; do
        last=0
        for count in 60 240 960 3840; do
            n=$(per_call "*$name*" "$filter/objects:$count/column:$layout")
            growth=-
            [ "$last" -gt 0 ] && growth=$(awk -v a="$n" -v b="$last" 'BEGIN { printf "%.1fx", a / b }')
            printf '%-18s %-7s %8d %14d %8s\n' "$name" "$([ $layout = 0 ] && echo grid || echo column)" "$count" "$n" "$growth"
            last=$n
        done
    done
done
