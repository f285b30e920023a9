#!/bin/sh
# The desktop trace and the browser build's trace, held against each other:
# every scripted run in tests/web/traces/ goes through the desktop build's
# plumora-trace (the game's main window, offscreen) and through the browser
# build's plumora-trace.js under node (the windowless host), and the two
# outputs must be the same bytes, state lines and frame hashes alike. A line
# with an error fails the run too: a script that mistypes a command would
# otherwise agree with itself.
#
# Usage: tests/web/trace_agreement.sh DESKTOP_BUILD_DIR WEB_BUILD_DIR
set -u

if [ $# -ne 2 ]; then
    echo "usage: $0 DESKTOP_BUILD_DIR WEB_BUILD_DIR" >&2
    exit 2
fi
desktop=$1/tools/trace/plumora-trace
web=$2/plumora-trace.js
scripts=$(dirname "$0")/traces
for tool in "$desktop" "$web"; do
    if [ ! -f "$tool" ]; then
        echo "missing: $tool (build it first)" >&2
        exit 2
    fi
done

work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT INT TERM
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy

failed=0 runs=0 lines=0
for script in "$scripts"/*.txt; do
    name=$(basename "$script")
    runs=$((runs + 1))
    if ! "$desktop" <"$script" >"$work/desktop" 2>"$work/desktop.err"; then
        echo "FAIL $name: the desktop trace stopped with an error:" >&2
        cat "$work/desktop.err" >&2
        failed=$((failed + 1))
        continue
    fi
    if ! node "$web" <"$script" >"$work/web" 2>"$work/web.err"; then
        echo "FAIL $name: the node trace stopped with an error:" >&2
        cat "$work/web.err" >&2
        failed=$((failed + 1))
        continue
    fi
    if ! cmp -s "$work/desktop" "$work/web"; then
        # The first line where they part (or where one ends).
        awk 'NR == FNR { d[FNR] = $0; n = FNR; next }
             { w[FNR] = $0; m = FNR }
             END {
                 last = n > m ? n : m
                 for (i = 1; i <= last; i++) {
                     if (!(i in d)) { printf "line %d: the desktop trace ends; node has\n  %s\n", i, w[i]; exit }
                     if (!(i in w)) { printf "line %d: the node trace ends; desktop has\n  %s\n", i, d[i]; exit }
                     if (d[i] != w[i]) { printf "line %d:\n  desktop: %s\n  node:    %s\n", i, d[i], w[i]; exit }
                 }
                 print "the outputs differ in their last bytes (a line ending)"
             }' "$work/desktop" "$work/web" >"$work/where"
        echo "FAIL $name: the traces differ at $(cat "$work/where")" >&2
        failed=$((failed + 1))
        continue
    fi
    if grep -n '^{"error"' "$work/desktop" >"$work/errors"; then
        echo "FAIL $name: the script has a command the trace refuses, output line $(head -n 1 "$work/errors")" >&2
        failed=$((failed + 1))
        continue
    fi
    count=$(wc -l <"$work/desktop")
    frames=$(grep -c '^{"frame"' "$work/desktop")
    lines=$((lines + count))
    echo "ok   $name: $count lines ($frames frame hashes) the same"
done

if [ "$runs" -eq 0 ]; then
    echo "no scripts in $scripts" >&2
    exit 1
fi
echo "$runs scripts, $lines lines compared, $failed failed"
[ "$failed" -eq 0 ]
