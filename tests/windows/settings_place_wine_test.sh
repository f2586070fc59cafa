#!/usr/bin/env bash
# Where Kilnwise Workbench keeps its settings under Wine, as the README says:
# run from an unpacked zip (no uninstall.exe beside it), in a "settings"
# folder beside the program, writing nothing to the registry; installed by
# the setup (its uninstall.exe beside it), in the registry under
# HKCU\Software\Kilnwise, with no folder beside it. Each copy is started,
# shown and ended with File > Exit by the Workbench's start test, which is
# when it keeps its window's place.
# Usage: settings_place_wine_test.sh <wine-run.sh> <prefix> <kilnwise-workbench.exe>
#        <workbench_start_e2e.sh> <kilnwise_xshot> <work dir>
set -euo pipefail
wine_run=$1 prefix=$2 exe=$3 start_e2e=$4 xshot=$5 work=$6
case $prefix in /*) ;; *) prefix=$PWD/$prefix ;; esac
key='HKCU\Software\Kilnwise'

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
wineserver=$(dirname "${KILNWISE_WINE:-/usr/lib/wine/wine64}")/wineserver
# Wine's session ends before the next program starts: one begun here, with
# no X display, would keep the Workbench's window from showing.
settle() { timeout 60 env WINEPREFIX="$prefix" "$wineserver" -w || fail "Wine still busy after 60 s"; }
# The Kilnwise keys and values, or nothing when there are none.
kilnwise_keys() {
    local keys
    # reg says on standard output that there is no such key, and fails.
    keys=$("$wine_run" "$prefix" reg query "$key" /s 2>/dev/null) || keys=
    settle
    tr -d '\r' <<<"$keys"
}

rm -rf "$work"
mkdir -p "$work"
before=$(kilnwise_keys)
# The registry goes back as it was, whatever this test leaves.
restore() { [ -n "$before" ] || "$wine_run" "$prefix" reg delete "$key" /f >/dev/null 2>&1 || true; }
trap restore EXIT

run_copy() { # <folder>: the program copied there, started and ended
    local status=0
    "$start_e2e" "$xshot" "$work/$(basename "$1")-e2e" 90 "$wine_run" "$prefix" "$1/kilnwise-workbench.exe" \
        >"$work/$(basename "$1").log" 2>&1 || status=$?
    sed 's/^/  workbench: /' "$work/$(basename "$1").log"
    [ "$status" -ne 77 ] || exit 77
    [ "$status" -eq 0 ] || fail "the Workbench in $1 did not start and end as it should"
}

# The zip: settings beside the program, the registry untouched.
mkdir -p "$work/zip"
cp "$exe" "$work/zip/"
run_copy "$work/zip"
ini="$work/zip/settings/Kilnwise/Kilnwise Workbench.ini"
[ -s "$ini" ] || fail "no settings file beside the unpacked program; beside it:
$(cd "$work/zip" && find . | LC_ALL=C sort)"
grep -q '^\[window\]' "$ini" || fail "the settings file holds no window place:
$(cat "$ini")"
[ "$(kilnwise_keys)" = "$before" ] || fail "the unpacked program wrote to the registry:
$(kilnwise_keys)"
echo "zip: settings in settings/Kilnwise/Kilnwise Workbench.ini beside the program, registry untouched"

# Installed: settings in the registry, nothing beside the program.
mkdir -p "$work/installed"
cp "$exe" "$work/installed/"
: >"$work/installed/uninstall.exe"
run_copy "$work/installed"
[ ! -e "$work/installed/settings" ] || fail "the installed program made a settings folder beside it"
grep -q 'Kilnwise Workbench\\window' <<<"$(kilnwise_keys)" || fail "the installed program kept no window place under $key:
$(kilnwise_keys)"
echo "installed: settings under $key\\Kilnwise Workbench, no folder beside the program"
echo PASS
