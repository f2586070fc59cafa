#!/usr/bin/env bash
# Runs every libFuzzer binary of the fuzz build for a total time in seconds,
# split evenly between them, each from a scratch copy of its seed corpus
# (fuzz/corpus/<name without "fuzz_">) so the committed corpus never changes.
# Prints each run's executions and time; exits non-zero when any run finds a
# crash, leaving the scratch folder with the crashing input in place.
#
# Usage: scripts/fuzz.sh <seconds>
#   KILNWISE_FUZZ_BUILD_DIR overrides the build folder (default build/fuzz).
set -euo pipefail

total_seconds=${1:?usage: scripts/fuzz.sh <seconds>}
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$(realpath -m "${KILNWISE_FUZZ_BUILD_DIR:-$root/build/fuzz}")
max_len=6000

mapfile -t fuzzers < <(find "$build_dir/fuzz" -maxdepth 1 -type f -executable -name 'fuzz_*' \
    ! -name '*_replay' 2>/dev/null | sort)
if [ "${#fuzzers[@]}" -eq 0 ]; then
    echo "error: no fuzz binaries in $build_dir/fuzz (build the fuzz preset first)" >&2
    exit 1
fi

seconds_each=$(( total_seconds / ${#fuzzers[@]} ))
[ "$seconds_each" -ge 1 ] || seconds_each=1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kilnwise-fuzz.XXXXXX")

failed=0
for fuzzer in "${fuzzers[@]}"; do
    name=$(basename "$fuzzer")
    seeds="$root/fuzz/corpus/${name#fuzz_}"
    work="$scratch/$name"
    mkdir -p "$work/corpus"
    [ -d "$seeds" ] && cp "$seeds"/. "$work/corpus/" -r
    echo "== $name: ${seconds_each}s from $(find "$work/corpus" -type f | wc -l) seed inputs"
    status=0
    (cd "$work" && "$fuzzer" -max_len="$max_len" -max_total_time="$seconds_each" \
        -print_final_stats=1 corpus >log.txt 2>&1) || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log.txt")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$work/log.txt")
    done_line=$(grep -E '^Done [0-9]+ runs' "$work/log.txt" || true)
    echo "   executions: ${runs:-?}, per second: ${rate:-?}${done_line:+, $done_line}"
    if [ "$status" -ne 0 ]; then
        failed=1
        echo "   FAILED (exit status $status); log and crashing input in $work" >&2
        grep -E 'invariant broken|ERROR|SUMMARY|Test unit written' "$work/log.txt" >&2 || tail -20 "$work/log.txt" >&2
    fi
done

if [ "$failed" -eq 0 ]; then
    rm -rf "$scratch"
fi
exit "$failed"
