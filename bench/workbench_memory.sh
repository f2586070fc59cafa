#!/usr/bin/env bash
# The workbench's peak memory against batch's on logs of 1 M and 10 M rows
# (bench/workbench_processing.sh at each length): the chart's rows go to a
# file beside the output, so the workbench's peak must not grow with the
# log (target: at most 1.5 times batch's peak at each length).
#
# Usage: bench/workbench_memory.sh [build dir]   (default: build/default)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
for rows in 1000000 10000000; do
    "$root/bench/workbench_processing.sh" "${1:-$root/build/default}" "$rows"
    echo
done
