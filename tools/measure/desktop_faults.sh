#!/bin/bash
# desktop_faults.sh [PLUMORA]: the game on a real X server with a window
# manager (Xvfb + openbox) and a second X client (xmessage), checked the way
# a player meets it. Each check prints PASS or FAIL with what it measured;
# the exit status is 1 if any check failed.
#
#   quiet start    nothing on the terminal at start (no sound library errors
#                  without a sound card, no toolkit messages)
#   command line   -qwindowtitle, -reverse, -stylesheet and
#                  -platformpluginpath change nothing
#   about chain    Help > About, OK, OK (RUNS times, default 30): afterwards
#                  the main window is the active window, and whenever it is
#                  not, the game does not move behind the other window
#   stuck key      keypad 2 held, Num Lock tapped, keypad 2 released: the
#                  bird stops (Xvfb's keymap leaves keypad Down as it is
#                  under Shift, so Num Lock stands in for both)
#   window limit   after each of two returns from full screen the frame,
#                  dragged larger, stays within 640 x 480 and does not jump
#   small screens  on 320 x 240 and 640 x 480 screens the frame's top-left
#                  corner is on the screen, and on 640 x 480 all of it
set -u

# shellcheck source=virtual_desktop.sh
. "$(dirname "$0")/virtual_desktop.sh"
require_tools desktop_faults Xvfb openbox xdotool xprop xwininfo xmessage import convert compare
find_game desktop_faults "${1:-}"
runs=${RUNS:-30}
failed=0

report() {  # report PASS|FAIL NAME DETAILS
    echo "$1 $2: $3"
    [ "$1" = PASS ] || failed=1
}

# start_game [ARG...]: starts the game on the current desktop; sets
# game_pid and main (its main window), and its standard error goes to
# $work/game.err.
start_game() {
    env -u DBUS_SESSION_BUS_ADDRESS "$game" "$@" >"$work/game.out" 2>"$work/game.err" &
    game_pid=$!
    pids+=("$game_pid")
    main=""
    # The main window is the one the window manager framed: the game view
    # has a native window of its own inside it, with the same process.
    local w
    for _ in $(seq 100); do
        for w in $(xdotool search --onlyvisible --pid "$game_pid" --name '.' 2>/dev/null); do
            xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '=' && main=$w
        done
        [ -n "$main" ] && break
        sleep 0.05
    done
    sleep 1  # the display starts and the first frames run
}

# frame_of WIN: sets cx cy cw ch (client area) and fx fy fw fh (the frame
# around it, from the window manager's frame extents).
frame_of() {
    eval "$(xwininfo -id "$1" | awk -F: '
        /Absolute upper-left X/ { print "cx=" $2+0 } /Absolute upper-left Y/ { print "cy=" $2+0 }
        /^ *Width/ { print "cw=" $2+0 } /^ *Height/ { print "ch=" $2+0 }')"
    local l r t b
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -nE 's/.*= //; s/,//gp')
    l=${l:-0} r=${r:-0} t=${t:-0} b=${b:-0}  # a window without a frame
    fx=$((cx - l)) fy=$((cy - t)) fw=$((cw + l + r)) fh=$((ch + t + b))
}

# moves_behind: pixels of the game's client area that changed in half a
# second (0 while no frame runs).
moves_behind() {
    frame_of "$main"
    import -window root -crop "${cw}x${ch}+${cx}+${cy}" "$work/a.png"
    sleep 0.5
    import -window root -crop "${cw}x${ch}+${cx}+${cy}" "$work/b.png"
    compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 | awk '{ print int($1) }'
}

# bird_y: the mean height of the bird's yellow belly in the left part of the
# picture (the bird starts at the top left and the check moves it only up
# and down); -1 if it cannot be seen.
bird_y() {
    frame_of "$main"
    import -window root -crop "200x$((ch - 20))+${cx}+$((cy + 20))" "$work/bird.png"
    convert "$work/bird.png" -depth 8 txt:- | awk -F'[,:() ]+' '
        NR > 1 { r = $3; g = $4; b = $5
                 if (r > 235 && g > 195 && g < 225 && b < 100) { sum += $2; n++ } }
        END { print (n > 20) ? int(sum / n) : -1 }'
}

# --- quiet start and the command line -------------------------------------
(
    start_virtual_desktop desktop_faults
    printf '* { background: rgb(255,0,0); color: rgb(255,0,0); }\n' >"$work/red.qss"
    mkdir -p "$work/plugins"
    start_game
    quiet_lines=$(wc -l <"$work/game.err")
    if [ "$quiet_lines" -eq 0 ]; then
        report PASS "quiet start" "0 lines on standard error"
    else
        report FAIL "quiet start" "$quiet_lines lines on standard error: $(head -3 "$work/game.err" | tr '\n' '|')"
    fi
    kill "$game_pid"; wait "$game_pid" 2>/dev/null

    start_game -qwindowtitle HACKED -reverse -stylesheet "$work/red.qss" -platformpluginpath "$work/plugins"
    title=$(xdotool getwindowname "$main")
    frame_of "$main"
    import -window root -crop "${cw}x18+${cx}+${cy}" "$work/menubar.png"
    red=$(convert "$work/menubar.png" -fx 'r > 0.95 && g < 0.05 && b < 0.05' -format '%[fx:int(mean * w * h)]' info:)
    lines=$(wc -l <"$work/game.err")
    if [ "$title" = Plumora ] && [ "$red" -lt 50 ] && [ "$lines" -eq 0 ]; then
        report PASS "command line" "title '$title', $red red pixels in the menu bar, $lines lines on standard error"
    else
        report FAIL "command line" "title '$title', $red red pixels in the menu bar, $lines lines on standard error"
    fi
    exit $failed
) || failed=1

# --- the About chain with a second application ------------------------------
(
    start_virtual_desktop desktop_faults
    xmessage -geometry 250x80+1000+900 "another application" 2>/dev/null &
    pids+=($!)
    sleep 0.5
    start_game
    elsewhere=0 ticking=0 worst=0
    for _ in $(seq "$runs"); do
        xdotool windowactivate --sync "$main" 2>/dev/null
        sleep 0.2
        xdotool key alt+h; sleep 0.2; xdotool key a; sleep 0.4   # Help > About
        xdotool key Return; sleep 0.4                            # its OK: the Advertisement
        xdotool key Return; sleep 0.5                            # the Advertisement's OK
        active=$(xdotool getactivewindow 2>/dev/null)
        if [ "$active" != "$main" ]; then
            elsewhere=$((elsewhere + 1))
            changed=$(moves_behind)
            [ "$changed" -gt 0 ] && ticking=$((ticking + 1))
            [ "$changed" -gt "$worst" ] && worst=$changed
        fi
    done
    detail="$elsewhere of $runs chains left another window active, $ticking of them with the game moving behind it (up to $worst pixels in 0.5 s)"
    if [ "$elsewhere" -eq 0 ] && [ "$ticking" -eq 0 ]; then report PASS "about chain" "$detail"; else report FAIL "about chain" "$detail"; fi

    # The plain case: another window brought to the front stops the game.
    xdotool search --name 'another application' windowactivate --sync 2>/dev/null
    sleep 0.3
    changed=$(moves_behind)
    if [ "$changed" -eq 0 ]; then
        report PASS "behind another window" "0 pixels changed in 0.5 s"
    else
        report FAIL "behind another window" "$changed pixels changed in 0.5 s"
    fi
    exit $failed
) || failed=1

# --- a movement key that must come up ---------------------------------------
(
    start_virtual_desktop desktop_faults 800x600x24
    start_game
    xdotool windowactivate --sync "$main" 2>/dev/null
    sleep 0.3
    worst=0 held_moves=0
    for _ in 1 2 3; do
        xdotool key F2; sleep 0.3                   # a new game: the bird at the top left
        start=$(bird_y)
        xdotool keydown KP_Down; sleep 0.7          # keypad 2 held (Num Lock off): Down
        xdotool key Num_Lock; sleep 0.05            # Num Lock tapped on
        xdotool keyup KP_Down; sleep 0.05           # the same key up, read as keypad 2 now
        xdotool key Num_Lock                        # and off again
        released=$(bird_y); sleep 0.6; later=$(bird_y)
        walked=$((later - released))
        [ -n "${DEBUG_BIRD:-}" ] && echo "bird $start -> $released -> $later" >&2
        # The check counts only where the held key moved the bird it saw.
        [ "$start" -ge 0 ] && [ "$released" -gt $((start + 20)) ] && held_moves=$((held_moves + 1))
        [ "$released" -ge 0 ] && [ "$later" -ge 0 ] && [ "$walked" -gt "$worst" ] && worst=$walked
    done
    if [ "$held_moves" -lt 3 ]; then
        report FAIL "stuck key" "the held key moved the bird in only $held_moves of 3 tries (the check cannot judge)"
    elif [ "$worst" -le 10 ]; then
        report PASS "stuck key" "the bird moved at most $worst px in the 0.6 s after the release"
    else
        report FAIL "stuck key" "the bird walked on by $worst px in the 0.6 s after the release"
    fi
    exit $failed
) || failed=1

# --- the window's limit after returns from full screen ----------------------
(
    start_virtual_desktop desktop_faults
    start_game
    for round in 1 2; do
        xdotool windowactivate --sync "$main" 2>/dev/null
        xdotool key F11; sleep 1; xdotool key F11; sleep 1.5
        frame_of "$main"
        bx=$cx by=$cy
        # Drag the bottom-right corner far out (openbox: Alt + right button).
        xdotool mousemove $((cx + cw - 20)) $((cy + ch - 20)) keydown alt mousedown 3 sleep 0.2 \
            mousemove $((cx + cw + 60)) $((cy + ch + 60)) sleep 0.2 \
            mousemove $((cx + cw + 160)) $((cy + ch + 160)) sleep 0.3 mouseup 3 keyup alt
        sleep 0.5
        frame_of "$main"
        detail="return $round: frame ${fw}x${fh} after the drag, client moved by ($((cx - bx)), $((cy - by)))"
        if [ "$fw" -le 640 ] && [ "$fh" -le 480 ] && [ "$cx" -eq "$bx" ] && [ "$cy" -eq "$by" ]; then
            report PASS "window limit" "$detail"
        else
            report FAIL "window limit" "$detail"
        fi
    done
    exit $failed
) || failed=1

# --- small screens ---------------------------------------------------------
for screen in 320x240 640x480; do
    (
        start_virtual_desktop desktop_faults "${screen}x24"
        start_game
        frame_of "$main"
        sw=${screen%x*} sh=${screen#*x}
        detail="$screen: frame at ($fx, $fy), ${fw}x${fh}"
        ok=1
        [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] || ok=0
        if [ "$fw" -le "$sw" ] && [ "$fh" -le "$sh" ]; then
            [ $((fx + fw)) -le "$sw" ] && [ $((fy + fh)) -le "$sh" ] || ok=0
        fi
        if [ $ok -eq 1 ]; then report PASS "small screen" "$detail"; else report FAIL "small screen" "$detail"; fi
        exit $failed
    ) || failed=1
done

exit $failed
