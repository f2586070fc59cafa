# Sourced by the batch throughput benchmarks: wall time of one run, and the
# best of several.

# Wall seconds of one run, with nanosecond clock readings.
seconds() {
    local start end
    start=$(date +%s%N)
    "$@"
    end=$(date +%s%N)
    echo "$(( end - start ))" | awk '{ printf "%.4f\n", $1 / 1e9 }'
}

# The shortest of the times on standard input.
best() { sort -g | head -n 1; }
