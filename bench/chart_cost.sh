#!/usr/bin/env bash
# What the chart adds to processing a log: the same pipeline on the same
# 1 M-row log in memory, with the chart's collector as its row sink and
# without (kilnwise_bench_chart's ProcessedLog), five runs of each,
# alternating; the best (shortest) wall time of each counts. Two logs: the
# one of bench/workbench_processing.sh (a time in seconds every five
# seconds) and the chart bench's own (dates and times of day, many rows a
# second). Target: with/without at most 1.10. Pin it (taskset -c 1,2).
# On a busy machine compare the process's CPU time instead of the wall
# time, which others' work stretches: KILNWISE_BENCH_CLOCK=cpu.
#
# Usage: bench/chart_cost.sh [build dir] [rows]   (defaults: build/default, 1000000)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${1:-$root/build/default}
rows=${2:-1000000}
driver=$build/bench/kilnwise_bench_chart
case ${KILNWISE_BENCH_CLOCK:-real} in
real) field=3 clock="wall" ;;
cpu) field=4 clock="CPU" ;;
*) echo "error: KILNWISE_BENCH_CLOCK is real or cpu, not '$KILNWISE_BENCH_CLOCK'" >&2; exit 1 ;;
esac
[ -x "$driver" ] || { echo "error: $driver is not built (build with KILNWISE_BUILD_BENCH=ON)" >&2; exit 1; }
export LC_ALL=C QT_QPA_PLATFORM=offscreen KILNWISE_BENCH_ROWS=$rows
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kilnwise-chart-cost.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime"

awk -v rows="$rows" 'BEGIN {
    srand(20261215); print "time,probe,temp,co"
    for (i = 0; i < rows; i++)
        printf "%d,%.1f,%.1f,%.3f\n", 1765800000 + 5 * i, 1000 + 200 * rand(), 820 + 150 * rand(), 0.17 + 0.06 * rand()
}' >"$scratch/log.csv"

# Milliseconds of one run of the benchmark named, on the clock chosen.
run() {
    "$driver" --benchmark_filter="^ProcessedLog/$1/" --benchmark_min_time=1x --benchmark_format=csv 2>/dev/null |
        awk -F, -v field="$field" '/^"ProcessedLog/ { print $field }'
}

for log in workbench chart; do
    if [ "$log" = workbench ]; then export KILNWISE_BENCH_LOG="$scratch/log.csv"; else unset KILNWISE_BENCH_LOG; fi
    without=() with=()
    for _ in 1 2 3 4 5; do
        without+=("$(run without_chart)")
        with+=("$(run with_chart)")
    done
    awk -v name="$log" -v clock="$clock" -v a="${without[*]}" -v b="${with[*]}" 'BEGIN {
        n = split(a, x, " "); split(b, y, " "); bx = x[1]; by = y[1]
        for (i = 2; i <= n; i++) { if (x[i] < bx) bx = x[i]; if (y[i] < by) by = y[i] }
        printf "%-9s log  %s time  without chart %.1f ms (%s)  with chart %.1f ms (%s)  ratio %.3f  (target <= 1.10: %s)\n",
            name, clock, bx, a, by, b, by / bx, (by / bx <= 1.10) ? "met" : "NOT met"
    }'
done
