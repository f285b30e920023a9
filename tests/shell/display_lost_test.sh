#!/bin/bash
# display_lost_test.sh PLUMORA: the game loses its display under it: the X
# server ends while the game runs in a window, with the help dialog open,
# and in full screen, and the Wayland compositor ends under a window. Each
# time the program must end with status 1 and say exactly one line on
# standard error: "plumora: the connection to the display was lost".
set -u
game=$1
for tool in Xvfb xdotool weston; do
    command -v "$tool" >/dev/null || { echo "display_lost_test: $tool is not installed" >&2; exit 1; }
done
work=$(mktemp -d)
pids=()
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; wait "${pids[i]}" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
# X servers start and end one at a time with those of the other tests
# (see with_x_server.sh): one ending could remove the socket of one started
# meanwhile on the same display number.
exec 9>>/tmp/plumora-x-servers.lock
export SDL_AUDIODRIVER=dummy
expected="plumora: the connection to the display was lost"
failed=0

# check NAME STATUS ERRFILE
check() {
    local lines
    lines=$(cat "$3")
    if [ "$2" -eq 1 ] && [ "$lines" = "$expected" ]; then
        echo "PASS $1"
    else
        echo "FAIL $1: status $2, standard error: [$lines]"
        failed=1
    fi
}

# ended_within SECONDS PID: whether the process ends within SECONDS. If
# not, its threads' stacks are shown (what it waits for is the fault) and
# it is killed.
ended_within() {
    local i
    for ((i = 0; i < $1 * 20; i++)); do kill -0 "$2" 2>/dev/null || return 0; sleep 0.05; done
    if command -v gdb >/dev/null; then
        timeout 60 gdb -p "$2" -batch -ex "thread apply all bt" 2>&1 | grep -E '^(Thread|#)' | head -n 80
    else
        grep -H . /proc/"$2"/task/*/wchan 2>/dev/null
    fi
    kill -9 "$2" 2>/dev/null
    return 1
}

# wait_for_window PID: the game's main window id once it is mapped.
wait_for_window() {
    local w
    for _ in $(seq 1200); do
        w=$(xdotool search --onlyvisible --pid "$1" --name '^Plumora$' 2>/dev/null | head -n1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.05
    done
    return 1
}

# x11_case NAME KEY [SHOWN]: the game on a fresh X server; KEY (or none) is
# pressed in its window, after which a window named SHOWN must be up; then
# the server ends.
x11_case() {
    local name=$1 key=$2 shown=${3:-} server game_pid window status
    flock -w 60 9
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null 9>&- &
    server=$!
    pids+=("$server")
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    flock -u 9
    export DISPLAY=":$(head -n1 "$work/display")"
    : >"$work/display"
    QT_QPA_PLATFORM=xcb "$game" 2>"$work/err" >/dev/null 9>&- &
    game_pid=$!
    pids+=("$game_pid")
    if ! window=$(wait_for_window "$game_pid"); then
        echo "FAIL $name: no game window"
        failed=1
        flock -w 60 9
        kill "$server"
        wait "$server" 2>/dev/null
        flock -u 9
        return
    fi
    # --sync waits for the focus without end: bounded, the key goes to the
    # window by its id anyway.
    timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null
    sleep 0.5
    if [ "$key" != none ]; then
        xdotool key --window "$window" "$key" 2>/dev/null || xdotool key "$key"
        sleep 1
    fi
    # What the key opens may take a while on a loaded machine: up to 30 s.
    if [ -n "$shown" ]; then
        for _ in $(seq 600); do
            xdotool search --onlyvisible --name "$shown" >/dev/null 2>&1 && break
            sleep 0.05
        done
        if ! xdotool search --onlyvisible --name "$shown" >/dev/null 2>&1; then
            echo "FAIL $name: no window named $shown before the end"
            failed=1
        fi
    fi
    flock -w 60 9
    kill "$server"
    wait "$server" 2>/dev/null
    flock -u 9
    if ! ended_within 20 "$game_pid"; then
        echo "FAIL $name: the game still runs 20 s after the server ended"
        failed=1
        return
    fi
    wait "$game_pid"
    status=$?
    check "$name" "$status" "$work/err"
}

x11_case "X server ended under a window" none
x11_case "X server ended under the help dialog" F1 'decription'
x11_case "X server ended under full screen" F11

# The same under a Wayland compositor.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --socket=wayland-lost --idle-time=0 >"$work/weston.log" 2>&1 &
compositor=$!
pids+=("$compositor")
for _ in $(seq 200); do [ -S "$XDG_RUNTIME_DIR/wayland-lost" ] && break; sleep 0.05; done
# The compositor ends once the game's window is on it with its first
# picture (the game's Wayland requests, WAYLAND_DEBUG=client, show the
# toplevel made and a buffer attached; up to 60 s on a loaded machine). The
# game does not tick there: the headless compositor has no keyboard, so the
# window never becomes active. The requests are left out of what the game
# said.
env -u DISPLAY WAYLAND_DISPLAY=wayland-lost QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    "$game" 2>"$work/err" >/dev/null &
game_pid=$!
pids+=("$game_pid")
for _ in $(seq 1200); do
    grep -q 'get_toplevel' "$work/err" && grep -q 'wl_surface@[0-9]*\.attach(wl_buffer' "$work/err" && break
    sleep 0.05
done
kill "$compositor"
wait "$compositor" 2>/dev/null
if ended_within 20 "$game_pid"; then
    wait "$game_pid"
    status=$?
else
    echo "the game still runs 20 s after the compositor ended"
    status=-1
fi
grep -v '^\[ *[0-9.]*\]' "$work/err" >"$work/err.said"
check "Wayland compositor ended under a window" "$status" "$work/err.said"

exit $failed
