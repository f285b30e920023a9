#!/bin/bash
# frame_pipeline.sh [PLUMORA [REFERENCE]]: the game's frame pipeline against
# a plain Qt program, measured side by side in one run under Xvfb + openbox.
#
# The yardstick is plumora-reference-repaint (tools/measure): a 632 x 434
# widget under a menu bar repainting a whole 632 x 431 frame at the game's
# tick rate. It runs beside the game and is measured over the same seconds.
# Each figure is the CPU time of the process (all threads) over SECONDS
# (default 10) after a settling second, in percent of one core.
# Prints, with a verdict for each target:
#   window / reference            <= 1.0   (both without a sound device;
#                                           with one, for information)
#   full screen / reference       <= 1.5
#   paused, without and with a sound device (SDL's dummy driver)  <= 0.1 %
#   tick rate at 60, 85, 120 and 144 Hz: min(100, refresh) within 1 %
#   interval standard deviation at 60 Hz <= the reference's
#   start-up to the first presented frame <= 150 ms in every run, with
#   and without a sound device
#   peak resident memory < 80 MB
# Exit status: 0 when every target holds, 1 when one does not, 2 when the
# run itself failed.
set -u

# shellcheck source=virtual_desktop.sh
. "$(dirname "$0")/virtual_desktop.sh"
require_tools frame_pipeline Xvfb openbox xdotool xrandr
find_game frame_pipeline "${1:-}"
reference=${2:-$(dirname "$game")/../../tools/measure/plumora-reference-repaint}
[ -x "$reference" ] || { echo "frame_pipeline: no reference program at $reference (build plumora-reference-repaint)" >&2; exit 2; }
seconds=${SECONDS_PER_PHASE:-10}
rate_seconds=${RATE_SECONDS:-5}
startup_runs=${STARTUP_RUNS:-5}

XVFB_EXTRA_ARGS=-noreset start_virtual_desktop frame_pipeline
clock_ticks=$(getconf CLK_TCK)
failed=0

# set_refresh HZ: the screen becomes 1280 x 1024 at exactly HZ (a RandR mode
# whose pixel clock is HZ x htotal x vtotal).
set_refresh() {
    local hz=$1 name="1280x1024_$1" out clock
    out=$(xrandr --query | awk '$2 == "connected" { print $1; exit }')
    clock=$(awk -v c="$((hz * 1400 * 1060))" 'BEGIN { printf "%.7f", (c + 0.5) / 1e6 }')
    if ! xrandr --query | grep -q "^ *$name "; then
        xrandr --newmode "$name" "$clock" 1280 1300 1340 1400 1024 1030 1040 1060 -hsync +vsync || return 1
        xrandr --addmode "$out" "$name" || return 1
    fi
    xrandr --output "$out" --mode "$name"
}

# percent_of_core TICKS NANOSECONDS
percent_of_core() {
    awk -v t="$1" -v ns="$2" -v hz="$clock_ticks" 'BEGIN { printf "%.3f", (t / hz) / (ns / 1e9) * 100 }'
}

# run_program NAME PROGRAM: starts it with the frame report on, waits for
# its window and makes it the active one. Sets pid and window.
run_program() {
    local name=$1 program=$2
    shift 2
    env "$@" PLUMORA_REPORT_FRAMES=1 "$program" >/dev/null 2>"$work/$name.log" &
    pid=$!
    window=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name 'Plumora' 2>/dev/null | head -n1)
    if [ -z "$window" ]; then
        echo "frame_pipeline: $name showed no window" >&2
        tail -n 20 "$work/$name.log" >&2
        exit 2
    fi
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window" >/dev/null 2>&1
}

# cpu_over SECONDS: percent of one core that pid used over that time.
cpu_over() {
    local t0 c0 t1 c1
    t0=$(date +%s%N); c0=$(process_cpu_ticks "$pid")
    sleep "$1"
    t1=$(date +%s%N); c1=$(process_cpu_ticks "$pid") || { echo "frame_pipeline: the program ended early" >&2; exit 2; }
    percent_of_core "$((c1 - c0))" "$((t1 - t0))"
}

# quit_program: Esc ends it (or, failing that, a signal).
quit_program() {
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    xdotool key Escape >/dev/null 2>&1
    for _ in $(seq 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

# end_program NAME: ends it and prints its frame report line.
end_program() {
    local name=$1
    quit_program
    grep -m1 'plumora: frames presented' "$work/$name.log" || { echo "frame_pipeline: $name wrote no frame report" >&2; exit 2; }
}

field() { sed -E "s/.* $1=([0-9.]+).*/\1/" <<<"$2"; }
# verdict VALUE LIMIT: ok when value <= limit. It runs inside $(...), a
# subshell, so a failure is noted in a file that the exit status reads.
verdict() {
    if awk -v v="$1" -v l="$2" 'BEGIN { exit !(v <= l) }'; then echo ok; else echo FAILS; : >"$work/failed"; fi
}

set_refresh 60 || { echo "frame_pipeline: this Xvfb takes no RandR mode" >&2; exit 2; }

# 1. The yardstick runs beside the game for the whole of phases 2 and 3 and
# is measured over the same seconds, so that a change in the machine's load
# moves both figures alike. It repaints whether or not it is the active
# window; the game ticks only while it is, so the game gets the focus.
run_program reference "$reference"
reference_pid=$pid
reference_window=$window
sleep 1

# side_by_side SECONDS: CPU of the game (pid) and of the yardstick over the
# same stretch; sets cpu_game and cpu_yardstick.
side_by_side() {
    local t0 g0 r0 t1 g1 r1
    t0=$(date +%s%N); g0=$(process_cpu_ticks "$pid"); r0=$(process_cpu_ticks "$reference_pid")
    sleep "$1"
    t1=$(date +%s%N)
    g1=$(process_cpu_ticks "$pid") || { echo "frame_pipeline: the game ended early" >&2; exit 2; }
    r1=$(process_cpu_ticks "$reference_pid") || { echo "frame_pipeline: the yardstick ended early" >&2; exit 2; }
    cpu_game=$(percent_of_core "$((g1 - g0))" "$((t1 - t0))")
    cpu_yardstick=$(percent_of_core "$((r1 - r0))" "$((t1 - t0))")
}

# 2. The game in a window and in full screen, without a sound device (the
# yardstick has none).
run_program window "$game" SDL_AUDIODRIVER=none; sleep 1
side_by_side "$seconds"
cpu_window=$cpu_game
cpu_reference_window=$cpu_yardstick
peak_window=$(process_peak_kb "$pid")
xdotool key --window "$window" Pause; sleep 1
cpu_paused_none=$(cpu_over "$seconds")
xdotool key --window "$window" Pause; sleep 0.2
xdotool key --window "$window" F11; sleep 1.5
side_by_side "$seconds"
cpu_full=$cpu_game
cpu_reference_full=$cpu_yardstick
peak_full=$(process_peak_kb "$pid")
xdotool key --window "$window" F11; sleep 1
line_window=$(end_program window)

pid=$reference_pid
window=$reference_window
line_reference=$(end_program reference)

# 3. With a sound device open (SDL's dummy driver, whose thread wakes for
# every buffer while the game runs), running and paused.
run_program device "$game" SDL_AUDIODRIVER=dummy; sleep 1
cpu_window_device=$(cpu_over "$seconds")
xdotool key --window "$window" Pause; sleep 1
cpu_paused_device=$(cpu_over "$seconds")
quit_program

# 4. Tick rates at each refresh rate.
rates=()
rate_verdicts=()
for hz in 60 85 120 144; do
    set_refresh "$hz" || exit 2
    run_program "rate$hz" "$game" SDL_AUDIODRIVER=dummy; sleep 1
    sleep "$rate_seconds"
    line=$(end_program "rate$hz")
    rate=$(field rate "$line")
    want=$(( hz < 100 ? hz : 100 ))
    rates+=("$hz Hz: $rate ticks/s (want $want)")
    rate_verdicts+=("$(awk -v r="$rate" -v w="$want" 'BEGIN { d = r / w - 1; print (d >= -0.01 && d <= 0.01) ? "ok" : "FAILS" }')")
done
set_refresh 60

# 5. Start-up to the first presented frame.
startup_worst() {  # extra environment...
    local worst=0 run start_ns line frame_ns ms
    for run in $(seq "$startup_runs"); do
        start_ns=$(date +%s%N)
        env "$@" PLUMORA_REPORT_STARTUP=1 "$game" >/dev/null 2>"$work/startup.log" &
        local p=$!
        line=""
        for _ in $(seq 400); do
            line=$(grep -m1 'first frame presented' "$work/startup.log" 2>/dev/null) && break
            sleep 0.01
        done
        kill "$p" 2>/dev/null; wait "$p" 2>/dev/null
        [ -n "$line" ] || { echo "frame_pipeline: no first frame within 4 s" >&2; exit 2; }
        frame_ns=$(sed -E 's/.*wall clock ([0-9]+) ns.*/\1/' <<<"$line")
        ms=$(awk -v a="$start_ns" -v b="$frame_ns" 'BEGIN { printf "%.1f", (b - a) / 1e6 }')
        worst=$(awk -v a="$worst" -v b="$ms" 'BEGIN { print (b > a) ? b : a }')
        echo "$ms" >>"$work/startup_all.txt"
    done
    echo "$worst"
}
startup_device=$(startup_worst SDL_AUDIODRIVER=dummy)
startup_none=$(startup_worst SDL_AUDIODRIVER=none)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 99 }'; }
ratio_window=$(ratio "$cpu_window" "$cpu_reference_window")
ratio_full=$(ratio "$cpu_full" "$cpu_reference_full")
sd_reference=$(field interval_sd_ms "$line_reference")
sd_window=$(field interval_sd_ms "$line_window")
peak_mb=$(awk -v a="$peak_window" -v b="$peak_full" 'BEGIN { printf "%.1f", ((a > b) ? a : b) / 1024 }')

printf 'reference repaint      %6s %% of a core beside the window, %s %% beside full screen\n  (%s)\n' \
    "$cpu_reference_window" "$cpu_reference_full" "$line_reference"
printf 'game in a window       %6s %% of a core  ratio %s  target <= 1.0   %s\n' "$cpu_window" "$ratio_window" "$(verdict "$ratio_window" 1.0)"
printf '  the same, sound open  %6s %% of a core  ratio %s  (measured alone; the sound thread is the difference)\n' \
    "$cpu_window_device" "$(ratio "$cpu_window_device" "$cpu_reference_window")"
printf 'game in full screen    %6s %% of a core  ratio %s  target <= 1.5   %s\n' "$cpu_full" "$ratio_full" "$(verdict "$ratio_full" 1.5)"
printf 'paused, sound device   %6s %% of a core  target <= 0.1 %%  %s\n' "$cpu_paused_device" "$(verdict "$cpu_paused_device" 0.1)"
printf 'paused, no device      %6s %% of a core  target <= 0.1 %%  %s\n' "$cpu_paused_none" "$(verdict "$cpu_paused_none" 0.1)"
for i in "${!rates[@]}"; do
    [ "${rate_verdicts[i]}" = ok ] || failed=1
    printf 'tick rate %-40s within 1 %%      %s\n' "${rates[i]}" "${rate_verdicts[i]}"
done
printf 'interval sd at 60 Hz   game %s ms, reference %s ms  target <= reference  %s\n' "$sd_window" "$sd_reference" "$(verdict "$sd_window" "$sd_reference")"
printf 'start-up, worst of %d  %s ms with a sound device, %s ms without  target <= 150  %s %s\n' "$startup_runs" \
    "$startup_device" "$startup_none" "$(verdict "$startup_device" 150)" "$(verdict "$startup_none" 150)"
printf '  every run, with then without: %s\n' "$(tr '\n' ' ' <"$work/startup_all.txt")"
printf 'peak resident memory   %s MB  target < 80  %s\n' "$peak_mb" "$(verdict "$peak_mb" 79.99)"
[ -e "$work/failed" ] && failed=1
exit "$failed"
