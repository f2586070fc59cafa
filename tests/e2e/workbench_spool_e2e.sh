#!/usr/bin/env bash
# End-to-end test of the workbench's temporary folder, the program on a
# private X server, its temporary folder in the work folder.
# Usage: workbench_spool_e2e.sh <kilnwise-workbench> <work dir>
#
# Run 1: a long log being processed (Alt+P), the program gets SIGTERM, as
# at a logout: it ends with 143 (128 + SIGTERM) and leaves nothing in the
# temporary folder. Then the same with SIGINT and SIGHUP.
# Run 2: killed outright (SIGKILL) while processing, it leaves its folder
# with the partial output, as nothing can stop that; the next start removes
# that folder and leaves the folder of a program still running alone.
# Run 3: the temporary folder removed under a running program (a cleaner of
# /tmp): the next run makes it again and processes the log.
set -euo pipefail
program=$1 work=$2
source "$(dirname "$0")/x_session.sh"

other=
fail() {
    echo "FAIL: $*" >&2
    [ -z "$other" ] || kill -KILL "$other" 2>/dev/null || true
    exit 1
}

xs_begin_test "$work"
export XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp" LC_ALL=C.UTF-8 QT_QPA_PLATFORMTHEME=
mkdir -p "$TMPDIR"

long="$work/long-log.csv"
awk 'BEGIN { print "time,probe (mV),temp (°C),co (atm)"
    for (i = 0; i < 3000000; i++) printf "%d,%d.%d,%d,0.2\n", 1765800000 + 5 * i, 1040 + i % 120, i % 10, 880 + i % 90 }' >"$long"
small="$work/small-log.csv"
printf 'probe (mV),temp (°C)\n1100,900\n1090,910\n' >"$small"

WINDOW=
launch() { # <run name> <log>
    # A script's background job starts with SIGINT ignored, which the
    # program would keep: it starts as from a terminal.
    env --default-signal=INT "$program" "$2" >"$work/program-$1.log" 2>&1 &
    PROGRAM_PID=$!
    WINDOW=$(xs_find_window 20 --all --onlyvisible --pid "$PROGRAM_PID" --name 'Kilnwise Workbench$') ||
        fail "$1: no workbench window within 20 s (log: $work/program-$1.log)"
    xs_activate "$WINDOW" 10 || fail "$1: the window did not become active"
}
title() { xdotool getwindowname "$WINDOW" 2>/dev/null; }
processing() { title | grep -q '(processing)'; }
spools() { find "$TMPDIR" -mindepth 1 -maxdepth 1 -name 'kilnwise-workbench-*' | sort; }
# Whatever the program left in its temporary folder, by any name.
anything() { find "$TMPDIR" -mindepth 1; }
# The processed output being written in the program's folder.
writing() { [ -n "$(find "$TMPDIR" -mindepth 2 -type f -size +0)" ]; }

start_processing() { # <run name>
    xdotool key --clearmodifiers alt+p
    xs_wait_for 20 processing || fail "$1: the long log is not being processed: title '$(title)'"
    xs_wait_for 20 writing || fail "$1: no output is being written in $TMPDIR"
}

# Run 1: ended by a signal while processing.
for signal in TERM INT HUP; do
    case $signal in TERM) number=15 ;; INT) number=2 ;; HUP) number=1 ;; esac
    launch "$signal" "$long"
    start_processing "$signal"
    kill -s "$signal" "$PROGRAM_PID"
    xs_wait_program_exit 20 || fail "SIG$signal: the program still runs 20 s later"
    [ "$XS_EXIT_CODE" -eq $((128 + number)) ] || fail "SIG$signal: exit code $XS_EXIT_CODE, want $((128 + number))"
    [ -z "$(anything)" ] || fail "SIG$signal: left behind: $(anything)"
    echo "SIG$signal while processing: exit code $XS_EXIT_CODE, nothing left in the temporary folder"
done

# Run 2: killed outright; the next start removes what it left, and only
# that: another program started before it keeps its folder.
"$program" "$small" >"$work/program-other.log" 2>&1 &
other=$!
xs_wait_for 20 eval '[ "$(spools | grep -c -- "-$other-")" -eq 2 ]' || fail "the other program made no folder"
launch killed "$long"
start_processing killed
kill -KILL "$PROGRAM_PID"
xs_wait_program_exit 10 || fail "SIGKILL: the program still runs"
left=$(anything | grep -v -- "-$other-" || true)
[ -n "$left" ] || fail "SIGKILL: nothing left behind, so this run shows nothing"
launch restarted "$small"
# Removed once the new window has drawn its first frame.
gone() { for entry in $left; do [ ! -e "$entry" ] || return 1; done; }
xs_wait_for 10 gone || fail "what the killed program left is still there after a new start: $left"
[ "$(spools | grep -c -- "-$other-")" -eq 2 ] || fail "the folder of the program still running was removed: $(spools)"
echo "SIGKILL: the next start removed the $(wc -l <<<"$left") entries it left; a running program's folder kept"
kill -TERM "$other"
wait "$other" || true
other=

# Run 3: the temporary folder removed under the running program, then processed.
find "$TMPDIR" -mindepth 1 -delete
xs_activate "$WINDOW" 10 || fail "the window did not become active again"
xdotool key --clearmodifiers alt+p
xs_wait_for 20 eval '[ -n "$(find "$TMPDIR" -mindepth 2 -name processed.csv -size +0)" ]' ||
    fail "after the temporary folder was removed, the log was not processed: $(cat "$work/program-restarted.log")"
echo "temporary folder removed under the program: made again, the log processed"
xdotool key --clearmodifiers ctrl+q
xs_wait_program_exit 10 || fail "the program still runs 10 s after Ctrl+Q"
[ "$XS_EXIT_CODE" -eq 0 ] || fail "Ctrl+Q: exit code $XS_EXIT_CODE"
[ -z "$(anything)" ] || fail "Ctrl+Q: left behind: $(anything)"
echo "PASS"
