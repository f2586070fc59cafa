# Sourced by the benchmarks that pin their runs to one core and then two:
# sets first_two to the first two processors this shell may run on
# ("3,4"), from its affinity list ("3-7,9").
cpus=$(taskset -pc $$ | sed 's/.*: //')
first_two=$(python3 -c '
import sys
cpus = []
for part in sys.argv[1].split(","):
    lo, _, hi = part.partition("-")
    cpus += range(int(lo), int(hi or lo) + 1)
print(",".join(map(str, cpus[:2])))' "$cpus")
