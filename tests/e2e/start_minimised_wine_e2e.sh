#!/usr/bin/env bash
# End-to-end test of the launcher's show command under Wine: launched with
# SW_SHOWMINNOACTIVE, as Windows' "start /min" and a shortcut set to run
# minimised launch it, the Kilnwise window starts minimised; restored and
# closed with Alt+F4 it ends with exit code 0. (Wine's own "start /min" passes
# SW_SHOWMINIMIZED instead, so a small launcher gives the show command.)
# Usage: start_minimised_wine_e2e.sh <wine-run.sh> <wine prefix> <launcher.exe> <kilnwise.exe> <work dir>
set -euo pipefail
wine_run=$1 prefix=$2 launcher=$3 program=$4 work=$5
source "$(dirname "$0")/x_session.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

xs_begin_test "$work"

# The launcher returns the program's exit code. Wine's drive Z: is the root.
SW_SHOWMINNOACTIVE=7
"$wine_run" "$prefix" "$launcher" "$SW_SHOWMINNOACTIVE" "Z:${program//\//\\}" >"$work/program.log" 2>&1 &
PROGRAM_PID=$!
state_is() { [ "$(xs_window_state "$WINDOW")" = "$1" ]; }
WINDOW=$(xs_find_window 90 --name '^Kilnwise$') || fail "no window titled \"Kilnwise\" within 90 s; visible:
$(xs_visible_windows)"
xs_wait_for 15 state_is Iconic || fail "window state '$(xs_window_state "$WINDOW")', want Iconic"
echo "start /min: the window is minimised"

xs_activate "$WINDOW" 20 || fail "the minimised window was not restored"
xs_wait_for 15 state_is Normal ||
    fail "the window did not come back from minimised: state '$(xs_window_state "$WINDOW")'"
xdotool key --clearmodifiers alt+F4
xs_wait_program_exit 20 || fail "still running 20 s after Alt+F4"
[ "$XS_EXIT_CODE" -eq 0 ] || fail "exit code $XS_EXIT_CODE after Alt+F4, want 0"
echo "PASS"
