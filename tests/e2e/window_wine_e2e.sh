#!/usr/bin/env bash
# End-to-end test of the Windows program under Wine on a private X server.
# Usage: window_wine_e2e.sh <wine-run.sh> <wine prefix> <kilnwise.exe> <window_state.exe> <kilnwise_xshot> <work dir>
#
# The window titled "Kilnwise" appears; a screenshot of it shows more than
# one colour; typing into the temperature box (Alt+T) changes the result
# box; File > About (Alt+F, A) shows the system's message box titled
# "About Kilnwise", owned by the main window, which is disabled while the box
# is up; Enter dismisses it, leaving the result as it was;
# File > Exit (Alt+F, X) ends the program with exit code 0.
# The screenshot tool is the native one of the Linux build (Wine's windows
# are X windows); without it the test is skipped (exit code 77).
set -euo pipefail
wine_run=$1 prefix=$2 program=$3 window_state=$4 xshot=$5 work=$6
source "$(dirname "$0")/x_session.sh"

if [ ! -x "$xshot" ]; then
    echo "no screenshot tool at $xshot (build the kilnwise_xshot target of the Linux build): skipped"
    exit 77
fi

fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/program.log" ] && sed 's/^/  program: /' "$work/program.log" >&2
    exit 1
}

xs_begin_test "$work"
echo "X server on $DISPLAY with openbox"

# Wine sets up a fresh prefix on first use, which takes a while on its own.
"$wine_run" "$prefix" "$program" >"$work/program.log" 2>&1 &
PROGRAM_PID=$!
WINDOW=$(xs_find_window 90 --onlyvisible --name '^Kilnwise$') ||
    fail "no visible window titled \"Kilnwise\" within 90 s; visible:
$(xs_visible_windows)"
xs_activate "$WINDOW" 20 || fail "the window did not become active"
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
echo "window $WINDOW: ${WIDTH}x${HEIGHT}"

shot="$work/window.png"
xs_screenshot "$xshot" "$WINDOW" "$shot" 20 || fail "no screenshot with anything drawn in it within 20 s"
read -r shot_width shot_height colours frame_top < <("$xshot" inspect "$shot")
echo "screenshot $shot: ${shot_width}x${shot_height}, $colours colours, frame top at row $frame_top"
[ "$colours" -ge 2 ] || fail "the screenshot is one colour"

# An open menu is a second visible window of the program, which Wine gives
# the program's class (and its title) too.
menu_is_open() { [ "$(xdotool search --onlyvisible --classname '^kilnwise\.exe$' 2>/dev/null | wc -l)" -ge 2 ]; }
open_file_menu() {
    xdotool key --clearmodifiers alt+f
    xs_wait_for 15 menu_is_open || fail "Alt+F opened no menu within 15 s; visible:
$(xs_visible_windows)"
}

# The result box lies 24 px below the top of the client area, under the menu bar.
result_box() {
    "$xshot" grab "$WINDOW" "$work/now.png" && "$xshot" region "$work/now.png" 8 $((frame_top + 24)) 257 21
}
result_changed() { [ "$(result_box)" != "$result_before" ]; }
result_before=$(result_box) || fail "cannot read the result box at row $((frame_top + 24))"
xdotool key --clearmodifiers alt+t
xdotool type --delay 60 "850"
xs_wait_for 15 result_changed || fail "typing 850 after Alt+T left the result box unchanged"
echo "typed 850 into the temperature box: the result box changed"
"$xshot" grab "$WINDOW" "$work/after-typing.png" || true

result_typed=$(result_box)
open_file_menu
xdotool key --clearmodifiers a
BOX=$(xs_find_window 30 --onlyvisible --name '^About Kilnwise$') ||
    fail "File > About: no box titled \"About Kilnwise\" within 30 s; visible:
$(xs_visible_windows)"
xs_screenshot "$xshot" "$BOX" "$work/about.png" 20 || fail "the About box shows nothing within 20 s"
echo "File > About: box $BOX shown ($work/about.png)"
# The box is modal: Windows has disabled its owner, the main window. (Keys
# typed at the main window are no test under Wine, which delivers them to a
# disabled window when the X focus is forced onto it.)
window_state() { "$wine_run" "$prefix" "$window_state" "$1" 2>&1 | tr -d '\r'; }
window_state_is() { [ "$(window_state "$1")" = "$2" ]; }
xs_wait_for 20 window_state_is "About Kilnwise" "enabled Kilnwise" ||
    fail "the About box's state and owner: '$(window_state "About Kilnwise")', want 'enabled Kilnwise'"
xs_wait_for 20 window_state_is Kilnwise "disabled -" ||
    fail "the main window under the About box: '$(window_state Kilnwise)', want 'disabled -'"
echo "the box is owned by the main window, which is disabled while it is up"
xs_activate "$BOX" 10 || fail "the About box did not become active"
xdotool key --clearmodifiers Return
xs_wait_for 15 eval '! xs_is_viewable "$BOX"' || fail "the About box is still up 15 s after Enter"
xs_activate "$WINDOW" 20 || fail "the main window did not become active again"
xs_wait_for 20 window_state_is Kilnwise "enabled -" ||
    fail "the main window after the About box: '$(window_state Kilnwise)', want 'enabled -'"
[ "$(result_box)" = "$result_typed" ] || fail "the result box changed across the About box"
echo "About box dismissed with Enter; the result is unchanged"

open_file_menu
xdotool key --clearmodifiers x
xs_wait_program_exit 20 || fail "still running 20 s after File > Exit"
[ "$XS_EXIT_CODE" -eq 0 ] || fail "exit code $XS_EXIT_CODE after File > Exit, want 0"
echo "File > Exit: exit code 0"
echo "PASS"
