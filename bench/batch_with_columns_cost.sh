#!/usr/bin/env bash
# The CPU each `--with` column costs `kilnwise-calc batch` beside the plain
# run of the same log, measured in the same run: a three-gas analyser's log
# (time, probe, temp, co, h2, dew point, CO2 %), once plain, once with each
# of oxygen, dew-point, co2, activity, soot-limit, cross-check, and all of
# them. The runs alternate, five rounds, and the least CPU of each (user +
# system, every thread) counts: other work on a shared machine only ever
# adds to it. Pin it to compare (taskset -c 5 for one core, 5-6 for two).
# The targets: cross-check at most 2 times the plain CPU; the others are
# reported beside it.
#
# Usage: bench/batch_with_columns_cost.sh [path/to/kilnwise-calc] [rows]
set -euo pipefail

program=${1:-build/default/src/cli/kilnwise-calc}
rows=${2:-300000}
[ -x "$program" ] || { echo "error: $program is not built" >&2; exit 1; }
export LC_ALL=C

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kilnwise-with-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
log="$scratch/log.csv"

source "$(dirname "$0")/analyser_log.sh"
write_analyser_log "$rows" "$log"

# CPU seconds (user + system) of one run with the --with given (plain: none).
cpu_seconds() {
    local TIMEFORMAT='%3U %3S' timing
    local with=()
    [ "$1" = plain ] || with=(--with "$1")
    timing=$( { time "$program" batch "$log" --alloy 0 "${with[@]}" >"$scratch/out.csv" 2>"$scratch/err.txt"; } 2>&1 )
    echo "$timing" | awk '{ printf "%.3f\n", $1 + $2 }'
}

columns=(plain oxygen dew-point co2 activity soot-limit cross-check "oxygen,dew-point,co2,activity,soot-limit,cross-check")
declare -A times
for _ in 1 2 3 4 5; do
    for c in "${columns[@]}"; do
        times[$c]+="$(cpu_seconds "$c") "
    done
done
least() { printf '%s\n' $1 | sort -g | head -n 1; }
plain=$(least "${times[plain]}")
printf 'rows %d, %s\n' "$rows" "$(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-22s %7.3f s CPU  (of %s)\n' plain "$plain" "${times[plain]}"
for c in "${columns[@]:1}"; do
    best=$(least "${times[$c]}")
    label=$c
    [ "${#label}" -le 22 ] || label=all
    awk -v label="$label" -v b="$best" -v p="$plain" -v all="${times[$c]}" -v cross="$c" 'BEGIN {
        target = cross == "cross-check" ? sprintf("  (target <= 2: %s)", b / p <= 2 ? "met" : "NOT met") : ""
        printf "%-22s %7.3f s CPU  %5.2f x plain%s  (of %s)\n", label, b, b / p, target, all
    }'
done
