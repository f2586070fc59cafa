#!/usr/bin/env bash
# End-to-end test of kilnwise-workbench on a private X server with a window
# manager, driven from the keyboard alone.
# Usage: workbench_e2e.sh <kilnwise-workbench> <kilnwise-calc> <kilnwise_xshot> <work dir>
#
# Run 1: started with a log on its command line, the log is processed
# (Alt+P), saved (Ctrl+Shift+S, the file name typed, Return) and the file
# compared byte for byte with kilnwise-calc batch's output for the same log;
# the chart is exported (Ctrl+E) to a PNG that is not one colour and has
# curve pixels (drawn in a colour, not black, white or grey); Ctrl+Q ends it
# with exit code 0.
# Run 2: a long log, processed and cancelled at once (Escape): the run ends,
# no processed output is left in the program's temporary folder, and Save As
# stays unavailable.
set -euo pipefail
program=$1 calc=$2 xshot=$3 work=$4
source "$(dirname "$0")/x_session.sh"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

xs_begin_test "$work"
echo "X server on $DISPLAY with openbox"
# Its settings, and the temporary folder of its processed output, in the
# work folder; Qt's own file dialog, whatever desktop is configured.
export XDG_CONFIG_HOME="$work/config" TMPDIR="$work/tmp" LC_ALL=C.UTF-8 QT_QPA_PLATFORMTHEME=
mkdir -p "$TMPDIR"

# A furnace log every five seconds with every unit in its header, one row of
# every 97 with an unreadable probe reading.
generate_log() { # <rows> <file>
    awk -v rows="$1" 'BEGIN {
        print "time,probe (mV),temp (°C),co (atm)"
        for (i = 0; i < rows; i++)
            printf "%d,%s,%d,0.%d\n", 1765800000 + 5 * i, (i % 97 == 96) ? "n/a" : sprintf("%d.%d", 1040 + (i * 7) % 120, i % 10),
                880 + (i * 3) % 90, 17 + i % 6
    }' >"$2"
}

WINDOW=
launch() { # <run name> <log>
    "$program" "$2" >"$work/program-$1.log" 2>&1 &
    PROGRAM_PID=$!
    WINDOW=$(xs_find_window 20 --all --onlyvisible --pid "$PROGRAM_PID" --name 'Kilnwise Workbench$') ||
        fail "$1: no workbench window within 20 s (log: $work/program-$1.log); visible:
$(xs_visible_windows)"
    xs_activate "$WINDOW" 10 || fail "$1: the window did not become active"
}

title() { xdotool getwindowname "$WINDOW" 2>/dev/null; }
processing() { title | grep -q '(processing)'; }

# A window of the program with exactly this title.
find_dialog() { # <title> <seconds>
    xs_find_window "$2" --all --onlyvisible --pid "$PROGRAM_PID" --name "^$1\$"
}

# Presses the command's shortcut until its file dialog opens (the command
# is unavailable until there is something to save), then types the file's
# whole path in place of the name offered and presses Return.
save_through_dialog() { # <dialog title> <keys> <file> <seconds>
    local heading=$1 keys=$2 file=$3 deadline=$((SECONDS + $4)) dialog=
    while [ -z "$dialog" ]; do
        [ "$SECONDS" -ge "$deadline" ] && fail "'$heading' did not open within $4 s of pressing $keys; title '$(title)'"
        xs_activate "$WINDOW" 5 || true
        xdotool key --clearmodifiers "$keys"
        dialog=$(find_dialog "$heading" 1) || dialog=
    done
    xs_activate "$dialog" 10 || fail "the dialog '$heading' did not become active"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 5 "$file"
    xdotool key --clearmodifiers Return
    xs_wait_for 20 test -s "$file" || fail "$file was not written within 20 s"
}

expect_exit_zero() { # <run name>
    xs_wait_program_exit 10 || fail "$1: the program is still running 10 s after Ctrl+Q"
    [ "$XS_EXIT_CODE" -eq 0 ] || fail "$1: exit code $XS_EXIT_CODE, want 0 (log: $work/program-$1.log)"
    echo "$1: quit, exit code 0"
}

# Run 1: process, save, compare, export.
log="$work/furnace-log.csv"
generate_log 5000 "$log"
status=0
"$calc" batch "$log" >"$work/batch.csv" 2>"$work/batch.err" || status=$?
[ "$status" -eq 3 ] || fail "kilnwise-calc batch ended with $status, want 3 (some rows fail): $(cat "$work/batch.err")"

launch save "$log"
xdotool key --clearmodifiers alt+p
save_through_dialog "Save the processed log" ctrl+shift+s "$work/saved.csv" 60
cmp "$work/saved.csv" "$work/batch.csv" || fail "the saved log differs from kilnwise-calc batch's output"
echo "saved: identical to kilnwise-calc batch's output ($(wc -l <"$work/saved.csv") lines)"

save_through_dialog "Export the chart" ctrl+e "$work/chart.png" 20
[ "$(head -c 8 "$work/chart.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "chart.png is not a PNG"
read -r chart_width chart_height colours _ < <("$xshot" inspect "$work/chart.png")
coloured=$("$xshot" coloured "$work/chart.png")
echo "chart: ${chart_width}x${chart_height}, $colours colours, $coloured pixels of curve colours"
[ "$colours" -ge 2 ] || fail "the exported chart is one colour"
# A curve across the chart's width colours at least a pixel per column.
[ "$coloured" -ge "$chart_width" ] || fail "the exported chart has $coloured curve pixels, fewer than its width $chart_width"

xs_activate "$WINDOW" 10 || fail "the window did not become active again"
xdotool key --clearmodifiers ctrl+q
expect_exit_zero save

# Run 2: cancel a long run.
long="$work/long-log.csv"
generate_log 3000000 "$long"
launch cancel "$long"
xdotool key --clearmodifiers alt+p
xs_wait_for 20 processing || fail "the long log is not being processed: title '$(title)'"
xdotool key --clearmodifiers Escape
xs_wait_for 20 eval '! processing' || fail "the run did not stop within 20 s of Escape"
# The running program's lock beside its folder is no output.
output_files() { find "$TMPDIR" -type f ! -name 'kilnwise-workbench-*.lock'; }
leftovers=$(output_files | wc -l)
[ "$leftovers" -eq 0 ] || fail "files left behind: $(output_files)"
xdotool key --clearmodifiers ctrl+shift+s
! find_dialog "Save the processed log" 2 >/dev/null || fail "Save As opened after a cancelled run"
echo "cancelled: no output left, nothing to save"
rm -f "$long"
xdotool key --clearmodifiers ctrl+q
expect_exit_zero cancel
echo "PASS"
