#!/bin/bash
# startup.sh [PLUMORA]: time from process start to the first presented frame.
#
# Under Xvfb and openbox, starts the game RUNS times (default 5) with
# PLUMORA_REPORT_STARTUP=1, which makes it print the moment of its first
# PresentFrame. Per run it prints the time from just before the program was
# started (this script's clock, in ns) and the time the program itself
# measures from its kernel start time (1/CLK_TCK s resolution); then the
# median of each.
set -u

# shellcheck source=virtual_desktop.sh
. "$(dirname "$0")/virtual_desktop.sh"
require_tools startup Xvfb openbox
find_game startup "${1:-}"
runs=${RUNS:-5}

start_virtual_desktop startup

outside=()
inside=()
for run in $(seq "$runs"); do
    log="$work/run$run.log"
    start_ns=$(date +%s%N)
    PLUMORA_REPORT_STARTUP=1 "$game" 2>"$log" >/dev/null &
    game_pid=$!
    line=""
    for _ in $(seq 400); do
        line=$(grep -m1 'first frame presented' "$log" 2>/dev/null) && break
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.025
    done
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    if [ -z "$line" ]; then
        echo "startup: run $run presented no frame within 10 s" >&2
        show_log_end "$log"
        exit 2
    fi
    frame_ns=$(sed -E 's/.*wall clock ([0-9]+) ns.*/\1/' <<<"$line")
    own_ms=$(sed -E 's/.*presented ([0-9.]+) ms.*/\1/' <<<"$line")
    from_script_ms=$(awk -v a="$start_ns" -v b="$frame_ns" 'BEGIN { printf "%.1f", (b - a) / 1e6 }')
    outside+=("$from_script_ms")
    inside+=("$own_ms")
    printf 'run %d: first frame %s ms after the start (script clock), %s ms by the process start time\n' \
        "$run" "$from_script_ms" "$own_ms"
done

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
printf 'median: %s ms to the first presented frame (script clock), %s ms by the process start time\n' \
    "$(median "${outside[@]}")" "$(median "${inside[@]}")"
