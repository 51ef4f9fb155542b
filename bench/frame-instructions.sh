#!/bin/sh
# Instructions (callgrind) of one headless frame beside its direct-call
# baseline, for the engine and for the game: the Google Benchmarks' ratios,
# counted instead of timed. Usage: bench/frame-instructions.sh [build dir]
set -eu
bench=$(realpath "${1:-build}/bench/quartet_bench")
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# Instructions inside the named function over a one-iteration run, divided by its calls then.
count() {  # function pattern, benchmark, calls in the run
    valgrind --tool=callgrind --callgrind-out-file="$out/cg" --toggle-collect="$1" \
        "$bench" --benchmark_filter="^$2\$" --benchmark_min_time=0 >/dev/null 2>"$out/log"
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$out/log" | awk -v n="$3" '{ printf "%d", $1 / n }'
}

engine=$(count '*measuredFrame*' BM_EngineFrame 1)
drawn=$(count '*measuredFrame*' BM_EngineFrameWithDrawList 1)
baseline=$(count '*BaselineFrame::frame*' BM_BaselineFrame 1)
game=$(count '*LiveRound::frame*' BM_GameFrame 1)
gameDrawn=$(count '*LiveRound::frame*' BM_GameFrameWithDrawList 1)
gameBaseline=$(count '*BaselineFrame::frame*' BM_GameBaseline 1)
printf '%-28s %12s %8s\n' frame instructions ratio
for row in "engine:$engine:$baseline" "engine, draw list:$drawn:$baseline" "baseline (engine):$baseline:$baseline" \
           "game:$game:$gameBaseline" "game, draw list:$gameDrawn:$gameBaseline" "baseline (game):$gameBaseline:$gameBaseline"; do
    name=${row%%:*}; rest=${row#*:}; n=${rest%%:*}; base=${rest#*:}
    awk -v name="$name" -v n="$n" -v b="$base" 'BEGIN { printf "%-28s %12d %7.1fx\n", name, n, n / b }'
done
