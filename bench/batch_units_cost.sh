#!/usr/bin/env bash
# The CPU a log written in other units costs `kilnwise-calc batch` beside the
# same log in the model's units: the same readings, once as mV, °C and a
# fraction of 1 atm, once as V, °F and %, every reading converted before the
# model sees it (target: at most 1.2 times the model units' CPU; 1.3 the
# looser figure it was first held to). Pin it to compare (taskset -c 5). Each log
# runs five times, alternating, and the least CPU (user + system, every
# thread) counts: other work on a shared machine only ever adds to it.
#
# Usage: bench/batch_units_cost.sh [path/to/kilnwise-calc] [rows]
set -euo pipefail

program=${1:-build/default/src/cli/kilnwise-calc}
rows=${2:-1000000}
[ -x "$program" ] || { echo "error: $program is not built" >&2; exit 1; }
export LC_ALL=C

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kilnwise-units-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The readings of batch_throughput.sh's furnace, written in both unit sets
# from the same integers, so both logs hold the same physical readings.
awk -v rows="$rows" 'BEGIN {
    srand(20261215)
    print "time,probe,temp,co" >"'"$scratch"'/model.csv"
    print "time,Probe (V),Temp (°F),CO (%)" >"'"$scratch"'/units.csv"
    for (i = 0; i < rows; i++) {
        probe = int(10000 + 2000 * rand()); fahrenheit = int(15080 + 2700 * rand()); co = int(170 + 60 * rand())
        t = 1765800000 + 5 * i
        printf "%d,%.1f,%.4f,%.3f\n", t, probe / 10, (fahrenheit / 10 - 32) * 5 / 9, co / 1000 >"'"$scratch"'/model.csv"
        printf "%d,%.5f,%.1f,%.1f\n", t, probe / 10000, fahrenheit / 10, co / 10 >"'"$scratch"'/units.csv"
    }
}'

# CPU seconds (user + system) of one run.
cpu_seconds() {
    local TIMEFORMAT='%3U %3S' timing
    timing=$( { time "$program" batch "$1" >"$scratch/out.csv" 2>/dev/null || [ $? -eq 5 ]; } 2>&1 )
    echo "$timing" | awk '{ printf "%.3f\n", $1 + $2 }'
}

model_times=() units_times=()
for _ in 1 2 3 4 5; do
    model_times+=("$(cpu_seconds "$scratch/model.csv")")
    units_times+=("$(cpu_seconds "$scratch/units.csv")")
done
model=$(printf '%s\n' "${model_times[@]}" | sort -g | head -n 1)
units=$(printf '%s\n' "${units_times[@]}" | sort -g | head -n 1)
awk -v rows="$rows" -v m="$model" -v u="$units" -v mt="${model_times[*]}" -v ut="${units_times[*]}" 'BEGIN {
    printf "rows                     %d\n", rows
    printf "mV, degC, fraction       %.3f s CPU  (best of %s)\n", m, mt
    printf "V, degF, %%               %.3f s CPU  (best of %s)\n", u, ut
    printf "ratio units / model      %.2f  (target <= 1.2: %s; <= 1.3: %s)\n", u / m, (u / m <= 1.2) ? "met" : "NOT met",
           (u / m <= 1.3) ? "met" : "NOT met"
}'
