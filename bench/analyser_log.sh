# Sourced by the analyser-log benchmarks: write_analyser_log ROWS FILE writes
# the same seeded log of probe 1080-1160 mV at 880-950 degrees C, endothermic
# gas near 20 % CO and 40 % H2, dew point -8 to +4 degrees C and CO2
# 0.08-0.4 %, a row every 5 s.
write_analyser_log() {
    awk -v rows="$1" 'BEGIN {
        srand(20261215); print "time,probe,temp,co,h2,dew point,CO2 %"
        for (i = 0; i < rows; i++)
            printf "%d,%.1f,%.1f,%.3f,%.3f,%.2f,%.3f\n", 1765800000 + 5 * i, 1080 + 80 * rand(), 880 + 70 * rand(),
                   0.18 + 0.04 * rand(), 0.36 + 0.08 * rand(), -8 + 12 * rand(), 0.08 + 0.32 * rand()
    }' >"$2"
}
