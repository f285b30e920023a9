#!/bin/bash
# desktop_run.sh x11|wayland [PLUMORA]: one run of the game as a player has
# it, on a virtual desktop: started, its first frame presented, ended with
# Esc; the run passes when the program then exits with status 0.
#
#   x11      Xvfb with openbox, the X11 platform (QT_QPA_PLATFORM=xcb)
#   wayland  weston on that Xvfb, the game started without DISPLAY, so it
#            runs natively on Wayland; the Esc goes through weston's seat
#
# PLUMORA defaults to the program of the default build. Under Wayland the
# time to the first frame includes a few seconds of weston's own start: the
# game's window is mapped only when weston's shell is ready. Prints one line
# with the outcome; exit status 0 when the run passed, 1 when it failed, 2
# when a tool is missing or the desktop did not start.
set -u

# shellcheck source=measure/virtual_desktop.sh
. "$(dirname "$0")/measure/virtual_desktop.sh"

kind=${1:-}
[[ $kind == x11 || $kind == wayland ]] || { echo "usage: $0 x11|wayland [PLUMORA]" >&2; exit 2; }
name="desktop_run $kind"
require_tools "$name" Xvfb openbox xdotool
[[ $kind == wayland ]] && require_tools "$name" weston
find_game "$name" "${2:-}"

start_virtual_desktop "$name"
# No sound device is needed, and none may be there.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
log="$work/game.log"
if [[ $kind == x11 ]]; then
    PLUMORA_REPORT_STARTUP=1 "$game" >"$log" 2>&1 &
else
    start_wayland_compositor "$name"
    # The compositor's seat has the keyboard while its window has the X focus.
    xdotool windowactivate --sync "$compositor_window" 2>/dev/null || xdotool windowfocus --sync "$compositor_window"
    env -u DISPLAY -u QT_QPA_PLATFORM PLUMORA_REPORT_STARTUP=1 "$game" >"$log" 2>&1 &
fi
game_pid=$!
pids+=("$game_pid")

fail() {
    echo "$name: $*" >&2
    show_log_end "$log"
    exit 1
}

# The sanitizer build takes a few seconds to its first frame.
frame=""
for _ in $(seq 600); do
    frame=$(grep -m1 'first frame presented' "$log") && break
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
done
[ -n "$frame" ] || fail "no frame presented within 30 s"
! grep -q 'Could not find the Qt platform plugin' "$log" || fail "the toolkit lacked a platform plugin"

# The key goes to the game's window (X11) or to the compositor's window,
# whose seat hands it to the game's surface, active since it was mapped.
if [[ $kind == x11 ]]; then
    target=$(xdotool search --onlyvisible --name '^Plumora$' | head -n1)
else
    target=$compositor_window
fi
[ -n "$target" ] || fail "no window to send Esc to"
xdotool windowactivate --sync "$target" 2>/dev/null || xdotool windowfocus --sync "$target"
xdotool key --clearmodifiers Escape

for _ in $(seq 400); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$game_pid" 2>/dev/null && fail "still running 20 s after Esc"
wait "$game_pid"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status after Esc"
echo "$name: $(sed -E 's/^plumora: (first frame presented [0-9.]+ ms after process start).*/\1/' <<<"$frame"); Esc ended it with exit status 0"
