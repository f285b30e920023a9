#!/bin/bash
# browser_figures.sh [SITE [PLUMORA]]: the browser game (the static site in
# SITE, default build-web/site) measured in Debian's headless Chromium beside
# its yardsticks, in one run:
#   - transfer size: gzip -9 of each file the page loads, per file and in
#     all                                                   target <= 400 KB
#   - first painted frame: navigation start to the first animation frame
#     after the first putImageData (performance.now()), median of RUNS
#     (default 9) navigations, each in a fresh browser context, taking turns
#     with blank_canvas.html (one 632 x 431 canvas, one putImageData) served
#     by the same server and timed the same way        target <= 2 x blank
#   - ticks a second over PLAY_SECONDS (default 10) with the right arrow
#     held, against the animation frames counted in the page over the same
#     seconds                           target min(100, frame rate) +- 1 %
#   - the mean time of a tick in the page (performance.now() around the
#     timer's tick handler, summed by the page) against the desktop game's
#     (PLUMORA, default build/src/shell/plumora, under Xvfb + openbox with
#     PLUMORA_REPORT_FRAMES=1, the same key held for the same seconds; wall
#     time around the same handler) as a ratio                 no target
# SETTLE_SECONDS (default 1) pass before the key goes down, in both.
# Exit status: 0 when everything was measured (a missed target is a FAILS
# in the table), 2 when something could not be measured.
set -u

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
# shellcheck source=virtual_desktop.sh
. "$here/virtual_desktop.sh"
require_tools browser_figures node gzip Xvfb openbox xdotool
site=${1:-$repo/build-web/site}
find_game browser_figures "${2:-}"
[ -f "$site/index.html" ] || { echo "browser_figures: no index.html in $site (build the browser game)" >&2; exit 2; }
[ -x "${CHROMIUM_BIN:-/usr/lib/chromium/chromium}" ] || { echo "browser_figures: Chromium is not installed" >&2; exit 2; }
runs=${RUNS:-9}
play_seconds=${PLAY_SECONDS:-10}
settle_seconds=${SETTLE_SECONDS:-1}

# puppeteer-core comes from the page tests' npm project.
modules=$repo/web/tests
if [ ! -d "$modules/node_modules/puppeteer-core" ]; then
    (cd "$modules" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null) ||
        { echo "browser_figures: could not install puppeteer-core in $modules" >&2; exit 2; }
fi

# 1. The desktop game, its tick timed by its frame report.
start_virtual_desktop browser_figures
PLUMORA_REPORT_FRAMES=1 SDL_AUDIODRIVER=dummy "$game" >/dev/null 2>"$work/game.log" &
game_pid=$!
pids+=("$game_pid")
window=$(timeout 20 xdotool search --all --sync --onlyvisible --pid "$game_pid" --name 'Plumora' 2>/dev/null | head -n1)
if [ -z "$window" ]; then
    echo "browser_figures: the desktop game showed no window" >&2
    show_log_end "$work/game.log"
    exit 2
fi
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowfocus --sync "$window" >/dev/null 2>&1
sleep "$settle_seconds"
xdotool keydown Right
sleep "$play_seconds"
xdotool keyup Right
xdotool key Escape
for _ in $(seq 40); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.05; done
kill "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null
native_line=$(grep -m1 'plumora: frames presented' "$work/game.log")
[ -n "$native_line" ] || { echo "browser_figures: the desktop game wrote no frame report" >&2; show_log_end "$work/game.log"; exit 2; }
case "$native_line" in
    *" tick_mean_us="*) ;;
    *) echo "browser_figures: the desktop game reports no tick time (rebuild it): $native_line" >&2; exit 2 ;;
esac
case "$native_line" in
    *" ticks=0 "*) echo "browser_figures: the desktop game did not tick ($native_line)" >&2; exit 2 ;;
esac

# 2. The page, and the table.
node "$here/browser_figures.mjs" --site "$site" --modules "$modules" --native-line "$native_line" \
    --runs "$runs" --play-seconds "$play_seconds" --settle-seconds "$settle_seconds"
