#!/usr/bin/env bash
# Throughput of `kilnwise-calc batch --with cross-check` on a generated log
# of a three-gas analyser (time,probe,temp,co,h2,dew point,CO2 %), beside
# plain batch on the same log: each row's cross-check runs the probe's
# atmosphere, the soot limit and both readings back to the probe, several
# model evaluations where plain batch has one. Five alternating runs of
# each; the best (shortest) wall time counts, as in batch_throughput.sh.
# Checks that every row came out with both readings' fields filled.
#
# Usage: bench/batch_cross_check_throughput.sh [path/to/kilnwise-calc] [rows]
set -euo pipefail

program=${1:-build/default/src/cli/kilnwise-calc}
rows=${2:-200000}
[ -x "$program" ] || { echo "error: $program is not built" >&2; exit 1; }
export LC_ALL=C

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kilnwise-crosscheck-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
log="$scratch/log.csv"

source "$(dirname "$0")/analyser_log.sh"
write_analyser_log "$rows" "$log"

run_plain() { "$program" batch "$log" --alloy 0 >"$scratch/plain.out" 2>"$scratch/plain.err"; }
run_cross() { "$program" batch "$log" --alloy 0 --with cross-check >"$scratch/cross.out" 2>"$scratch/cross.err"; }
source "$(dirname "$0")/wall_time.sh"

plain_times=() cross_times=()
for _ in 1 2 3 4 5; do
    plain_times+=("$(seconds run_plain)")
    cross_times+=("$(seconds run_cross)")
done
plain_s=$(printf '%s\n' "${plain_times[@]}" | best)
cross_s=$(printf '%s\n' "${cross_times[@]}" | best)
awk -v rows="$rows" -v p="$plain_s" -v c="$cross_s" -v pt="${plain_times[*]}" -v ct="${cross_times[*]}" 'BEGIN {
    printf "rows                          %d\n", rows
    printf "batch                         %10.0f rows/s  (best %.3f s of %s)\n", rows / p, p, pt
    printf "batch --with cross-check      %10.0f rows/s  (best %.3f s of %s)\n", rows / c, c, ct
    printf "cross-check / plain           %10.2f of the plain rate\n", p / c
}'
sed 's/^/stderr: /' "$scratch/cross.err"
# Columns: 7 given, carbon_potential, 4 cross-check fields, warning, error.
awk -F, -v rows="$rows" 'NR > 1 && ($9 == "" || $11 == "" || $14 != "") { bad++ }
    END { printf "rows missing a reading field: %d of %d\n", bad, NR - 1; exit bad > 0 || NR - 1 != rows }' \
    "$scratch/cross.out"
