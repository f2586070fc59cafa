#!/usr/bin/env bash
# Start-up without a usable display: the real program must print one line on
# standard error, headed by its own name, and exit with code 1, not abort.
# Usage: startup_failure.sh <kilnwise or kilnwise-workbench program> <work dir>
set -euo pipefail
program=$1 work=$2
name=$(basename "$program")
rm -rf "$work"
mkdir -p -m 700 "$work"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A display number with no server: no socket for it, and no TCP.
unused=77
while [ -e "/tmp/.X11-unix/X$unused" ] || [ -e "/tmp/.X$unused-lock" ]; do
    unused=$((unused + 1))
done

# <case> <expected stderr line> <env assignments...>
expect_failure() {
    local name=$1 line=$2
    shift 2
    local code=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" "$@" \
        timeout 20 "$program" >"$work/out" 2>"$work/err" </dev/null || code=$?
    [ "$code" -eq 1 ] || fail "$name: exit code $code, want 1 (stderr: $(cat "$work/err"))"
    [ ! -s "$work/out" ] || fail "$name: wrote to standard output: $(cat "$work/out")"
    [ "$(cat "$work/err")" = "$line" ] || fail "$name: stderr is '$(cat "$work/err")', want '$line'"
    echo "$name: exit code 1, \"$line\""
}

expect_failure "display without a server" "$name: cannot open the display ':$unused'" DISPLAY=":$unused"
expect_failure "no display at all" "$name: cannot open a display: DISPLAY is not set"
expect_failure "unknown window system" "$name: cannot start the window system 'nosuch'" QT_QPA_PLATFORM=nosuch
echo "PASS"
