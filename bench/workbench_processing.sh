#!/usr/bin/env bash
# The workbench's processing of a generated furnace log against
# `kilnwise-calc batch` on the same log in the same run. Each runs five
# times, alternating; the best (shortest) wall time counts, as other work on
# a shared machine only ever adds time. Prints:
#   - the ratio of the workbench's time to batch's (target at most 1.3);
#   - the longest stall of the workbench's event loop while it processed,
#     the worst of the runs (a 5 ms timer's largest gap; target 50 ms);
#   - its peak resident memory, the largest of the runs, against batch's
#     largest in the same runs (target: at most 1.5 times batch's, at any
#     log length: bench/workbench_memory.sh runs 1 M and 10 M rows);
# and checks that the log the workbench saves is batch's output byte for
# byte.
#
# Usage: bench/workbench_processing.sh [build dir] [rows]   (defaults: build/default, 1000000)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${1:-$root/build/default}
rows=${2:-1000000}
calc=$build/src/cli/kilnwise-calc
driver=$build/bench/kilnwise_bench_workbench
for program in "$calc" "$driver"; do
    [ -x "$program" ] || { echo "error: $program is not built (build with KILNWISE_BUILD_BENCH=ON)" >&2; exit 1; }
done
export LC_ALL=C QT_QPA_PLATFORM=offscreen

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kilnwise-workbench-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
log="$scratch/log.csv"
# Qt wants a private runtime folder and warns without one.
mkdir -m 700 "$scratch/runtime"
export XDG_RUNTIME_DIR="$scratch/runtime"

# The log of bench/batch_throughput.sh: readings every five seconds, seeded.
awk -v rows="$rows" 'BEGIN {
    srand(20261215); print "time,probe,temp,co"
    for (i = 0; i < rows; i++)
        printf "%d,%.1f,%.1f,%.3f\n", 1765800000 + 5 * i, 1000 + 200 * rand(), 820 + 150 * rand(), 0.17 + 0.06 * rand()
}' >"$log"

source "$root/bench/wall_time.sh"
# GNU time's %M: the peak resident set in KiB, as the driver's VmHWM.
run_batch() { /usr/bin/time -f %M -o "$scratch/batch.rss" "$calc" batch "$log" >"$scratch/batch.out" 2>"$scratch/batch.err"; }

batch_times=() workbench_times=() stalls=() peaks=() batch_peaks=()
for _ in 1 2 3 4 5; do
    batch_times+=("$(seconds run_batch)")
    batch_peaks+=("$(tail -n 1 "$scratch/batch.rss")")
    read -r _ seconds _ done _ status _ stall _ peak < <("$driver" "$log" "$scratch/saved.csv")
    [ "$done" -eq "$rows" ] && [ "$status" -eq 0 ] || { echo "error: the workbench ran $done rows, status $status" >&2; exit 1; }
    workbench_times+=("$seconds")
    stalls+=("$stall")
    peaks+=("$peak")
done
cmp -s "$scratch/saved.csv" "$scratch/batch.out" || { echo "error: the saved log differs from batch's output" >&2; exit 1; }

batch_s=$(printf '%s\n' "${batch_times[@]}" | best)
workbench_s=$(printf '%s\n' "${workbench_times[@]}" | best)
stall=$(printf '%s\n' "${stalls[@]}" | sort -g | tail -n 1)
peak=$(printf '%s\n' "${peaks[@]}" | sort -g | tail -n 1)
batch_peak=$(printf '%s\n' "${batch_peaks[@]}" | sort -g | tail -n 1)
awk -v rows="$rows" -v b="$batch_s" -v w="$workbench_s" -v bt="${batch_times[*]}" -v wt="${workbench_times[*]}" \
    -v stall="$stall" -v st="${stalls[*]}" -v peak="$peak" -v bpeak="$batch_peak" 'BEGIN {
    printf "rows                  %d\n", rows
    printf "kilnwise-calc batch   %.3f s best of %s\n", b, bt
    printf "workbench             %.3f s best of %s\n", w, wt
    printf "ratio workbench/batch %.2f  (target <= 1.3: %s)\n", w / b, (w / b <= 1.3) ? "met" : "NOT met"
    printf "longest stall         %d ms, worst of %s  (target <= 50: %s)\n", stall, st, (stall <= 50) ? "met" : "NOT met"
    printf "peak resident memory  workbench %.1f MB, batch %.1f MB, ratio %.2f  (target <= 1.5: %s)\n", peak / 1024, bpeak / 1024, peak / bpeak, (peak / bpeak <= 1.5) ? "met" : "NOT met"
    printf "saved log             identical to batch output\n"
}'
