#!/usr/bin/env bash
# Runs a Windows program under Wine in a private prefix, created on first use.
# Usage: wine-run.sh PREFIX PROGRAM [ARGUMENT...]
# The program's exit code, standard streams and working folder pass through.
set -euo pipefail
prefix=$1
shift
case $prefix in /*) ;; *) prefix=$PWD/$prefix ;; esac
wine=${KILNWISE_WINE:-/usr/lib/wine/wine64}
export WINEPREFIX=$prefix
export WINEDEBUG=${WINEDEBUG:--all}
# No prompts to install Wine's .NET or HTML engines.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$(dirname "$prefix")"
    # Programs started in parallel must not each set up the same prefix.
    (
        flock 9
        if [ ! -f "$prefix/system.reg" ]; then
            "$wine" wineboot --init >/dev/null 2>&1 || true
            # A crashing program must fail its test, not wait for a click.
            "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1 || true
            "${wine%/*}/wineserver" -w 2>/dev/null || true
        fi
    ) 9>"$prefix.lock"
fi
# Wine keeps QT_* variables from Windows programs, so that a Linux Qt's
# settings do not reach them, but passes on WINEQT_* under the name without
# WINE: the settings given here for the Windows program go that way.
while IFS= read -r name; do
    export "WINE$name=${!name}"
done < <(compgen -e | grep '^QT_' || true)
exec "$wine" "$@"
