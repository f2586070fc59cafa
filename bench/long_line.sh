#!/usr/bin/env bash
# Logs with one line of 50 MB, through `kilnwise-calc batch` and through the
# whole workbench window (headless: the offscreen platform, the log opened as
# from the command line, then processed). Three shapes: a 50 MB field in the
# third row, a row of 50 MB without a line end (3.4 million fields), and a
# header of 50 MB (the window then asks for the probe's column; nothing is
# processed). Prints for each the wall time and the peak resident memory of
# both programs, and the longest the window's event loop went without
# serving a 5 ms timer (target: about 100 ms at most).
#
# Usage: bench/long_line.sh [build dir] [megabytes]   (defaults: build/default, 50)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build=${1:-$root/build/default}
megabytes=${2:-50}
calc=$build/src/cli/kilnwise-calc
driver=$build/bench/kilnwise_bench_workbench_window
for program in "$calc" "$driver"; do
    [ -x "$program" ] || { echo "error: $program is not built (build with KILNWISE_BUILD_BENCH=ON)" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "error: /usr/bin/time is missing (apt-get install time)" >&2; exit 1; }
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kilnwise-long-line-bench.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime" "$scratch/config"
export XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config"
bytes=$((megabytes * 1000 * 1000))

# <text>: $bytes bytes of it over and over (yes ends on a closed pipe).
repeat() { yes "$1" | tr -d '\n' | head -c "$bytes" || [ "$?" -eq 141 ]; }
{ printf 'time,probe,temp,co\n1,1100,900,0.2\n2,'; repeat x; printf ',900,0.2\n3,1100,900,0.2\n'; } >"$scratch/field.csv"
{ printf 'time,probe,temp,co\n'; repeat '1,1100,900,0.2;'; } >"$scratch/no-line-end.csv"
repeat a >"$scratch/header.csv"
# /usr/bin/time's last line: seconds and peak KiB (a line before it may say
# the exit status).
measure() { /usr/bin/time -f '%e %M' -o "$scratch/time" "$@"; }
figures() { tail -n 1 "$scratch/time"; }

printf '%-12s %-22s %8s %10s %9s\n' log program seconds "peak MB" stall_ms
for shape in field no-line-end header; do
    log="$scratch/$shape.csv"
    measure "$calc" batch "$log" >/dev/null 2>"$scratch/batch.err" || true
    read -r seconds kib < <(figures)
    printf '%-12s %-22s %8.2f %10.1f %9s\n' "$shape" "kilnwise-calc batch" "$seconds" "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')" -
    measure "$driver" "$log" >"$scratch/driver.out" 2>"$scratch/driver.err" ||
        { echo "error: the workbench failed on $shape: $(tail -n 3 "$scratch/driver.err")" >&2; exit 1; }
    read -r seconds kib < <(figures)
    read -r _ open _ process _ status _ stall _ <"$scratch/driver.out"
    printf '%-12s %-22s %8.2f %10.1f %9d   (open %.2f s, process %.2f s, status %d)\n' "$shape" "workbench window" \
        "$seconds" "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')" "$stall" "$open" "$process" "$status"
done
