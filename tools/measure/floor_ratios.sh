#!/bin/bash
# floor_ratios.sh [GAME]: the game's frame and start-up costs as ratios to
# the least a program can spend on the same work.
#
# Yardsticks (built with the game, in tools/measure/ of its build folder):
#   plumora-floor        Xlib + MIT-SHM: 640 x 480, eleven colour-keyed 40 x 40
#                        sprites over a backdrop at 100 ticks a second, only
#                        the changed rectangles drawn and put (~19,400 pixels)
#   plumora-bare-window  Qt Widgets: one label showing a 640 x 480 picture
#   plumora-first-frame-probe  starts a program and watches the screen until
#                        known pixels of its first frame appear
#
# One Xvfb (1280 x 1024 at 120 Hz through a RandR mode, so the game ticks at
# its full 100 a second) with openbox. The programs run one after another,
# never two at once, so that the X server's CPU belongs to the one running.
# RUNS times (default 2): the game (SDL's default sound driver), then the
# floor, each measured over STRETCH seconds (default 20) while the same key
# script is held (arrows in turn, Space now and then); the game besides in
# full screen (F11) with the same script, paused by the Pause key and paused
# with its window inactive (minimised), STRETCH seconds each. CPU is utime +
# stime of /proc/PID/stat (all threads), of the program and of the X server,
# over each stretch; each figure is the total over its stretches (the
# paused ones by the threads' run time in /proc/PID/task/*/schedstat, finer
# than the ticks). Then FRAME_RUNS times (default 7) in turn: the game with
# a sound device (SDL_AUDIODRIVER=dummy), the bare window, the game with
# SDL's default driver, the bare window: the probe's time from exec to the
# first frame on the screen and the peak resident memory (VmHWM) at that
# moment; the medians. Last, per run, the frames the game presented per
# second of play (its PLUMORA_REPORT_FRAMES report; the two full-screen
# switches included), to show it ticked at its full rate.
#
# Knobs: RUNS, STRETCH (seconds), FRAME_RUNS, GAME (the game program; also
# the first argument; default build/src/shell/plumora), YARDSTICKS (the
# folder of the three programs above; default the game's build folder's
# tools/measure). ONLY=first-frames runs the first frames alone (no play
# stretches, no floor) and prints their rows only. OTHER_GAME=PATH adds a
# second game program to each first-frame round, run right after the
# first one in the same way (with and without a sound device), and rows
# for it against the same bare-window runs: two builds compared side by
# side on one machine whatever its load.
#
# Exit status: 0 when every target holds, 1 when one does not, 2 when the
# run itself failed.
set -u

# shellcheck source=virtual_desktop.sh
. "$(dirname "$0")/virtual_desktop.sh"
require_tools floor_ratios Xvfb openbox xdotool xrandr
find_game floor_ratios "${GAME:-${1:-}}"
yardsticks=${YARDSTICKS:-$(dirname "$game")/../../tools/measure}
floor="$yardsticks/floor/plumora-floor"
bare="$yardsticks/bare_window/plumora-bare-window"
probe="$yardsticks/first_frame_probe/plumora-first-frame-probe"
for program in "$floor" "$bare" "$probe"; do
    [ -x "$program" ] || { echo "floor_ratios: no $program (build plumora-floor, plumora-bare-window and plumora-first-frame-probe)" >&2; exit 2; }
done
runs=${RUNS:-2}
only=${ONLY:-}
case "$only" in
    "" | first-frames) ;;
    *) echo "floor_ratios: ONLY is first-frames or unset, not $only" >&2; exit 2 ;;
esac
other_game=${OTHER_GAME:-}
[ -z "$other_game" ] || [ -x "$other_game" ] || { echo "floor_ratios: no game executable at $other_game (OTHER_GAME)" >&2; exit 2; }
stretch=${STRETCH:-20}
frame_runs=${FRAME_RUNS:-7}
settle=1

XVFB_EXTRA_ARGS=-noreset start_virtual_desktop floor_ratios
xserver_pid=${pids[0]}
clock_ticks=$(getconf CLK_TCK)

# set_refresh HZ: the screen becomes 1280 x 1024 at exactly HZ (a RandR mode
# whose pixel clock is HZ x htotal x vtotal).
set_refresh() {
    local hz=$1 name="1280x1024_$1" out clock
    out=$(xrandr --query | awk '$2 == "connected" { print $1; exit }')
    clock=$(awk -v c="$((hz * 1400 * 1060))" 'BEGIN { printf "%.7f", (c + 0.5) / 1e6 }')
    if ! xrandr --query | grep -q "^ *$name "; then
        xrandr --newmode "$name" "$clock" 1280 1300 1340 1400 1024 1030 1040 1060 -hsync +vsync >/dev/null 2>&1 || return 1
        xrandr --addmode "$out" "$name" >/dev/null 2>&1 || return 1
    fi
    xrandr --output "$out" --mode "$name" >/dev/null 2>&1
}
if set_refresh 120; then
    refresh_note="120 Hz (RandR mode)"
else
    refresh_note="Xvfb's own mode: this Xvfb takes no RandR mode, the game ticks at min(100, its refresh)"
fi

# The key script held in every playing stretch, one xdotool process
# pressing through the real keyboard path (XTEST), so that it goes to the
# window with the focus: Right, Down, Left, Up held in turn, Space between.
# One round takes 4.2 s; enough rounds for the stretch, ended with it.
key_script_pid=""
start_key_script() {
    local rounds=$(( $1 / 4 + 2 )) chain=() i
    for ((i = 0; i < rounds; i++)); do
        chain+=(keydown Right sleep 1.5 keyup Right keydown Down sleep 0.5 keyup Down
                key space sleep 0.1
                keydown Left sleep 1.5 keyup Left keydown Up sleep 0.5 keyup Up
                key space sleep 0.1)
    done
    xdotool "${chain[@]}" >/dev/null 2>&1 &
    key_script_pid=$!
}
stop_key_script() {
    [ -n "$key_script_pid" ] && kill "$key_script_pid" 2>/dev/null && wait "$key_script_pid" 2>/dev/null
    key_script_pid=""
    xdotool keyup Right Down Left Up space >/dev/null 2>&1
}

# start_program NAME PROGRAM [VAR=VALUE...]: starts it, waits for its window
# and makes it the active one. Sets pid and window.
start_program() {
    local name=$1 program=$2
    shift 2
    env "$@" "$program" >"$work/$name.log" 2>&1 &
    pid=$!
    window=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$pid" --name '.' 2>/dev/null | head -n1)
    if [ -z "$window" ]; then
        echo "floor_ratios: $name showed no window" >&2
        show_log_end "$work/$name.log"
        exit 2
    fi
    activate
}
activate() { xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window" >/dev/null 2>&1; }

end_program() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
}

# end_game RUN PLAY_NS: Esc ends the game (or, failing that, a signal). Its
# frame report counts the frames it presented; over the PLAY_NS it was
# playing (its timer also runs, presenting nothing, while it is
# minimised) they give the rate it ticked at, noted for the end.
end_game() {
    local frames
    # From minimised, the first activation may still be on its way when the
    # key goes: up to three tries.
    for _ in 1 2 3; do
        activate
        sleep 0.2
        xdotool key Escape >/dev/null 2>&1
        for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
        kill -0 "$pid" 2>/dev/null || break
    done
    end_program
    frames=$(sed -nE 's/.*frames presented=([0-9]+).*/\1/p' "$work/game.log" | head -n1)
    if [ -n "$frames" ]; then
        awk -v run="$1" -v f="$frames" -v ns="$2" \
            'BEGIN { printf "game run %d: %d frames presented in about %.1f s of play, %.1f a second\n", run, f, ns / 1e9, f / (ns / 1e9) }' >>"$work/frame_reports"
    else
        echo "game run $1: the game wrote no frame report" >>"$work/frame_reports"
    fi
}

# measure KIND SECONDS [keys]: CPU ticks of the program and of the X server
# over SECONDS, with the key script held when asked. Appends "ticks xticks
# ns run_ns" to $work/KIND.
measure() {
    local kind=$1 seconds=$2 keys=${3:-} t0 c0 x0 r0 t1 c1 x1 r1
    [ -n "$keys" ] && start_key_script "$seconds"
    t0=$(date +%s%N); c0=$(process_cpu_ticks "$pid"); x0=$(process_cpu_ticks "$xserver_pid"); r0=$(run_ns "$pid")
    sleep "$seconds"
    t1=$(date +%s%N)
    c1=$(process_cpu_ticks "$pid") || { echo "floor_ratios: the program ended during the $kind stretch" >&2; show_log_end "$work/$kind.log"; exit 2; }
    x1=$(process_cpu_ticks "$xserver_pid"); r1=$(run_ns "$pid")
    [ -n "$keys" ] && stop_key_script
    echo "$((c1 - c0)) $((x1 - x0)) $((t1 - t0)) $((r1 - r0))" >>"$work/$kind"
    printf '  %-21s %6.2f s  client %5.2f %%  X server %5.2f %%\n' "$kind" "$(awk -v n=$((t1 - t0)) 'BEGIN { print n / 1e9 }')" \
        "$(percent "$((c1 - c0))" "$((t1 - t0))")" "$(percent "$((x1 - x0))" "$((t1 - t0))")" >&2
}

# run_ns PID: the time its threads have run, in ns (the first field of each
# /proc/PID/task/TID/schedstat). Threads that ended are not in it, so it
# serves the paused stretches, where none come or go; there a few ms
# decide against a target of 0.1 %, finer than utime + stime's ticks.
run_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ t += $1 } END { printf "%d", t }'; }
# percent TICKS NANOSECONDS: percent of one core.
percent() { awk -v t="$1" -v ns="$2" -v hz="$clock_ticks" 'BEGIN { printf "%.3f", (t / hz) / (ns / 1e9) * 100 }'; }
# total KIND [x]: the percent of one core over all of KIND's stretches, of
# the program, or with x of the program and the X server together.
total() {
    awk -v hz="$clock_ticks" -v both="${2:-}" '{ t += $1 + (both ? $2 : 0); ns += $3 }
        END { printf "%.3f", (t / hz) / (ns / 1e9) * 100 }' "$work/$1"
}
# total_run KIND: the percent of one core by the threads' run time.
total_run() { awk '{ r += $4; ns += $3 } END { printf "%.3f", r / ns * 100 }' "$work/$1"; }
title_has() { case "$(xdotool getwindowname "$window" 2>/dev/null)" in *"$1"*) return 0 ;; esac; return 1; }

[ "$only" = first-frames ] && runs=0
[ "$runs" -gt 0 ] && echo "floor_ratios: $runs runs of $stretch s stretches (game: window, full screen, paused by key, paused inactive; then the floor)" >&2
for run in $(seq "$runs"); do
    echo "run $run:" >&2
    start_program game "$game" -u SDL_AUDIODRIVER PLUMORA_REPORT_FRAMES=1
    play_start=$(date +%s%N)
    sleep "$settle"
    measure game_window "$stretch" keys

    xdotool key F11; sleep 1.5
    read -r _ _ width height < <(xdotool getwindowgeometry --shell "$window" | awk -F= '/^(X|Y|WIDTH|HEIGHT)=/ { printf "%s ", $2 }')
    [ "${width:-0}" -ge 1280 ] || { echo "floor_ratios: F11 did not put the game in full screen (${width:-?} x ${height:-?})" >&2; exit 2; }
    measure game_full "$stretch" keys
    xdotool key F11; sleep 1

    activate
    play_ns=$(( $(date +%s%N) - play_start ))
    xdotool key Pause; sleep 0.5
    title_has "Game Paused" || { echo "floor_ratios: the Pause key did not pause the game" >&2; exit 2; }
    sleep "$settle"
    measure game_paused_key "$stretch"
    play_start=$(date +%s%N)
    xdotool key Pause; sleep 0.3

    xdotool windowminimize --sync "$window" >/dev/null 2>&1
    play_ns=$(( play_ns + $(date +%s%N) - play_start ))
    sleep "$settle"
    measure game_paused_inactive "$stretch"
    end_game "$run" "$play_ns"

    start_program floor "$floor"
    sleep "$settle"
    measure floor "$stretch" keys
    end_program
done

# First frames: the probe reads pixels that are certain once the first
# frame is on the screen. The game's are the stage-1 backdrop at fixed
# points of its 632 x 434 view (sky, hills, grass, path), which no sprite
# covers at the start; the bare window's are its four quadrants and a cross.
# shellcheck disable=SC2054  # the commas belong to the probe's X,Y
game_pixels=(--size 632x434 --pixel 300,60=224A94 --pixel 200,20=1A3A82 --pixel 60,300=467494
             --pixel 600,420=4E943A --pixel 240,400=BC9A62)
# shellcheck disable=SC2054
bare_pixels=(--pixel 80,60=204080 --pixel 560,60=804020 --pixel 80,420=208040 --pixel 560,420=C0C020
             --pixel 160,60=3070B0)
# first_frame KIND [VAR=VALUE | -u VAR]... PROBE ARGS...: one probe run (through
# env), its line appended to $work/KIND.
first_frame() {
    local kind=$1 line
    shift
    line=$(env "$@" 2>>"$work/probe.log") || { echo "floor_ratios: the probe saw no first frame ($kind)" >&2; show_log_end "$work/probe.log"; exit 2; }
    echo "$line" >>"$work/$kind"
    printf '  %-14s %s\n' "$kind" "$line" >&2
    sleep 0.5
}
# game_first_frame KIND PROGRAM: the game's first frame with a sound device
# (ff_KIND_sound) or with SDL's default driver (ff_KIND_quiet).
game_first_frame() {
    local kind=$1 program=$2 driver=$3
    if [ "$driver" = sound ]; then
        first_frame "ff_${kind}_sound" SDL_AUDIODRIVER=dummy "$probe" "${game_pixels[@]}" --log "$work/ff.log" -- "$program"
    else
        first_frame "ff_${kind}_quiet" -u SDL_AUDIODRIVER "$probe" "${game_pixels[@]}" --log "$work/ff.log" -- "$program"
    fi
}
echo "first frames, $frame_runs rounds:" >&2
for run in $(seq "$frame_runs"); do
    for driver in sound quiet; do
        # With a second game the two take turns at going first.
        if [ -n "$other_game" ] && ((run % 2 == 0)); then
            game_first_frame other "$other_game" "$driver"
            game_first_frame game "$game" "$driver"
        else
            game_first_frame game "$game" "$driver"
            [ -n "$other_game" ] && game_first_frame other "$other_game" "$driver"
        fi
        first_frame ff_bare "$probe" "${bare_pixels[@]}" --log "$work/ff.log" -- "$bare"
    done
done
# median KIND FIELD
median() {
    sed -E "s/.*$2=([0-9.]+).*/\1/" "$work/$1" | sort -n |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 99 }'; }
failed=0
verdict() {  # VALUE LIMIT: ok when value <= limit
    if awk -v v="$1" -v l="$2" 'BEGIN { exit !(v <= l) }'; then echo ok; else echo FAILS; fi
}
# The second game's rows (OTHER_GAME) are for comparison: they do not
# decide the exit status.
counting=1
row() {  # FIGURE GAME YARDSTICK RATIO TARGET VERDICT
    [ "$6" = ok ] || [ "$counting" = 0 ] || failed=1
    printf '%-47s %12s %12s %8s  %-22s %s\n' "$@"
}

megabytes() { awk -v k="$(median "$1" vmhwm_kb)" 'BEGIN { printf "%.1f", k / 1024 }'; }
ff_bare=$(median ff_bare first_frame_ms); mem_bare=$(megabytes ff_bare)
# first_frame_rows KIND LABEL: the four first-frame rows of ff_KIND_*.
first_frame_rows() {
    local kind=$1 label=$2 ff_sound ff_quiet mem_sound mem_quiet r
    ff_sound=$(median "ff_${kind}_sound" first_frame_ms); ff_quiet=$(median "ff_${kind}_quiet" first_frame_ms)
    mem_sound=$(megabytes "ff_${kind}_sound"); mem_quiet=$(megabytes "ff_${kind}_quiet")
    r=$(ratio "$ff_sound" "$ff_bare"); row "${label}exec to first frame, sound device, ms" "$ff_sound" "$ff_bare" "${r}x" "<= 1.3x bare window" "$(verdict "$r" 1.3)"
    r=$(ratio "$ff_quiet" "$ff_bare"); row "${label}exec to first frame, default driver, ms" "$ff_quiet" "$ff_bare" "${r}x" "<= 1.3x bare window" "$(verdict "$r" 1.3)"
    r=$(ratio "$mem_sound" "$mem_bare"); row "${label}peak RSS at first frame, sound dev, MB" "$mem_sound" "$mem_bare" "${r}x" "<= 1.5x bare window" "$(verdict "$r" 1.5)"
    r=$(ratio "$mem_quiet" "$mem_bare"); row "${label}peak RSS at first frame, default, MB" "$mem_quiet" "$mem_bare" "${r}x" "<= 1.5x bare window" "$(verdict "$r" 1.5)"
}

echo
printf '%-47s %12s %12s %8s  %-22s %s\n' figure game yardstick ratio target verdict
if [ "$runs" -gt 0 ]; then
    client_game=$(total game_window); client_floor=$(total floor)
    both_game=$(total game_window x); both_floor=$(total floor x)
    full=$(total game_full); full_both=$(total game_full x)
    paused_key=$(total_run game_paused_key); paused_inactive=$(total_run game_paused_inactive)
    r_client=$(ratio "$client_game" "$client_floor"); r_both=$(ratio "$both_game" "$both_floor")
    r_full=$(ratio "$full" "$client_game"); r_full_both=$(ratio "$full_both" "$both_game")
    row "client CPU playing in a window, % core" "$client_game" "$client_floor" "${r_client}x" "<= 1.6x floor" "$(verdict "$r_client" 1.6)"
    row "client + X server CPU, % core" "$both_game" "$both_floor" "${r_both}x" "<= 1.3x floor" "$(verdict "$r_both" 1.3)"
    row "full screen vs window, client % core" "$full" "$client_game" "${r_full}x" "<= 1.0x window" "$(verdict "$r_full" 1.0)"
    row "full screen vs window, client + X" "$full_both" "$both_game" "${r_full_both}x" "<= 1.0x window" "$(verdict "$r_full_both" 1.0)"
    row "paused by the Pause key, % core" "$paused_key" "-" "-" "<= 0.1 % of a core" "$(verdict "$paused_key" 0.1)"
    row "paused, window inactive, % core" "$paused_inactive" "-" "-" "<= 0.1 % of a core" "$(verdict "$paused_inactive" 0.1)"
fi
first_frame_rows game ""
if [ -n "$other_game" ]; then
    counting=0
    first_frame_rows other "other: "
fi
echo
if [ "$runs" -gt 0 ]; then
    echo "screen: 1280 x 1024, $refresh_note; CPU over $runs x $stretch s per figure, time resolution 1/$clock_ticks s"
    echo "paused figures by the threads' run time (schedstat, ns); by utime + stime: key $(total game_paused_key) %, inactive $(total game_paused_inactive) %"
    cat "$work/frame_reports"
    echo "X server alone while playing: game $(awk -v a="$both_game" -v b="$client_game" 'BEGIN { printf "%.3f", a - b }') %, floor $(awk -v a="$both_floor" -v b="$client_floor" 'BEGIN { printf "%.3f", a - b }') % of a core"
fi
[ -n "$other_game" ] && echo "other: $other_game, run in turn with $game (each goes first in every other round)"
echo "first frames: medians of $frame_runs game runs each and $((2 * frame_runs)) bare-window runs; sound device = SDL_AUDIODRIVER=dummy, default = SDL's own choice ($( [ -e /dev/snd ] && echo 'this machine has a sound card' || echo 'no sound card here: no device opens'))"
exit "$failed"
