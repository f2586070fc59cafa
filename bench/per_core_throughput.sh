#!/usr/bin/env bash
# What one core, and two, give `kilnwise-calc batch`, each figure a ratio
# against its peer measured in the same run:
#   plain log        batch against kilnwise_inexact_batch (the same rows
#                    parsed with std::from_chars into double and computed in
#                    double: fast and inexact; target batch >= 0.75 of its
#                    rate) and against the awk one-liner of
#                    batch_throughput.sh (target >= 4 times awk on one core);
#                    and batch's own rate per core (target >= 110 MB/s)
#   cross-check      batch --with cross-check against plain batch on the
#                    same analyser log (target <= 2 times the CPU)
#   units            a log in V, °F and % against the same readings in mV,
#                    °C and a fraction (target <= 1.2 times the CPU)
# Every program runs pinned (taskset) to the first one, then the first two,
# of the cores this shell may use; five alternating runs each, and the least
# CPU (user + system, every thread) counts: other work on a shared machine
# only ever adds to it. Rates per core are input bytes over CPU seconds; on
# two cores the wall rate is shown too. Prints the machine and its load
# first, for the record.
#
# Usage: bench/per_core_throughput.sh [kilnwise-calc] [kilnwise_inexact_batch] [rows]
set -euo pipefail

program=${1:-build/default/src/cli/kilnwise-calc}
peer=${2:-build/default/bench/kilnwise_inexact_batch}
rows=${3:-1000000}
for built in "$program" "$peer"; do
    [ -x "$built" ] || { echo "error: $built is not built" >&2; exit 1; }
done
command -v taskset >/dev/null || { echo "error: taskset (util-linux) is needed to pin the runs" >&2; exit 1; }
export LC_ALL=C

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kilnwise-per-core-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The plain log of batch_throughput.sh.
awk -v rows="$rows" 'BEGIN {
    srand(20261215); print "time,probe,temp,co"
    for (i = 0; i < rows; i++)
        printf "%d,%.1f,%.1f,%.3f\n", 1765800000 + 5 * i, 1000 + 200 * rand(), 820 + 150 * rand(), 0.17 + 0.06 * rand()
}' >"$scratch/plain.csv"
# The analyser log of batch_cross_check_throughput.sh, a fifth as long.
awk -v rows="$((rows / 5))" 'BEGIN {
    srand(20261215); print "time,probe,temp,co,h2,dew point,CO2 %"
    for (i = 0; i < rows; i++)
        printf "%d,%.1f,%.1f,%.3f,%.3f,%.2f,%.3f\n", 1765800000 + 5 * i, 1080 + 80 * rand(), 880 + 70 * rand(),
               0.18 + 0.04 * rand(), 0.36 + 0.08 * rand(), -8 + 12 * rand(), 0.08 + 0.32 * rand()
}' >"$scratch/analyser.csv"
# The two logs of batch_units_cost.sh: the same readings in both unit sets.
awk -v rows="$rows" -v dir="$scratch" 'BEGIN {
    srand(20261215)
    print "time,probe,temp,co" >(dir "/model.csv")
    print "time,Probe (V),Temp (°F),CO (%)" >(dir "/units.csv")
    for (i = 0; i < rows; i++) {
        probe = int(10000 + 2000 * rand()); fahrenheit = int(15080 + 2700 * rand()); co = int(170 + 60 * rand())
        t = 1765800000 + 5 * i
        printf "%d,%.1f,%.4f,%.3f\n", t, probe / 10, (fahrenheit / 10 - 32) * 5 / 9, co / 1000 >(dir "/model.csv")
        printf "%d,%.5f,%.1f,%.1f\n", t, probe / 10000, fahrenheit / 10, co / 10 >(dir "/units.csv")
    }
}'

run_batch() { "$program" batch "$@" >"$scratch/out.csv" 2>/dev/null || [ $? -eq 3 ] || [ $? -eq 5 ]; }
run_peer() { "$peer" "$1" >"$scratch/out.csv" 2>/dev/null; }
run_awk() {
    awk -F, 'NR>1{x=($2-820.7)/(0.04302*($3+273.15)); e=exp(x); printf "%s,%.15g\n",$0,(e*3.792)/(e+324.3/$4)}' \
        "$1" >"$scratch/out.csv"
}

# "CPU WALL" seconds of one run of the command $1, pinned to $cores: the
# subshell pins itself, and what it starts inherits that.
measure_once() {
    local TIMEFORMAT='%3U %3S %3R' timing
    timing=$( { time ( taskset -pc "$cores" "$BASHPID" >/dev/null && eval "$1" ); } 2>&1 )
    echo "$timing" | awk '{ printf "%.3f %.3f\n", $1 + $2, $3 }'
}

# Five alternating runs of each named command; sets best_cpu[name] and
# best_wall[name] to the least of each.
declare -A best_cpu best_wall
measure() {
    local round name result cpu wall
    for round in 1 2 3 4 5; do
        for name in "$@"; do
            result=$(measure_once "${commands[$name]}")
            cpu=${result% *} wall=${result#* }
            if [ "$round" = 1 ] || awk -v a="$cpu" -v b="${best_cpu[$name]}" 'BEGIN { exit !(a < b) }'; then
                best_cpu[$name]=$cpu
            fi
            if [ "$round" = 1 ] || awk -v a="$wall" -v b="${best_wall[$name]}" 'BEGIN { exit !(a < b) }'; then
                best_wall[$name]=$wall
            fi
        done
    done
}

declare -A commands=(
    [batch]="run_batch $scratch/plain.csv --alloy 0"
    [peer]="run_peer $scratch/plain.csv"
    [awk]="run_awk $scratch/plain.csv"
    [plain_analyser]="run_batch $scratch/analyser.csv --alloy 0"
    [cross_check]="run_batch $scratch/analyser.csv --alloy 0 --with cross-check"
    [model_units]="run_batch $scratch/model.csv"
    [other_units]="run_batch $scratch/units.csv"
)

bytes=$(wc -c <"$scratch/plain.csv")
echo "machine   $(nproc) processors usable, $(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)"
echo "load      $(cut -d' ' -f1-3 /proc/loadavg) (1, 5, 15 min) at the start"
echo "plain log $rows rows, $bytes bytes"

source "$(dirname "$0")/first_two_cpus.sh"

for cores in "${first_two%%,*}" "$first_two"; do
    count=$(awk -F, '{ print NF }' <<<"$cores")
    echo
    echo "pinned to $count core(s): $cores"
    measure batch peer awk plain_analyser cross_check model_units other_units
    awk -v bytes="$bytes" -v count="$count" \
        -v b="${best_cpu[batch]}" -v p="${best_cpu[peer]}" -v a="${best_cpu[awk]}" \
        -v bw="${best_wall[batch]}" -v pw="${best_wall[peer]}" -v aw="${best_wall[awk]}" \
        -v pa="${best_cpu[plain_analyser]}" -v cc="${best_cpu[cross_check]}" \
        -v mu="${best_cpu[model_units]}" -v ou="${best_cpu[other_units]}" 'BEGIN {
        mb = bytes / 1e6
        printf "  batch            %7.1f MB/s per core  %7.1f MB/s wall  (%.3f s CPU, %.3f s wall)\n", mb / b, mb / bw, b, bw
        printf "  inexact double   %7.1f MB/s per core  %7.1f MB/s wall  (%.3f s CPU, %.3f s wall)\n", mb / p, mb / pw, p, pw
        printf "  awk              %7.1f MB/s per core  %7.1f MB/s wall  (%.3f s CPU, %.3f s wall)\n", mb / a, mb / aw, a, aw
        printf "  batch per core                 %7.1f MB/s  (target >= 110: %s)\n", mb / b, (mb / b >= 110 ? "met" : "NOT met")
        printf "  batch / inexact double, CPU    %7.2f       (target >= 0.75: %s)\n", p / b, (p / b >= 0.75 ? "met" : "NOT met")
        printf "  batch / awk, CPU               %7.2f       (target >= 4 on one core: %s)\n", a / b, \
            (count > 1 ? "-" : (a / b >= 4 ? "met" : "NOT met"))
        printf "  cross-check / plain, CPU       %7.2f       (target <= 2: %s; %.3f s against %.3f s)\n", cc / pa, \
            (cc / pa <= 2 ? "met" : "NOT met"), cc, pa
        printf "  units / model units, CPU       %7.2f       (target <= 1.2: %s; %.3f s against %.3f s)\n", ou / mu, \
            (ou / mu <= 1.2 ? "met" : "NOT met"), ou, mu
    }'
done
