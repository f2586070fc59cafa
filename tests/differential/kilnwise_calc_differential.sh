#!/usr/bin/env bash
# Runs two builds of kilnwise-calc side by side over the same command lines and
# logs, and fails on the first difference in standard output, standard error,
# exit status or a written chart file. For a change that must not move the
# program's behaviour by one byte: build the old commit, then
#
#   tests/differential/kilnwise_calc_differential.sh OLD/kilnwise-calc NEW/kilnwise-calc [rows]
#
# The cases: every example of the manual page, each command's help, usage
# errors and failures, odd number texts, a "," locale, and a generated
# furnace log of `rows` rows (100000 by default) with failing rows, quotes,
# CR LF line ends and a UTF-16 copy, through batch with its options.
set -uo pipefail

old=${1:?usage: $0 OLD NEW [rows]}
new=${2:?usage: $0 OLD NEW [rows]}
old=$(realpath "$old")
new=$(realpath "$new")
rows=${3:-100000}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kilnwise-differential.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1
mkdir -p locales

# A furnace log with a failing row every so often, a quoted field with the
# separator in it, an empty line and a stray extra field.
awk -v rows="$rows" 'BEGIN {
    srand(20261215); print "time,probe,temp,co,note"
    for (i = 0; i < rows; i++) {
        probe = sprintf("%.1f", 1000 + 200 * rand())
        if (i % 97 == 0) probe = "n/a"
        if (i % 211 == 0) probe = ""
        temp = sprintf("%.1f", 820 + 150 * rand())
        if (i % 503 == 0) temp = "-273.15"
        co = sprintf("%.3f", 0.17 + 0.06 * rand())
        if (i % 997 == 0) co = "0"
        note = (i % 13 == 0) ? "\"zone 1, door\"" : "ok"
        if (i % 401 == 0) note = note ",extra"
        printf "%d,%s,%s,%s,%s\n", 1765800000 + 5 * i, probe, temp, co, note
        if (i % 1009 == 0) print ""
    }
}' >log.csv
sed 's/$/\r/' log.csv >crlf.csv
awk -F, 'BEGIN { OFS = ";" } { $1 = $1; print }' log.csv | head -n 2000 >semicolon.csv
printf 'Probe mV,Temp C,Alloy,Percent\n1100,900,Chromium,1.0\n1049,800,Tungsten,1\n1085,925,3,\n' >alloy.csv
{ printf '\xff\xfe'; head -n 500 log.csv | iconv -f UTF-8 -t UTF-16LE; } >utf16.csv
# The same furnace in other units: probe in V, temperature in °F, CO in %;
# then K with the CO in kPa, the CO in bar, and the CO in ppm.
awk -F, 'NR == 1 { print "time,Probe (V),Temp (°F),CO (%),note"; next }
    NF < 4 || $2 == "n/a" || $2 == "" { print; next }
    { printf "%s,%.4f,%.1f,%.1f,%s\n", $1, $2 / 1000, $3 * 9 / 5 + 32, $4 * 100, $5 }' log.csv >units.csv
awk -F, 'NR == 1 { print "time,probe,Temp (K),CO (kPa)" >"kelvin.csv"; print "time,probe,temp,CO (bar)" >"bar.csv"
                   print "time,probe,temp,CO (ppm)" >"ppm.csv"; next }
    NF < 4 || $2 == "n/a" || $2 == "" || n >= 20000 { next }
    { n++; printf "%s,%s,%.2f,%.3f\n", $1, $2, $3 + 273.15, $4 * 101.325 >"kelvin.csv"
      printf "%s,%s,%s,%.5f\n", $1, $2, $3, $4 * 1.01325 >"bar.csv"
      printf "%s,%s,%s,%d\n", $1, $2, $3, $4 * 1000000 >"ppm.csv" }' log.csv
# A log with an analyser's dew point in °F and the H2 in %, for the cross-check.
awk -F, 'NR == 1 { print "time,probe,Temp (°F),CO (%),Dew point (°F),H2 (%)"; next }
    NF < 4 || $2 == "n/a" || $2 == "" || n >= 3000 { next }
    { n++; printf "%s,%s,%.1f,%.1f,%.1f,%.1f\n", $1, $2, $3 * 9 / 5 + 32, $4 * 100, 20 + 15 * (n % 7) / 7, 38 + (n % 5) }' \
    log.csv >dew.csv
# A three-gas analyser's log (H2, dew point, CO2) for every gas column: mostly
# usual rows, then probes, temperatures and readings far outside where the
# equilibria and the model hold, readings that are no number or empty, an H2
# of 0 or too small for extended precision, dew points past the formulas.
awk -v rows="$rows" 'BEGIN {
    srand(20270103); print "time,probe,temp,co,h2,dew point,CO2 %" >"gas.csv"
    print "time,probe,temp,co,dew point,CO2 %" >"gas_noh2.csv"
    n = rows < 20000 ? rows : 20000
    split("-300000 2000000 1e4000 -1e4000 0 1400.5 -0.5 n/a 1e-4000", probes, " ")
    split("-273 -273.15 650 1200 1e4000 2.5e3 726.84 726.86 1026.86", temps, " ")
    split("0 1 1.5 1e-4000 x 0.000001", gases, " ")
    split("-46 61 -45 60 n/a 1e4000 -1e4000", dews, " ")
    split("0 100 150 1e-4000 x -1 0.0000001", co2s, " ")
    for (i = 0; i < n; i++) {
        probe = sprintf("%.1f", 1080 + 80 * rand()); temp = sprintf("%.1f", 880 + 70 * rand())
        co = sprintf("%.3f", 0.18 + 0.04 * rand()); h2 = sprintf("%.3f", 0.36 + 0.08 * rand())
        dew = sprintf("%.2f", -8 + 12 * rand()); co2 = sprintf("%.3f", 0.08 + 0.32 * rand())
        if (i % 37 == 1) probe = probes[1 + int(i / 37) % 9]
        if (i % 41 == 2) temp = temps[1 + int(i / 41) % 9]
        if (i % 43 == 3) co = gases[1 + int(i / 43) % 6]
        if (i % 47 == 4) h2 = gases[1 + int(i / 47) % 6]
        if (i % 53 == 5) dew = dews[1 + int(i / 53) % 7]
        if (i % 59 == 6) co2 = co2s[1 + int(i / 59) % 7]
        if (i % 61 == 7) dew = ""
        if (i % 67 == 8) co2 = ""
        t = 1765800000 + 5 * i
        printf "%d,%s,%s,%s,%s,%s,%s\n", t, probe, temp, co, h2, dew, co2 >"gas.csv"
        printf "%d,%s,%s,%s,%s,%s\n", t, probe, temp, co, dew, co2 >"gas_noh2.csv"
    }
}'

cases=(
    ""
    "--help" "--version" "--bogus" "--probe" "--format hex" "--format octal"
    "--alloy silicon" "--alloy 9" "--alloy Tungsten" "--probe 1085 --temp 925 --co 0.2"
    "--probe n/a" "--co 0" "--temp -273.15" "--probe 1e4000" "--probe=-50000" "--co 20"
    "--probe 1e4932 --temp 800" "--probe 1.5E-7" "--percent 1,5 --alloy 1"
    "batch --help" "batch --bogus" "batch missing-file.csv" "batch --separator ab log.csv"
    "batch --with nitrogen log.csv" "batch --column probe log.csv"
    "batch log.csv" "batch crlf.csv" "batch --with oxygen log.csv" "batch --alloy 3 --percent 1.5 log.csv"
    "batch --co 0.2 log.csv" "batch --separator ; semicolon.csv" "batch semicolon.csv" "batch alloy.csv"
    "batch utf16.csv" "batch --column probe=temp --column temp=probe log.csv" "batch --temp 900 log.csv"
    "setpoint --help" "setpoint" "setpoint --target 0.8 --temp 925 --co 0.2" "setpoint --target 0.455311757025905"
    "setpoint --target 5" "setpoint --target -1 --alloy 3 --percent 20" "setpoint --target x" "setpoint --target 0.8 --co 0"
    "setpoint --target 0.8 --temp -273.15" "setpoint --target 0.8 --co 30"
    "calibrate --help" "calibrate --measured 0.3 --probe 1049 --temp 800 --co 0.20"
    "calibrate --measured 0.455311757025905 --probe 1049 --temp 800" "calibrate --measured 4 --probe 1049 --temp 800"
    "calibrate --measured 0.3 --probe 1049" "calibrate --measured 0.3 --probe 1049 --temp 800 --alloy 3"
    "calibrate --measured 0.3 --probe 1049 --temp -273.15" "calibrate --measured 1e-4000 --probe 1049 --temp 800"
    "calibrate --measured 0.3 --probe 1049 --temp 800 --co 0"
    "oxygen --help" "oxygen --probe 1049 --temp 800" "oxygen --probe 1049 --temp 800 --unit ppm"
    "oxygen --probe 0 --temp 800 --unit percent" "oxygen --probe -300000 --temp 800" "oxygen --probe 1 --temp -273.15"
    "oxygen --probe 1049" "oxygen --probe 1049 --temp 800 --unit bar"
    "table --help" "table --probe 1000:1200:25 --temp 850:950:50" "table --probe 1000:1200:25 --csv"
    "table --probe 1000:1200:5 --temp 850:950:50 --svg chart.svg" "table --probe 1000:1200:5 --svg -"
    "table --probe 1000:1200:0" "table --probe 1200:1000:5" "table --probe 0:1e9:1" "table --probe 1000:1100:10 --temp -273.15"
    "table --probe 1000:1200:5 --temp 800:1000:5 --svg c.svg" "table --probe 1:2:3:4" "table --probe 1000 --csv --svg x.svg"
    "table --probe 1000:1010:5 --svg /nonexistent/folder/c.svg"
    "--temp 1833F" "--temp 1833F --format hex" "--probe 1.085V --temp 1198.15K --co 20%" "--co 20.265kPa --format hex"
    "--co 0.2bar" "--co 200000ppm" "--temp 1700 --unit temp=F" "--probe 1.1V --temp 1650F --co 21.3%"
    "setpoint --target 0.8 --temp 1700F --co 20%" "setpoint --target 0.8 --temp 1200K --co 20kPa --unit probe=V"
    "calibrate --measured 0.3 --probe 1.049V --temp 1472F" "calibrate --measured 0.3 --probe 1049 --temp 1073.15K --co 0.2bar --unit co=kPa"
    "oxygen --probe 1.049V --temp 1472F" "oxygen --probe 1049 --temp 1073.15K --unit ppm"
    "check --probe 1.049V --temp 1472F --co 20% --dew-point 25.7F" "check --probe 1049 --temp 1472F --co 20kPa --csv"
    "check --probe 1049 --co 0.2 --temp 1835F"
    "batch units.csv" "batch --with oxygen units.csv" "batch --with soot-limit units.csv" "batch --unit temp=F log.csv"
    "batch kelvin.csv" "batch --with oxygen kelvin.csv" "batch bar.csv" "batch ppm.csv"
    "batch --with cross-check --with dew-point dew.csv" "batch --co 20% log.csv" "batch --temp 1700F --column temp=note log.csv"
    "batch --with cross-check gas.csv" "batch --with cross-check,soot-limit gas_noh2.csv"
    "batch --with dew-point,co2,activity,soot-limit gas.csv" "batch --with oxygen,cross-check,dew-point --alloy 3 --percent 1.5 gas.csv"
    "batch --with co2,cross-check --h2 0.3 gas_noh2.csv" "batch --with activity gas_noh2.csv" "batch --with dew-point --h2 0 gas_noh2.csv"
)

run() { # program label arguments...
    local program=$1 label=$2
    shift 2
    rm -f chart.svg c.svg
    env "${run_environment[@]}" "$program" "$@" >"$label.out" 2>"$label.err" </dev/null
    echo $? >"$label.status"
    cat chart.svg c.svg >"$label.files" 2>/dev/null
}

failures=0
run_environment=(LC_ALL=C.UTF-8)
compare() { # description
    local what
    for what in out err status files; do
        if ! cmp -s "old.$what" "new.$what"; then
            echo "DIFFERENT $what: $1 ($(diff "old.$what" "new.$what" | grep -c '^<') of $(wc -l <"old.$what") lines)"
            diff "old.$what" "new.$what" | cut -c 1-300 | head -n 10
            failures=$((failures + 1))
            return
        fi
    done
}

# A locale whose decimal symbol is ",", compiled here so that none need be
# installed (glibc reads compiled locales from LOCPATH).
comma_locale=
if localedef -i de_DE -f UTF-8 "$scratch/locales/de_DE.UTF-8" >/dev/null 2>&1 ||
   [ -d "$scratch/locales/de_DE.UTF-8" ]; then
    comma_locale=de_DE.UTF-8
else
    echo "note: no de_DE locale could be compiled; the ',' cases are left out"
fi

count=0
for locale in C.UTF-8 comma; do
    for c in "${cases[@]}"; do
        read -r -a arguments <<<"$c"
        if [ "$locale" = comma ]; then
            [ -n "$comma_locale" ] || continue
            run_environment=(LOCPATH="$scratch/locales" LC_ALL="$comma_locale")
        else
            run_environment=(LC_ALL="$locale")
        fi
        run "$old" old "${arguments[@]}"
        run "$new" new "${arguments[@]}"
        compare "[$locale] kilnwise-calc $c"
        count=$((count + 1))
    done
done
# Standard input, and a log piped through batch.
LC_ALL=C.UTF-8 "$old" batch - <log.csv >old.out 2>old.err; echo $? >old.status; : >old.files
LC_ALL=C.UTF-8 "$new" batch - <log.csv >new.out 2>new.err; echo $? >new.status; : >new.files
compare "batch - < log.csv"
count=$((count + 1))

echo "$count command lines compared over a $rows-row log: $failures different"
[ "$failures" -eq 0 ]
