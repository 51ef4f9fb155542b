#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each, JOBS at a time, from its seed
# corpus in fuzz/corpus/<target>. New inputs go to the build folder, never to
# the repository; a crash input is kept there too and fails the run.
# Usage: tools/run-fuzzers.sh BUILD_DIR SECONDS JOBS
set -euo pipefail
build=$1 seconds=$2 jobs=$3
cd "$(dirname "$0")/.."
mkdir -p "$build/corpus" "$build/crashes" "$build/logs"

run_one() {
    local build=$1 seconds=$2 target=$3
    local work="$build/corpus/$target"
    mkdir -p "$work"
    if "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$build/crashes/$target-" "$work" "fuzz/corpus/$target" >"$build/logs/$target.log" 2>&1; then
        result=ok
    else
        result=FAILED
    fi
    local runs
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$target.log" | grep -o '[0-9]*$' || echo "?")
    echo "fuzz $target: $result, $runs runs in ${seconds}s, $(find "$build/crashes" -name "$target-*" | wc -l) crash inputs"
    [ "$result" = ok ] || { tail -40 "$build/logs/$target.log"; return 1; }
}
export -f run_one

targets=(fuzz_automation)
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ "$build" "$seconds" {}
