#!/usr/bin/env bash
# Takes the screenshot of Kilnwise Workbench that the README and its AppStream
# metainfo show (doc/workbench-screenshot.png): the workbench on a private
# virtual X display, with an eight-hour furnace log made up here opened from
# the command line and processed (Alt+P), the log view with its chart.
# The picture is committed, so the build never runs this; run it by hand
# after the window has changed. Needs the release build (./run or ./test).
#
# Usage: scripts/workbench_screenshot.sh [build dir]   (default build/default)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/default}" && pwd)
program=$build/src/app/kilnwise-workbench
xshot=$build/tests/e2e/kilnwise_xshot
for tool in "$program" "$xshot"; do
    [ -x "$tool" ] || { echo "error: no $tool; build the release build first" >&2; exit 1; }
done
source "$root/tests/e2e/x_session.sh"

work=$(mktemp -d)
pid=
finish() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    xs_stop
    rm -rf "$work"
}
trap finish EXIT

# A carburising furnace at 925 degC for eight hours, one row a minute: the
# temperature swings slowly with a few spikes, the probe wanders, and sags
# once, as after a door opening.
log=$work/furnace-log.csv
awk 'BEGIN {
    print "Time,Zone 1 Temp PV (\302\260C),Probe (mV),CO (%)"
    for (i = 0; i < 480; i++) {
        temp = 925 + 6 * sin(i / 37) + (i % 97 < 3 ? 2 : 0)
        probe = 1130 + 18 * sin(i / 53) + 7 * sin(i / 7.3)
        if (i > 300 && i < 330) probe -= 45 * (1 - (i > 315 ? i - 315 : 315 - i) / 15)
        printf "2026-12-15 %02d:%02d,%.1f,%.1f,20.0\n", 6 + int(i / 60), i % 60, temp, probe
    }
}' >"$log"

xs_start_xvfb "$work"
xs_start_wm "$work"
# A first run: the window's own default size, no settings of the user's.
export XDG_CONFIG_HOME=$work/config
"$program" "$log" >"$work/program.log" 2>&1 &
pid=$!
window=$(xs_find_window 20 --onlyvisible --pid "$pid" --name 'Kilnwise Workbench$') ||
    { echo "error: no Kilnwise Workbench window within 20 s" >&2; cat "$work/program.log" >&2; exit 1; }
xs_activate "$window" 10
xdotool key --clearmodifiers alt+p
# Processing 480 rows takes a moment; the chart is drawn when it ends.
sleep 3
shot=$root/doc/workbench-screenshot.png
xs_screenshot "$xshot" "$window" "$work/shot.png" 10
# No time stamps in the file, so that an unchanged window changes no bytes.
convert "$work/shot.png" -strip -define png:exclude-chunks=date,time "$shot" 2>/dev/null ||
    cp "$work/shot.png" "$shot"
echo "Wrote $shot ($("$xshot" inspect "$shot" | cut -d' ' -f1,2 | tr ' ' x))"
