#!/bin/bash
# with_window_manager.sh SCREEN COMMAND [ARG...]: runs COMMAND on an X server
# of its own (Xvfb with a screen of SCREEN, WIDTHxHEIGHTxDEPTH) under a
# window manager (openbox), as a desktop user has it, and exits with its
# status. Both are ended afterwards. A missing tool fails the run.
set -u
screen=$1
shift
for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "with_window_manager: $tool is not installed" >&2; exit 1; }
done
work=$(mktemp -d)
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; wait "${pids[i]}" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 200); do
    [ -s "$work/display" ] && break
    kill -0 "${pids[0]}" 2>/dev/null || break
    sleep 0.05
done
[ -s "$work/display" ] || { echo "with_window_manager: Xvfb did not start" >&2; tail -n 20 "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 0.5  # openbox takes over the screen

"$@"
