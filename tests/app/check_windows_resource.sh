#!/bin/sh
# Compiles the Windows resource script and checks the compiled record.
# Usage: check_windows_resource.sh <windres or empty> <script.rc> <out.res> <checker> [<program> <icon.ico> [<define>]]
# The program's name and icon file go to the checker; the define is the
# switch the program's build gives the script (KILNWISE_WORKBENCH_PROGRAM).
# Exit code 77 (skipped) when no resource compiler is installed.
set -eu
windres=$1 rc=$2 res=$3 checker=$4
program=${5:-} icon=${6:-} define=${7:-}
if [ -z "$windres" ] || ! command -v "$windres" >/dev/null 2>&1; then
    echo "no Windows resource compiler (package binutils-mingw-w64-x86-64): skipped"
    exit 77
fi
# The mingw compiler driver is usually absent on Linux; the host's C
# preprocessor serves, as the script includes no Windows headers.
if [ -n "$define" ]; then
    "$windres" --preprocessor=cpp "-D$define" -i "$rc" -O res -o "$res"
else
    "$windres" --preprocessor=cpp -i "$rc" -O res -o "$res"
fi
if [ -n "$program" ]; then
    exec "$checker" "$res" "$program" "$icon"
fi
exec "$checker" "$res"
