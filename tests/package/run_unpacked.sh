#!/usr/bin/env bash
# Unpacks the Debian package into a scratch folder, never into the system,
# and runs what it holds: kilnwise-calc prints the start-up result, and the
# window program comes up on a private X server and closes with exit code 0
# on Alt+F4.
# Usage: run_unpacked.sh <.deb> <work dir>
set -euo pipefail
deb=$1 work=$2
command -v dpkg-deb >/dev/null || { echo "SKIP: dpkg-deb is not installed"; exit 77; }
source "$(dirname "$0")/../e2e/x_session.sh"

program_pid=
stop_all() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    xs_stop
}
trap stop_all EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work/root"
dpkg-deb -x "$deb" "$work/root"
bin="$work/root/usr/bin"

printed=$(LC_ALL=C "$bin/kilnwise-calc") || fail "the unpacked kilnwise-calc failed"
[ "$printed" = 0.455311757025905 ] || fail "the unpacked kilnwise-calc printed '$printed'"
echo "unpacked kilnwise-calc: $printed"

xs_start_xvfb "$work"
xs_start_wm "$work"
"$bin/kilnwise" >"$work/kilnwise.log" 2>&1 &
program_pid=$!
window=$(xs_wait_window "$program_pid" 20) ||
    fail "the unpacked kilnwise showed no window within 20 s (log: $work/kilnwise.log); visible:
$(xs_visible_windows)"
echo "unpacked kilnwise: window $window is up on $DISPLAY"
xs_activate "$window" 10 || fail "the unpacked kilnwise's window did not become active"
xdotool key --clearmodifiers alt+F4
xs_wait_for 10 eval '! kill -0 "$program_pid" 2>/dev/null' || fail "the unpacked kilnwise still runs 10 s after Alt+F4"
code=0
wait "$program_pid" || code=$?
program_pid=
[ "$code" -eq 0 ] || fail "the unpacked kilnwise exited with code $code after Alt+F4 (log: $work/kilnwise.log)"
echo "unpacked kilnwise: closed by Alt+F4, exit code 0"
echo "PASS"
