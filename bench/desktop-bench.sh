#!/usr/bin/env bash
# The desktop benchmark: the real game beside a bare SDL2 program of our own
# (bench/desktop/bare_sdl.cpp), same window size and renderer settings, runs
# interleaved, on a virtual display of its own. Prints one table of medians
# and ratios. A benchmark, not a test: nothing here passes or fails.
#
#   bench/desktop-bench.sh [build dir] [game binary]     (make bench-desktop)
#
# RUNS (default 5) sets the runs of each program per figure (0: instruction
# counts only). BEFORE=binary adds an earlier build of the game to the same
# interleaved runs, in a column of its own with its ratio to the bare
# program; FIGURES=idle runs only the idle figures. Needs Xvfb and xdotool; instruction counts need valgrind and
# are skipped without it, or with INSTRUCTIONS=0.
set -euo pipefail

build=${1:-build}
game=${2:-$build/app/quartet}
bare=$build/bench/quartet_bare_sdl
probe=$build/bench/libquartet_present_probe.so
runs=${RUNS:-5}
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "desktop-bench: $tool is not installed (tools/install-deps.sh)" >&2; exit 1; }
done
for file in "$game" "$bare" "$probe"; do
    [ -e "$file" ] || { echo "desktop-bench: $file is missing; build first (make build)" >&2; exit 1; }
done
# Whole paths: valgrind and the loader look for them from elsewhere.
game=$(realpath "$game") bare=$(realpath "$bare") probe=$(realpath "$probe")
before=""
if [ -n "${BEFORE:-}" ]; then
    [ -e "$BEFORE" ] || { echo "desktop-bench: $BEFORE is missing" >&2; exit 1; }
    before=$(realpath "$BEFORE")
fi
figures=${FIGURES:-all}
players=(game bare)
[ -n "$before" ] && players=(game before bare)
# The game or its earlier build, not the bare program.
is_game() { [ "$1" != bare ]; }

scratch=$(mktemp -d)
xvfb=""
cleanup() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
    rm -rf "$scratch"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and tells it.
Xvfb -displayfd 3 -screen 0 1280x2000x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb=$!
display=""
for _ in $(seq 100); do
    display=$(tr -dc 0-9 <"$scratch/display")
    [ -n "$display" ] && break
    sleep 0.05
done
[ -n "$display" ] || { echo "desktop-bench: the virtual display did not start" >&2; exit 1; }
export DISPLAY=":$display" SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0

# A two-minute round waiting in the store, so that a round starts at once.
store="$scratch/store.db"
if command -v sqlite3 >/dev/null; then
    sqlite3 "$store" "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);
                      INSERT INTO kv VALUES ('Time', 0, 120);"
fi

# --- running one program -------------------------------------------------
# start NAME OUT ARGS...: launches the game or the bare program with the
# probe, in the background; sets $pid.
start() {
    local who=$1 out=$2
    shift 2
    local program=("$bare")
    [ "$who" = game ] && program=("$game" --store "$store")
    [ "$who" = before ] && program=("$before" --store "$store")
    QUARTET_PROBE_T0=$(date +%s%N) QUARTET_PROBE_OUT="$out" LD_PRELOAD="$probe" \
        "${program[@]}" "$@" >/dev/null 2>&1 &
    pid=$!
}
# stop: asks the program to quit (SDL turns the signal into a quit event), as
# a player closing the window would, so that the probe reports; again if it
# does not hear.
stop() {
    for _ in 1 2 3; do
        kill "$pid" 2>/dev/null || break
        for _ in $(seq 30); do kill -0 "$pid" 2>/dev/null || break 2; sleep 0.1; done
    done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
probe_value() { awk -v k="$1" '$1 == k { print $2; exit }' "$2"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
window_of() {  # pid: waits for its window and prints its id
    local id=""
    for _ in $(seq 300); do
        id=$(xdotool search --pid "$1" 2>/dev/null | head -1 || true)
        [ -n "$id" ] && break
        sleep 0.05
    done
    echo "$id"
}
ticks_per_second=$(getconf CLK_TCK)

# Launch to window and to first present, and peak memory in the menu, 540x960.
launch_figures() {
    local who=$1 out="$scratch/launch-$1-$2"
    start "$who" "$out" --window 540x960 --frames 30
    wait "$pid" || true
    echo "window_ms $(probe_value window_ms "$out")"
    echo "first_present_ms $(probe_value first_present_ms "$out")"
    echo "first_present_cpu_ms $(probe_value first_present_cpu_ms "$out")"
    echo "peak_menu_540_mib $(awk '{ printf "%.1f", $1 / 1024 }' <<<"$(probe_value peak_kib "$out")")"
}

# Peak memory at 1080x1920: the menu, and a round (the bare program has one picture).
memory_figures() {
    local who=$1 out="$scratch/memory-$1-$2"
    start "$who" "$out" --window 1080x1920 --frames 120
    wait "$pid" || true
    echo "peak_menu_1080_mib $(awk '{ printf "%.1f", $1 / 1024 }' <<<"$(probe_value peak_kib "$out")")"
    local round=()
    is_game "$who" && round=(--scene 1)
    start "$who" "$out" --window 1080x1920 --frames 120 "${round[@]}"
    wait "$pid" || true
    echo "peak_round_1080_mib $(awk '{ printf "%.1f", $1 / 1024 }' <<<"$(probe_value peak_kib "$out")")"
}

# CPU per frame while a ball is dragged at a finger's pace, 1080x1920: the
# game's second ball of the second row (beside the free middle row: a way
# through another ball would stop at it) is taken down into that row and slid
# along it a cell a frame, end to end and back, so that it changes cell on
# most frames. The presents a frame while dragged show that it did: about 1
# for the game, 1 for the bare program.
drag_figures() {
    local who=$1 out="$scratch/drag-$1-$2"
    local round=()
    is_game "$who" && round=(--scene 1)
    start "$who" "$out" --window 1080x1920 "${round[@]}"
    local id
    id=$(window_of "$pid")
    sleep 1.5
    eval "$(xdotool getwindowgeometry --shell "$id")"
    local x0=$((X + 340)) y0=$((Y + 883)) row=$((Y + 1088))
    xdotool mousemove "$x0" "$y0" mousedown 1 sleep 0.1 mousemove "$x0" "$((y0 + 100))" sleep 0.05 \
        mousemove "$x0" "$row" sleep 0.1
    # The five cells of the middle row, 200 pixels apart: one move a frame.
    local moves=() step column
    for step in $(seq 0 119); do
        column=$((step % 8 < 4 ? step % 8 : 8 - step % 8))
        moves+=(mousemove "$((X + 140 + 200 * column))" "$row" sleep 0.016)
    done
    local before seconds_before from
    before=$(cpu_ticks "$pid")
    seconds_before=$(date +%s%N)
    from=$(since_start "$pid")
    xdotool "${moves[@]}"
    local after seconds_after to
    after=$(cpu_ticks "$pid")
    seconds_after=$(date +%s%N)
    to=$(since_start "$pid")
    xdotool mouseup 1
    stop
    awk -v c=$((after - before)) -v hz="$ticks_per_second" -v ns=$((seconds_after - seconds_before)) \
        'BEGIN { printf "drag_cpu_ms_per_frame %.2f\n", c / hz * 1000 / (ns / 1e9 * 60) }'
    awk -v f="$from" -v t="$to" '$1 == "present_ms" && $2 >= f && $2 < t { n++ }
        END { printf "drag_presents_per_frame %.2f\n", n / ((t - f) / 1000 * 60) }' "$out"
}

# Milliseconds since the program was started, on the probe's clock.
since_start() {
    awk -v t="$(date +%s%N)" -v t0="$(tr '\0' '\n' <"/proc/$1/environ" | sed -n 's/^QUARTET_PROBE_T0=//p')" \
        'BEGIN { printf "%.2f", (t - t0) / 1e6 }'
}

# CPU of each thread of a process, in nanoseconds (the scheduler's own
# count: clock ticks are 10 ms, a tenth of a second-long idle figure):
# "thread-id ns" lines.
thread_ns() {
    local task
    for task in /proc/"$1"/task/*; do
        awk -v id="${task##*/}" '{ print id, $1 }' "$task/schedstat" 2>/dev/null || true
    done
}

# Idle, ten seconds each at 1080x1920 with nothing done: a paused round, a
# running round (its clock changes once a second) and the menu (its badge
# pulses); CPU in ms a second, the main thread's and the others', and
# presents a second. The bare program has nothing to change in any of them and blocks.
idle_figures() {
    local who=$1 state states=(paused round menu)
    # The bare program presenting every frame: what waking 60 times a second costs.
    [ "$who" = bare ] && states+=(sixty)
    for state in "${states[@]}"; do
        local out="$scratch/idle-$who-$2-$state" args=(--on-change)
        [ "$state" = sixty ] && args=()
        if is_game "$who"; then
            args=()
            [ "$state" != menu ] && args=(--scene 1)
        fi
        start "$who" "$out" --window 1080x1920 "${args[@]}"
        local id
        id=$(window_of "$pid")
        sleep 1.5
        if is_game "$who" && [ "$state" = paused ]; then
            # The pause button, top right of the round.
            eval "$(xdotool getwindowgeometry --shell "$id")"
            xdotool mousemove $((X + 980)) $((Y + 110)) click 1
        fi
        # The pointer away from the window, so no hover keeps anything awake.
        xdotool mousemove 0 0
        sleep 1
        local from
        thread_ns "$pid" >"$out.threads-before"
        from=$(awk -v t="$(date +%s%N)" -v t0="$(tr '\0' '\n' <"/proc/$pid/environ" | sed -n 's/^QUARTET_PROBE_T0=//p')" \
            'BEGIN { printf "%.2f", (t - t0) / 1e6 }')
        sleep 10
        thread_ns "$pid" >"$out.threads-after"
        local to
        to=$(awk -v f="$from" 'BEGIN { printf "%.2f", f + 10000 }')
        stop
        awk -v f="$from" -v t="$to" -v s="$state" \
            '$1 == "present_ms" && $2 >= f && $2 < t { n++ } END { printf "idle_%s_presents_per_s %.1f\n", s, n / 10 }' "$out"
        # The main thread, and all the others together (the sound device's
        # among them), thread by thread: one born since counts from zero; one
        # ended since (a sound device shut) counts to nothing, as it is gone.
        awk -v main_id="$pid" -v s="$state" 'NR == FNR { b[$1] = $2; next }
            { d = $2 - (($1 in b) ? b[$1] : 0); if ($1 == main_id) main += d; else rest += d }
            END { printf "idle_%s_cpu_ms_per_s %.2f\nidle_%s_main_thread_ms_per_s %.2f\nidle_%s_other_threads_ms_per_s %.2f\n",
                         s, (main + rest) / 1e7, s, main / 1e7, s, rest / 1e7 }' \
            "$out.threads-before" "$out.threads-after"
    done
}

# The instructions of the program itself: a process it forks reports its own, fewer.
collected() { sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$1" | sort -n | tail -1; }

# Instructions a frame (callgrind): the menu at 1080x1920 over frames 61 to 180.
instruction_figures() {
    local who=$1 count total=()
    for count in 60 180; do
        local log="$scratch/cg-$who-$count"
        if [ "$who" = game ]; then
            valgrind --tool=callgrind --callgrind-out-file="$log.out" "$game" --store "$store" --window 1080x1920 \
                --frames "$count" >/dev/null 2>"$log"
        else
            valgrind --tool=callgrind --callgrind-out-file="$log.out" "$bare" --window 1080x1920 \
                --frames "$count" >/dev/null 2>"$log"
        fi
        total+=("$(collected "$log")")
    done
    awk -v a="${total[0]}" -v b="${total[1]}" 'BEGIN { printf "menu_instructions_per_frame_m %.2f\n", (b - a) / 120 / 1e6 }'
    local log="$scratch/cg-$who-start"
    if [ "$who" = game ]; then
        valgrind --tool=callgrind --callgrind-out-file="$log.out" "$game" --store "$store" --window 540x960 --frames 1 \
            >/dev/null 2>"$log"
    else
        valgrind --tool=callgrind --callgrind-out-file="$log.out" "$bare" --window 540x960 --frames 1 >/dev/null 2>"$log"
    fi
    awk -v n="$(collected "$log")" 'BEGIN { printf "one_frame_run_instructions_m %.1f\n", n / 1e6 }'
}

# --- the runs, interleaved --------------------------------------------------
results="$scratch/results"
: >"$results"
for run in $(seq "$runs"); do
    for who in "${players[@]}"; do
        {
            if [ "$figures" != idle ]; then
                launch_figures "$who" "$run"
                memory_figures "$who" "$run"
                drag_figures "$who" "$run"
            fi
            idle_figures "$who" "$run"
        } | sed "s/^/$who /" >>"$results"
    done
    echo "desktop-bench: run $run of $runs done" >&2
done
if [ "${INSTRUCTIONS:-1}" != 0 ] && [ "$figures" != idle ] && command -v valgrind >/dev/null; then
    for who in game bare; do instruction_figures "$who" | sed "s/^/$who /" >>"$results"; done
fi

# --- the table --------------------------------------------------------------
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo
echo "Desktop benchmark: medians of $runs runs each, interleaved; game $game${before:+; before $before}"
if [ -n "$before" ]; then
    printf '| %-44s | %10s | %10s | %10s | %7s | %7s |\n' figure Quartet before "bare SDL2" ratio "before"
    printf '|%s|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' $(seq 46))" "$(printf -- '-%.0s' $(seq 12))" \
        "$(printf -- '-%.0s' $(seq 12))" "$(printf -- '-%.0s' $(seq 12))" "$(printf -- '-%.0s' $(seq 9))" \
        "$(printf -- '-%.0s' $(seq 9))"
else
    printf '| %-44s | %10s | %10s | %7s |\n' figure Quartet "bare SDL2" ratio
    printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' $(seq 46))" "$(printf -- '-%.0s' $(seq 12))" \
        "$(printf -- '-%.0s' $(seq 12))" "$(printf -- '-%.0s' $(seq 9))"
fi
to_bare() { awk -v g="$1" -v b="$2" 'BEGIN { if (g == "-" || b == "-" || b + 0 == 0) print "-"; else printf "%.2fx", g / b }'; }
while read -r key label; do
    g=$(awk -v k="$key" '$1 == "game" && $2 == k { print $3 }' "$results" | median)
    b=$(awk -v k="$key" '$1 == "bare" && $2 == k { print $3 }' "$results" | median)
    if [ -n "$before" ]; then
        e=$(awk -v k="$key" '$1 == "before" && $2 == k { print $3 }' "$results" | median)
        printf '| %-44s | %10s | %10s | %10s | %7s | %7s |\n' "$label" "$g" "$e" "$b" "$(to_bare "$g" "$b")" "$(to_bare "$e" "$b")"
    else
        printf '| %-44s | %10s | %10s | %7s |\n' "$label" "$g" "$b" "$(to_bare "$g" "$b")"
    fi
done <<'EOF'
window_ms launch to window made, 540x960 (ms)
first_present_ms launch to first present, 540x960 (ms)
first_present_cpu_ms CPU time to first present, 540x960 (ms)
peak_menu_540_mib peak RSS, menu, 540x960 (MiB)
peak_menu_1080_mib peak RSS, menu, 1080x1920 (MiB)
peak_round_1080_mib peak RSS, round, 1080x1920 (MiB)
drag_cpu_ms_per_frame CPU per frame, ball dragged, 1080x1920 (ms)
drag_presents_per_frame   presents a frame while dragged
idle_paused_cpu_ms_per_s idle CPU, paused round, 1080x1920 (ms/s)
idle_paused_main_thread_ms_per_s   main thread (ms/s)
idle_paused_other_threads_ms_per_s   other threads, sound among them (ms/s)
idle_paused_presents_per_s presents a second, paused round
idle_round_cpu_ms_per_s idle CPU, running round, 1080x1920 (ms/s)
idle_round_main_thread_ms_per_s   main thread (ms/s)
idle_round_other_threads_ms_per_s   other threads (ms/s)
idle_round_presents_per_s presents a second, running round
idle_menu_cpu_ms_per_s idle CPU, menu, 1080x1920 (ms/s)
idle_menu_main_thread_ms_per_s   main thread (ms/s)
idle_menu_other_threads_ms_per_s   other threads (ms/s)
idle_menu_presents_per_s presents a second, menu
idle_sixty_cpu_ms_per_s idle CPU, bare program presenting every frame (ms/s)
menu_instructions_per_frame_m instructions per menu frame, 1080x1920 (M)
one_frame_run_instructions_m instructions, launch to exit, one frame (M)
EOF

# The bare program blocks when idle (a ratio to it means nothing): the
# game's idle states to its own running round, each run's ratio of the same
# run's figures (the runs are interleaved), and the median of those.
idle_ratio() {  # who numerator-key denominator-key
    awk -v w="$1" -v n="$2" -v d="$3" '$1 == w && $2 == n { a[++i] = $3 } $1 == w && $2 == d { b[++j] = $3 }
        END { for (k = 1; k <= i && k <= j; k++) if (b[k] > 0) printf "%.3f\n", a[k] / b[k] }' "$results" | median |
        awk '$1 != "-" { printf "%.2fx\n", $1; next } { print }'
}
if grep -q idle_round_cpu "$results"; then
    echo
    printf '| %-44s | %10s |%s\n' "idle, to the game's running round" Quartet "${before:+ $(printf '%10s |' before)}"
    printf '|%s|%s|%s\n' "$(printf -- '-%.0s' $(seq 46))" "$(printf -- '-%.0s' $(seq 12))" \
        "${before:+$(printf -- '-%.0s' $(seq 12))|}"
    while read -r key label; do
        row=$(printf '| %-44s | %10s |' "$label" "$(idle_ratio game "$key" idle_round_cpu_ms_per_s)")
        [ -n "$before" ] && row="$row $(printf '%10s |' "$(idle_ratio before "$key" idle_round_cpu_ms_per_s)")"
        echo "$row"
    done <<'EOF'
idle_menu_cpu_ms_per_s menu (the goal: within 2x)
idle_paused_cpu_ms_per_s paused round
EOF
fi
