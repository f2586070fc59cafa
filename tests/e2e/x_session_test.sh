#!/usr/bin/env bash
# The waits of x_session.sh beside a program that makes and destroys windows
# without pause for eight seconds, as Wine does while a program starts, and
# shows the window looked for half-way: a search that one X error ends
# ("BadWindow") gives up during the churn, a wait that retries until its
# deadline finds the window.
# Usage: x_session_test.sh <window_churn> <work dir>
set -euo pipefail
churn=$1 work=$2
source "$(dirname "$0")/x_session.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

xs_begin_test "$work"
"$churn" Target 8000 &
PROGRAM_PID=$!
window=$(xs_find_window 60 --onlyvisible --name '^Target$') || fail "no window named Target within 60 s; visible:
$(xs_visible_windows | grep -v '"helper"')"
echo "found window $window among the windows that come and go"
xs_activate "$window" 30 || fail "window $window did not become active"
echo "window $window is active"
echo "PASS"
