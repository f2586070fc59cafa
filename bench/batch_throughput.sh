#!/usr/bin/env bash
# Throughput of `kilnwise-calc batch` on a generated furnace log of
# time,probe,temp,co rows, side by side with an awk one-liner that computes
# the same model in double precision. Each program runs five times,
# alternating, and the best (shortest) wall time counts: other work on a
# shared machine only ever adds time, so the best run is the least
# disturbed. Prints rows per second of each and their ratio (target: batch
# at least 5 times awk), then checks on
# a sample of rows that both give the same carbon potential to about 12
# significant digits (awk rounds every step to double). Then the same for
# the log with every tenth probe reading unreadable ("n/a"), where the
# failing rows must not slow batch down (target: at least 5 times awk).
#
# Usage: bench/batch_throughput.sh [path/to/kilnwise-calc] [rows]
set -euo pipefail

program=${1:-build/default/src/cli/kilnwise-calc}
rows=${2:-1000000}
[ -x "$program" ] || { echo "error: $program is not built" >&2; exit 1; }
export LC_ALL=C

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kilnwise-batch-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
log="$scratch/log.csv"

# Readings a carburising furnace logs every five seconds: probe 1000-1200 mV,
# 820-970 degrees C, CO partial pressure 0.17-0.23, seeded for repeatable runs.
awk -v rows="$rows" 'BEGIN {
    srand(20261215); print "time,probe,temp,co"
    for (i = 0; i < rows; i++)
        printf "%d,%.1f,%.1f,%.3f\n", 1765800000 + 5 * i, 1000 + 200 * rand(), 820 + 150 * rand(), 0.17 + 0.06 * rand()
}' >"$log"

# Every tenth row with a probe reading of "n/a".
failing="$scratch/failing.csv"
awk -F, 'BEGIN { OFS = "," } NR > 1 && (NR - 1) % 10 == 0 { $2 = "n/a" } { print }' "$log" >"$failing"

input=$log
run_batch() { "$program" batch "$input" --alloy 0 >"$scratch/batch.out" 2>"$scratch/batch.err" || [ $? -eq 3 ]; }
run_awk() {
    awk -F, 'NR>1{x=($2-820.7)/(0.04302*($3+273.15)); e=exp(x); printf "%s,%.15g\n",$0,(e*3.792)/(e+324.3/$4)}' \
        "$input" >"$scratch/awk.out"
}
source "$(dirname "$0")/wall_time.sh"

# measure TARGET: times both programs on $input and prints the ratio.
measure() {
    local target=$1 batch_s awk_s
    local batch_times=() awk_times=()
    for _ in 1 2 3 4 5; do
        batch_times+=("$(seconds run_batch)")
        awk_times+=("$(seconds run_awk)")
    done
    batch_s=$(printf '%s\n' "${batch_times[@]}" | best)
    awk_s=$(printf '%s\n' "${awk_times[@]}" | best)
    awk -v rows="$rows" -v b="$batch_s" -v a="$awk_s" -v bt="${batch_times[*]}" -v at="${awk_times[*]}" \
        -v target="$target" 'BEGIN {
        printf "rows                 %d\n", rows
        printf "kilnwise-calc batch  %10.0f rows/s  (best %.3f s of %s)\n", rows / b, b, bt
        printf "awk                  %10.0f rows/s  (best %.3f s of %s)\n", rows / a, a, at
        printf "ratio batch / awk    %10.2f  (target >= %d: %s)\n", a / b, target, (a / b >= target) ? "met" : "NOT met"
    }'
}

echo "clean log"
measure 5
# Same number of rows, and the same result to 12 digits on every 997th row.
# The batch output has carbon_potential as column 5 (then warning and error); awk
# appends its result as column 5.
paste -d, <(awk -F, 'NR > 1 && (NR - 1) % 997 == 0 { print $5 }' "$scratch/batch.out") \
          <(awk -F, 'NR % 997 == 0 { print $5 }' "$scratch/awk.out") |
awk -F, -v rows="$rows" -v bl="$(wc -l <"$scratch/batch.out")" -v al="$(wc -l <"$scratch/awk.out")" '
    { n++; d = $1 - $2; if (d < 0) d = -d; if ($1 == "" || d > 1e-12 * ($2 < 0 ? -$2 : $2)) bad++ }
    END {
        if (bl != rows + 1 || al != rows) { printf "row counts differ: batch %d lines, awk %d\n", bl, al; exit 1 }
        printf "sampled rows         %d, differing beyond 1e-12: %d\n", n, bad
        exit bad > 0
    }'

echo "log with every tenth row failing"
input=$failing
measure 5
grep -c ',probe: .n/a. is not a valid floating point value$' "$scratch/batch.out" |
    awk -v rows="$rows" '{ printf "failed rows          %d (expected %d)\n", $1, rows / 10; exit $1 != int(rows / 10) }'
