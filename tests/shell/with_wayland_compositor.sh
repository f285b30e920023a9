#!/bin/bash
# with_wayland_compositor.sh COMMAND [ARG...]: runs COMMAND as a native
# Wayland client of a compositor of its own (weston, headless, drawing in
# software, its screenshot interface open) and exits with its status. The
# compositor is ended afterwards. A missing tool fails the run.
#
# CTest runs each test case this way, one compositor per case. A test
# program asked only for the names of its tests (--gtest_list_tests, as
# CTest's test discovery asks) needs no compositor and runs without one.
set -u
for arg in "$@"; do
    [ "$arg" = --gtest_list_tests ] && exec "$@"
done
for tool in weston weston-screenshooter; do
    command -v "$tool" >/dev/null || { echo "with_wayland_compositor: $tool is not installed" >&2; exit 1; }
done
work=$(mktemp -d)
compositor=""
cleanup() {
    [ -n "$compositor" ] && { kill "$compositor" 2>/dev/null; wait "$compositor" 2>/dev/null; }
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export WAYLAND_DISPLAY=wayland-plumora-test
weston --backend=headless-backend.so --use-pixman --width=1200 --height=900 --socket="$WAYLAND_DISPLAY" \
    --idle-time=0 --debug >"$work/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 200); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    kill -0 "$compositor" 2>/dev/null || break
    sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || { echo "with_wayland_compositor: weston did not start" >&2; tail -n 20 "$work/weston.log" >&2; exit 1; }
sleep 0.5  # the shell's background and panel

env -u DISPLAY QT_QPA_PLATFORM=wayland "$@"
