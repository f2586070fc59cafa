#!/usr/bin/env bash
# Runs kilnwise_bench pinned to one core, then to two (taskset, the first
# cores this shell may use), and prints the ratios the benchmarks exist for:
#   refresh          Kilnwise / glibc        (target <= 0.5)
#   text to number   TextToNumber / strtold  (target <= 1.0), per text set
#   number to text   NumberToText / %.15Lg   (target <= 1.0), per value set
# CPU time is compared, so a busy machine skews the figures less; each
# benchmark runs three times and the median counts.
# Usage: bench/ratios.sh [path/to/kilnwise_bench] [extra benchmark flags...]
set -euo pipefail

bench=${1:-build/default/bench/kilnwise_bench}
shift || true
[ -x "$bench" ] || { echo "error: $bench is not built (configure with -DKILNWISE_BUILD_BENCH=ON)" >&2; exit 1; }

source "$(dirname "$0")/first_two_cpus.sh"

for cores in "${first_two%%,*}" "$first_two"; do
echo "pinned to core(s) $cores"
taskset -c "$cores" "$bench" --benchmark_format=csv --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@" 2>/dev/null |
    sed 's/_median"/"/' | awk -F, '
    # CSV columns: name,iterations,real_time,cpu_time,time_unit,...
    NR > 1 { gsub(/"/, "", $1); cpu[$1] = $4 }
    function ratio(label, ours, theirs, target) {
        if (!(ours in cpu) || !(theirs in cpu) || cpu[theirs] == 0) {
            printf "%-42s missing (%s or %s did not run)\n", label, ours, theirs
            return
        }
        r = cpu[ours] / cpu[theirs]
        printf "%-42s %6.3f  (target <= %.1f: %s)\n", label, r, target, r <= target ? "met" : "NOT met"
    }
    END {
        ratio("refresh / glibc",             "BM_Refresh_Kilnwise",       "BM_Refresh_Glibc",          0.5)
        ratio("TextToNumber / strtold, start-up texts", "BM_TextToNumber_Realistic", "BM_Strtold_Realistic", 1.0)
        ratio("TextToNumber / strtold, mixed", "BM_TextToNumber_Mixed",   "BM_Strtold_Mixed",          1.0)
        ratio("NumberToText / %.15Lg, results", "BM_NumberToText/Results", "BM_SnprintfLg/Results",    1.0)
        ratio("NumberToText / %.15Lg, random", "BM_NumberToText/Random",   "BM_SnprintfLg/Random",     1.0)
    }'
done
