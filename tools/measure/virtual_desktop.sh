# shellcheck shell=bash
# Sourced by the measuring scripts: the game program to measure, and a
# virtual X server with a window manager for it to run in. Everything the
# script started is ended when it exits, and its scratch directory removed.
#
# Each function takes the script's NAME first, for its error messages, and
# exits with status 2 when what it needs is not there.

# require_tools NAME TOOL...
require_tools() {
    local name=$1 tool
    shift
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "$name: $tool is not installed" >&2; exit 2; }
    done
}

# show_log_end FILE: the last 20 lines of a log on stderr, after a line that
# says how many there were (a failing X server can write hundreds of
# thousands).
show_log_end() {
    local file=$1 lines
    lines=$(wc -l <"$file" 2>/dev/null || echo 0)
    if ((lines > 20)); then
        echo "... the last 20 of $lines lines of $(basename "$file"):" >&2
    fi
    tail -n 20 "$file" >&2
}

# find_game NAME [PATH]: sets `game` to PATH, else $PLUMORA_BIN, else the
# program of the default build.
find_game() {
    local name=$1
    local repo
    repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    game=${2:-${PLUMORA_BIN:-$repo/build/src/shell/plumora}}
    [ -x "$game" ] || { echo "$name: no game executable at $game (build it, or pass its path)" >&2; exit 2; }
}

# start_virtual_desktop NAME [SCREEN]: starts Xvfb (a screen of SCREEN,
# WIDTHxHEIGHTxDEPTH, default 1280x1024x24) and openbox. Afterwards `work` is
# the scratch directory, DISPLAY and QT_QPA_PLATFORM point Qt at the server,
# and every pid appended to the array `pids` is ended at exit.
start_virtual_desktop() {
    local name=$1 screen=${2:-1280x1024x24}
    work=$(mktemp -d)
    pids=()
    trap end_virtual_desktop EXIT

    # A free display number, chosen by the server itself.
    # shellcheck disable=SC2086  # XVFB_EXTRA_ARGS: more server options, split on spaces
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp ${XVFB_EXTRA_ARGS:-} 3>"$work/display" 2>"$work/xvfb.log" &
    pids+=($!)
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "${pids[0]}" 2>/dev/null || break  # it ended: no use waiting
        sleep 0.05
    done
    [ -s "$work/display" ] || { echo "$name: Xvfb did not start" >&2; show_log_end "$work/xvfb.log"; exit 2; }
    DISPLAY=":$(head -n1 "$work/display")"
    export DISPLAY
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb

    openbox >"$work/openbox.log" 2>&1 &
    pids+=($!)
    sleep 0.5
}

# start_wayland_compositor NAME: on the virtual X desktop, starts weston
# with its X11 backend, whose window stands in for a screen and whose seat
# takes the keys sent to that window. Afterwards WAYLAND_DISPLAY names its
# socket (in a private XDG_RUNTIME_DIR) and `compositor_window` is the X
# window of its output. Programs started with DISPLAY unset can only use Wayland.
start_wayland_compositor() {
    local name=$1
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export WAYLAND_DISPLAY=wayland-plumora
    weston --backend=x11-backend.so --width=1200 --height=900 --socket="$WAYLAND_DISPLAY" \
        --idle-time=0 >"$work/weston.log" 2>&1 &
    pids+=($!)
    # weston names the X window of its output in its log.
    compositor_window=""
    for _ in $(seq 200); do
        [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] &&
            compositor_window=$(sed -nE 's/.*x11 output .* window id ([0-9]+).*/\1/p' "$work/weston.log" | head -n1)
        [ -n "$compositor_window" ] && break
        kill -0 "${pids[-1]}" 2>/dev/null || break
        sleep 0.05
    done
    [ -n "$compositor_window" ] || { echo "$name: weston did not start" >&2; show_log_end "$work/weston.log"; exit 2; }
}

end_virtual_desktop() {
    # Only the processes this script started, newest first.
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
        wait "${pids[i]}" 2>/dev/null
    done
    rm -rf "$work"
}

# process_cpu_ticks PID: utime + stime of all its threads, in clock ticks
# (fields 14 and 15 of /proc/PID/stat; the name in parentheses may hold
# spaces, so count from after its closing parenthesis).
process_cpu_ticks() {
    local rest
    rest=$(sed 's/^.*) //' "/proc/$1/stat") || return 1
    awk '{ print $12 + $13 }' <<<"$rest"
}

# process_peak_kb PID: its peak resident memory (VmHWM) in kB.
process_peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
