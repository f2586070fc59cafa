#!/usr/bin/env bash
# Runs kilnwise_bench once and prints the ratios the benchmarks exist for:
#   refresh          Kilnwise / glibc        (target <= 0.5)
#   text to number   TextToNumber / strtold  (target <= 0.5), per text set
#   number to text   NumberToText / %.15Lg   (target <= 1.0), per value set
# CPU time is compared, so a busy machine skews the figures less.
# Usage: bench/ratios.sh [path/to/kilnwise_bench] [extra benchmark flags...]
set -euo pipefail

bench=${1:-build/default/bench/kilnwise_bench}
shift || true
[ -x "$bench" ] || { echo "error: $bench is not built (configure with -DKILNWISE_BUILD_BENCH=ON)" >&2; exit 1; }

"$bench" --benchmark_format=csv "$@" 2>/dev/null | awk -F, '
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
        ratio("TextToNumber / strtold, start-up texts", "BM_TextToNumber_Realistic", "BM_Strtold_Realistic", 0.5)
        ratio("TextToNumber / strtold, mixed", "BM_TextToNumber_Mixed",   "BM_Strtold_Mixed",          0.5)
        ratio("NumberToText / %.15Lg, results", "BM_NumberToText/Results", "BM_SnprintfLg/Results",    1.0)
        ratio("NumberToText / %.15Lg, random", "BM_NumberToText/Random",   "BM_SnprintfLg/Random",     1.0)
    }'
