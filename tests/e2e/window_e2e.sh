#!/usr/bin/env bash
# End-to-end test of the real program on a private X server.
# Usage: window_e2e.sh <kilnwise program> <kilnwise_xshot> <work dir>
#
# Launch 1, with Qt's own -qwindowtitle option, which must change nothing:
# the window appears with the name "Kilnwise" and a client area of 273 x 209
# below its menu bar; its outer frame is centred on the screen to the pixel,
# and stays where it is when minimised and restored; a screenshot of it is a
# PNG of the window's size with a drawn picture; typing into the temperature
# box (Alt+T) changes the result box; File > Exit (Alt+F, X) ends it with
# exit code 0.
# Launch 2, at QT_SCALE_FACTOR=2: the frame is centred to the device pixel;
# Alt+F4, which the window manager turns into a close request, ends it with
# exit code 0.
#
# Geometry: Qt draws the menu bar inside the program's top-level X window,
# so that window is the menu bar with the client area under it. The test
# requires the width 273 exactly, and the height 209 plus the menu bar,
# where the client area starts at the row of the screenshot where its
# sunken frame starts: a line across the window in the frame's dark colour
# that goes on down the left edge.
set -euo pipefail
program=$1 xshot=$2 work=$3
source "$(dirname "$0")/x_session.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

xs_begin_test "$work"
echo "X server on $DISPLAY with openbox"

WINDOW=
launch() { # <run name> [program arguments...]
    local name=$1
    shift
    "$program" "$@" >"$work/program-$name.log" 2>&1 &
    PROGRAM_PID=$!
    WINDOW=$(xs_wait_window "$PROGRAM_PID" 20) ||
        fail "$name: no visible window named \"Kilnwise\" within 20 s (log: $work/program-$name.log); visible:
$(xs_visible_windows)"
    xs_activate "$WINDOW" 10 || fail "$name: the window did not become active"
}

expect_exit_zero() { # <run name>
    xs_wait_program_exit 10 || fail "$1: the program is still running 10 s after the close"
    [ "$XS_EXIT_CODE" -eq 0 ] || fail "$1: exit code $XS_EXIT_CODE, want 0 (log: $work/program-$1.log)"
    echo "$1: closed, exit code 0"
}

# An open menu is a second visible window of the program.
menu_is_open() {
    [ "$(xdotool search --all --onlyvisible --pid "$PROGRAM_PID" --name '.*' 2>/dev/null | wc -l)" -ge 2 ]
}

state_is() { [ "$(xs_window_state "$WINDOW")" = "$1" ]; }

# The window manager's frame round the window, as "x y width height".
frame_geometry() {
    local frame
    frame=$(xwininfo -id "$WINDOW" -tree | awk '/Parent window id/ { print $4 }')
    xwininfo -id "$frame" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}

# Centred by the outer size on the 1024 x 768 screen, halves truncated.
# The frame may still be settling when the window first shows.
frame_is_centred() {
    local x y w h
    read -r x y w h < <(frame_geometry)
    [ "$x" -eq $(((1024 - w) / 2)) ] && [ "$y" -eq $(((768 - h) / 2)) ] && [ "$h" -gt "$HEIGHT" ]
}

expect_centred() { # <run name>
    eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
    xs_wait_for 5 frame_is_centred || fail "$1: frame at $(frame_geometry) (x y w h) is not centred on 1024 x 768"
    echo "$1: frame $(frame_geometry) (x y w h), centred"
}

# Launch 1: geometry, centring, screenshot, typing, File > Exit.
launch exit-from-menu -qwindowtitle Other
expect_centred exit-from-menu
centred=$(frame_geometry)
xdotool windowminimize "$WINDOW"
xs_wait_for 10 state_is Iconic || fail "minimised: window state '$(xs_window_state "$WINDOW")', want Iconic"
xs_activate "$WINDOW" 10 || fail "the minimised window was not restored"
xs_wait_for 10 state_is Normal || fail "restored: window state '$(xs_window_state "$WINDOW")', want Normal"
xs_wait_for 5 eval '[ "$(frame_geometry)" = "$centred" ]' || fail "restored at $(frame_geometry), was $centred"
echo "minimised and restored: the frame stays at $centred"
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
echo "window $WINDOW: ${WIDTH}x${HEIGHT}"
[ "$WIDTH" -eq 273 ] || fail "window width $WIDTH, want 273"
menu_bar=$((HEIGHT - 209))
[ "$menu_bar" -ge 10 ] && [ "$menu_bar" -le 60 ] || fail "window height $HEIGHT leaves $menu_bar px for the menu bar"

shot="$work/window.png"
xs_screenshot "$xshot" "$WINDOW" "$shot" 10 || fail "no screenshot with anything drawn in it within 10 s"
[ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$shot is not a PNG"
read -r shot_width shot_height colours frame_top < <("$xshot" inspect "$shot")
echo "screenshot $shot: ${shot_width}x${shot_height}, $colours colours, frame top at row $frame_top"
[ "$shot_width" -eq "$WIDTH" ] && [ "$shot_height" -eq "$HEIGHT" ] || fail "screenshot size ${shot_width}x${shot_height}, want ${WIDTH}x${HEIGHT}"
[ "$colours" -ge 4 ] || fail "screenshot has only $colours colours: nothing drawn"
[ "$frame_top" -eq "$menu_bar" ] || fail "client area starts at row $frame_top, want $menu_bar (client height $((HEIGHT - frame_top)), want 209)"

# The result box (client 8,24 257x21) must show a new value once "850"
# replaces the selected temperature.
result_box() {
    "$xshot" grab "$WINDOW" "$work/now.png" && "$xshot" region "$work/now.png" 8 $((menu_bar + 24)) 257 21
}
result_changed() { [ "$(result_box)" != "$result_before" ]; }
result_before=$(result_box)
xdotool key --clearmodifiers alt+t
xdotool type --delay 30 "850"
xs_wait_for 10 result_changed || fail "typing 850 after Alt+T left the result box unchanged ($work/now.png)"
echo "typed 850 into the temperature box: the result box changed"

xdotool key --clearmodifiers alt+f
xs_wait_for 10 menu_is_open || fail "Alt+F opened no menu; visible:
$(xs_visible_windows)"
xdotool key --clearmodifiers x
expect_exit_zero exit-from-menu

# Launch 2: scaled, Alt+F4.
QT_SCALE_FACTOR=2 launch alt-f4
expect_centred alt-f4
xdotool key --clearmodifiers alt+F4
expect_exit_zero alt-f4
echo "PASS"
