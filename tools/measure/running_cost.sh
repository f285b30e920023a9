#!/bin/bash
# running_cost.sh [PLUMORA]: the game's running cost under a virtual X server.
#
# Starts Xvfb and openbox, starts the game, lets it run for RUN_SECONDS
# (default 10), pauses it with the Pause key and leaves it paused for
# PAUSE_SECONDS (default 10). At each phase boundary it reads the process's
# CPU time (utime + stime of /proc/PID/stat, all threads) and its peak
# resident memory (VmHWM of /proc/PID/status), then prints per phase the CPU
# use in percent of one core and the peak resident memory in MB.
#
# Exit status: 0 when every target holds (<= 5 % running, <= 0.5 % paused,
# peak RSS < 80 MB), 1 when one does not, 2 when the run itself failed.
set -u

# shellcheck source=virtual_desktop.sh
. "$(dirname "$0")/virtual_desktop.sh"
require_tools running_cost Xvfb openbox xdotool
find_game running_cost "${1:-}"
run_seconds=${RUN_SECONDS:-10}
pause_seconds=${PAUSE_SECONDS:-10}
settle_seconds=${SETTLE_SECONDS:-1}

start_virtual_desktop running_cost

"$game" >"$work/game.log" 2>&1 &
game_pid=$!
pids+=("$game_pid")

window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game_pid" --name 'Plumora' 2>/dev/null | head -n1)
if [ -z "$window" ]; then
    echo "running_cost: the game's window did not appear" >&2
    show_log_end "$work/game.log"
    exit 2
fi
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window" >/dev/null 2>&1
sleep "$settle_seconds"

clock_ticks=$(getconf CLK_TCK)

now_ns() { date +%s%N; }
cpu_ticks() { process_cpu_ticks "$game_pid"; }
peak_kb() { process_peak_kb "$game_pid"; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$game_pid/status"; }
alive() { kill -0 "$game_pid" 2>/dev/null; }

t0=$(now_ns); c0=$(cpu_ticks)
sleep "$run_seconds"
alive || { echo "running_cost: the game ended while running" >&2; show_log_end "$work/game.log"; exit 2; }
t1=$(now_ns); c1=$(cpu_ticks); peak_running=$(peak_kb); rss_running=$(rss_kb)

xdotool key --window "$window" Pause
t1b=$(now_ns); c1b=$(cpu_ticks)
sleep 0.3
title=$(xdotool getwindowname "$window")
case "$title" in
    *"Game Paused"*) ;;
    *) echo "running_cost: the Pause key did not pause the game (caption \"$title\")" >&2; exit 2 ;;
esac
sleep "$pause_seconds"
alive || { echo "running_cost: the game ended while paused" >&2; show_log_end "$work/game.log"; exit 2; }
t2=$(now_ns); c2=$(cpu_ticks); peak_paused=$(peak_kb); rss_paused=$(rss_kb)

percent() {  # ticks, wall ns
    awk -v t="$1" -v ns="$2" -v hz="$clock_ticks" 'BEGIN { printf "%.2f", (t / hz) / (ns / 1e9) * 100 }'
}
mb() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }

cpu_running=$(percent $((c1 - c0)) $((t1 - t0)))
cpu_paused=$(percent $((c2 - c1b)) $((t2 - t1b)))

verdict() { awk -v v="$1" -v lim="$2" -v op="$3" 'BEGIN { ok = (op == "le") ? (v <= lim) : (v < lim); print ok ? "ok" : "FAILS" }'; }
v_run=$(verdict "$cpu_running" 5 le)
v_pause=$(verdict "$cpu_paused" 0.5 le)
v_mem=$(verdict "$(mb "$peak_paused")" 80 lt)

printf 'phase     seconds  cpu %%core  peak RSS MB  RSS MB at end\n'
printf 'running   %7.2f  %9s  %11s  %13s\n' "$(awk -v n=$((t1 - t0)) 'BEGIN{print n/1e9}')" "$cpu_running" "$(mb "$peak_running")" "$(mb "$rss_running")"
printf 'paused    %7.2f  %9s  %11s  %13s\n' "$(awk -v n=$((t2 - t1b)) 'BEGIN{print n/1e9}')" "$cpu_paused" "$(mb "$peak_paused")" "$(mb "$rss_paused")"
printf 'targets: running <= 5 %% (%s), paused <= 0.5 %% (%s), peak RSS < 80 MB (%s)\n' "$v_run" "$v_pause" "$v_mem"
printf 'cpu time resolution: 1/%s s (%s %% of one core over %s s)\n' "$clock_ticks" \
    "$(awk -v hz="$clock_ticks" -v s="$pause_seconds" 'BEGIN { printf "%.2f", 100 / hz / s }')" "$pause_seconds"

[ "$v_run" = ok ] && [ "$v_pause" = ok ] && [ "$v_mem" = ok ]
