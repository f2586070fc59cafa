#!/usr/bin/env bash
# Screenshots of the Workbench at the screen sizes offices have, driven by
# keyboard only: a log opened with Ctrl+O, a question answered, the log
# processed with Alt+P, its chart exported with Ctrl+E. For looking at, not
# a test:
#
#   scripts/workbench-screens.sh <build dir> <out dir> [WIDTHxHEIGHT] [scale]
#
# e.g. scripts/workbench-screens.sh build/default /tmp/shots 1366x768 1.5
set -euo pipefail
build=$(realpath "$1")
out=$(realpath -m "$2")
size=${3:-1366x768}
scale=${4:-1}
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"
work=$(mktemp -d)
trap 'xs_stop; rm -rf "$work"' EXIT
# shellcheck source=../tests/e2e/x_session.sh
source "$here/tests/e2e/x_session.sh"

Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
XS_PIDS+=($!)
xs_wait_for 20 test -s "$work/display"
export DISPLAY=":$(cat "$work/display")"
xs_start_wm "$work"

# A log whose probe column the header does not name, and the fixture.
printf 'time,ch_1,temp (degC),co (atm)\n2026-12-15 06:00:00,1080,900,0.2\n2026-12-15 06:05:00,1090,905,0.2\n2026-12-15 06:10:00,1100,910,0.2\n' >"$work/unnamed.csv"
cp "$here/tests/workbench/fixtures/furnace-log.csv" "$work/furnace-log.csv"

export XDG_CONFIG_HOME="$work/config" QT_SCALE_FACTOR="$scale" LC_ALL=C.UTF-8
"$build/src/app/kilnwise-workbench" >"$work/app.log" 2>&1 &
PROGRAM_PID=$!
window=$(xs_find_window 30 --pid "$PROGRAM_PID" --onlyvisible --name 'Kilnwise Workbench')
xs_activate "$window" 10
tag="${size}-${scale}"
shot() { sleep 1; "$build/tests/e2e/kilnwise_xshot" grab "$window" "$out/$tag-$1.png"; }
shot 0-start

open() { # <path>: File > Open by keyboard, the path typed in the dialog
    xdotool key ctrl+o
    sleep 1.5
    xdotool type --delay 5 "$1"
    xdotool key Return
    sleep 1.5
}
open "$work/unnamed.csv"
shot 1-question
# Alt+G: the probe's column box; the second item is "2: ch_1".
xdotool key alt+g; sleep 0.3; xdotool key Home Down; sleep 0.5
shot 2-mapped
xdotool key alt+p; sleep 2
shot 3-processed
open "$work/furnace-log.csv"
xdotool key alt+p; sleep 2
shot 4-fixture
"$build/tests/e2e/kilnwise_xshot" inspect "$out/$tag-4-fixture.png"
# File > Export chart (Ctrl+E), the image's path typed in the dialog.
xdotool key ctrl+e; sleep 1.5
xdotool key ctrl+a; xdotool type --delay 5 "$out/$tag-7-export.png"; xdotool key Return; sleep 1.5
xdotool key ctrl+2; sleep 0.5
shot 5-probe-tools
"$build/tests/e2e/kilnwise_xshot" inspect "$out/$tag-5-probe-tools.png"
xdotool key F1; sleep 1
manual=$(xs_find_window 10 --pid "$PROGRAM_PID" --onlyvisible --name 'manual')
"$build/tests/e2e/kilnwise_xshot" grab "$manual" "$out/$tag-6-manual.png"
xdotool key Escape; sleep 0.5
xs_activate "$window" 10
xdotool key alt+F4; sleep 1
cat "$work/app.log" >&2 || true
