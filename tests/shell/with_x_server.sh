#!/bin/bash
# with_x_server.sh [--window-manager] SCREEN [XVFB-OPTION...] -- COMMAND [ARG...]:
# runs COMMAND on an X server of its own (Xvfb with a screen of SCREEN,
# WIDTHxHEIGHTxDEPTH, and the options given), under a window manager
# (openbox) where asked, as a desktop user has it, and exits with its status.
# Both are ended afterwards. A missing tool fails the run.
#
# CTest runs each test case this way, one server per case. A test program
# asked only for the names of its tests (--gtest_list_tests, as CTest's test
# discovery asks) needs no server and runs without one.
set -u
manager=false
if [ "${1:-}" = --window-manager ]; then
    manager=true
    shift
fi
screen=$1
shift
options=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    options+=("$1")
    shift
done
[ "${1:-}" = -- ] || { echo "with_x_server: no -- before the command" >&2; exit 2; }
shift
for arg in "$@"; do
    [ "$arg" = --gtest_list_tests ] && exec "$@"
done

tools=(Xvfb flock)
$manager && tools+=(openbox xdotool)
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "with_x_server: $tool is not installed" >&2; exit 1; }
done
work=$(mktemp -d)
pids=()
# Servers started side by side can take the same display number, and a
# server that ends can remove the socket of one started meanwhile on the
# number it gave up: seen as a test whose window manager found another
# test's server. Starting and ending servers go one at a time, under a lock
# that every run of this script (and the display-lost test) takes; what runs
# on the server does not hold it.
exec 9>>/tmp/plumora-x-servers.lock
cleanup() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        ((i == 0)) && flock -w 60 9
        kill "${pids[i]}" 2>/dev/null
        wait "${pids[i]}" 2>/dev/null
    done
    flock -u 9
    rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display itself and writes its number once it
# listens.
flock -w 60 9
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset "${options[@]}" 3>"$work/display" 2>"$work/xvfb.log" 9>&- &
pids+=($!)
# The number is whole once its line has ended.
for _ in $(seq 400); do
    grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null && [ -z "$(tail -c1 "$work/display")" ] && break
    kill -0 "${pids[0]}" 2>/dev/null || break
    sleep 0.05
done
flock -u 9
[ -s "$work/display" ] || { echo "with_x_server: Xvfb did not start" >&2; tail -n 20 "$work/xvfb.log" >&2; exit 1; }
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

if $manager; then
    # The server answers a client before the window manager comes.
    for _ in $(seq 400); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && break
        sleep 0.05
    done
    openbox >"$work/openbox.log" 2>&1 9>&- &
    pids+=($!)
    # openbox has taken over the screen once it has set up its desktops
    # (a loaded machine may take seconds).
    for _ in $(seq 400); do
        xdotool get_num_desktops >/dev/null 2>&1 && break
        kill -0 "${pids[1]}" 2>/dev/null || break
        sleep 0.05
    done
    xdotool get_num_desktops >/dev/null 2>&1 ||
        { echo "with_x_server: openbox did not start" >&2; tail -n 20 "$work/openbox.log" >&2; exit 1; }
    sleep 0.1  # and has taken the windows already there
fi

"$@" 9>&-
