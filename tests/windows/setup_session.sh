# Shell helpers for the checks of the setup program under Wine, sourced by the
# setup_*_wine_test.sh scripts once they have set wine_run, prefix, setup and
# work.
#
#   setup_session_begin      a fresh work folder; no Kilnwise installed (one
#                            left by an earlier, failed run is uninstalled);
#                            the user's PATH comes back as it was at exit;
#                            the per-user programs folder removed when empty,
#                            as on a fresh account. Sets the paths below.
#   win <program> [arg...]   a Windows program's output without carriage
#                            returns; its exit code kept, its errors in
#                            $work/err
#   reg_value <key> <name>   "TYPE<tab>DATA" of a registry value, or fails
#   reg_data <key> <name>    its data
#   set_path <type> <data>   the user's PATH value (- -: none); path_now
#                            prints it as reg_value does, or "-"
#   unix_path <windows path>
#   registry_snapshot, files_snapshot
#                            the registry and drive C:, to compare before
#                            and after
#   run_quiet_uninstall [<uninstall key>]
#                            runs the entry's QuietUninstallString, returns
#                            its exit code
#   uninstall_quietly [<uninstall key>]
#                            runs it, fails unless it exits with 0, and waits
#                            (up to 60 s) until the removal is done
#   expect_value <name> <type> <data>
#                            a value of the user's uninstall entry
#
# Paths: instdir (the per-user folder; instdir_unix on this side), shortcut
# (the user's Start-menu entry), uninstall_key; for all users machine_key,
# machine_environment, machine_path (its PATH), machine_dir, machine_shortcut.

source "$(dirname "${BASH_SOURCE[0]}")/../e2e/x_session.sh"
case $prefix in /*) ;; *) prefix=$PWD/$prefix ;; esac
wineserver=$(dirname "${KILNWISE_WINE:-/usr/lib/wine/wine64}")/wineserver
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kilnwise'
machine_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kilnwise'
machine_environment='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A Windows program's output, without carriage returns; its exit code kept.
win() {
    local status=0
    "$wine_run" "$prefix" "$@" >"$work/out" 2>"$work/err" || status=$?
    tr -d '\r' <"$work/out"
    return "$status"
}
# "TYPE<tab>DATA" of a registry value; fails when there is none.
reg_value() {
    local line
    line=$(win reg query "$1" /v "$2" | sed -n "s/^    $2    \(REG_[A-Z_]*\)    \(.*\)\$/\1\t\2/p") || true
    [ -n "$line" ] && printf '%s\n' "$line"
}
reg_data() { reg_value "$1" "$2" | cut -f2-; }
set_path() { # <type> <data> | - (no PATH value)
    win reg delete 'HKCU\Environment' /v Path /f >/dev/null || true
    [ "$1" = - ] || win reg add 'HKCU\Environment' /v Path /t "$1" /d "$2" /f >/dev/null || fail "cannot set PATH to $1 '$2'"
}
path_now() { reg_value 'HKCU\Environment' Path || echo -; }
unix_path() { win winepath -u "$1"; }

# Wine writes its registry to disk when the last program has ended.
settle() {
    timeout 60 env WINEPREFIX="$prefix" "$wineserver" -w ||
        fail "Wine still busy after 60 s; its programs: $(pgrep -a -f '\.exe' | tr '\n' ';')"
}
registry_snapshot() {
    settle
    # Key lines carry their last write time, which says nothing of content.
    # Wine stamps the display adapter's driver date each time it starts, and
    # its console host may save its settings (HKCU\Console) on any run.
    sed -E 's/^(\[.*\]) [0-9]+$/\1/; /^#time=/d; /^"DriverDateData"=/d' "$prefix/user.reg" "$prefix/system.reg" |
        awk '/^\[/ { skip = ($0 ~ /^\[Console(\]|\\)/) } !skip'
}
files_snapshot() {
    (cd "$prefix/drive_c" && find . \( -iname temp -o -iname 'wine*' \) -prune -o -print | LC_ALL=C sort)
}

# Runs the entry's QuietUninstallString as Apps & features' silent removal
# would, and returns its exit code; sets command and exe.
run_quiet_uninstall() { # [<uninstall key>]
    local key=${1:-$uninstall_key} args
    command=$(reg_data "$key" QuietUninstallString) || fail "no QuietUninstallString in $key"
    exe=${command#\"} && exe=${exe%%\"*}
    args=${command#\"*\" }
    # shellcheck disable=SC2086 # the arguments are words
    win "$exe" $args >/dev/null
}
uninstall_quietly() { # [<uninstall key>]: as Apps & features' silent removal would
    local key=${1:-$uninstall_key} command exe
    run_quiet_uninstall "$key" || fail "'$command' failed with exit code $?: $(cat "$work/err")"
    # The uninstaller runs on from a copy of itself: wait for its last step,
    # the removal of its registry entry, and for the copy to end.
    gone() { ! win reg query "$key" >/dev/null && [ ! -e "$(unix_path "$exe")" ]; }
    xs_wait_for 60 gone || fail "60 s after '$command': uninstall entry $(win reg query "$key" >/dev/null && echo present || echo gone), uninstaller $([ -e "$(unix_path "$exe")" ] && echo present || echo gone)"
    settle
}

expect_value() { # <name> <type> <data>: a value of the user's uninstall entry
    local got
    got=$(reg_value "$uninstall_key" "$1") || fail "uninstall entry: no $1"
    [ "$got" = "$2	$3" ] || fail "uninstall entry: $1 is '$got', want '$2	$3'"
}

setup_session_begin() {
    [ -f "$setup" ] || fail "no setup program at $setup (scripts/build-windows.sh makes it after the zip)"
    rm -rf "$work"
    mkdir -p "$work"

    path_original=$(path_now)
    restore_path() {
        if [ "$path_original" = - ]; then set_path - -; else set_path "${path_original%%	*}" "${path_original#*	}"; fi
    }
    trap restore_path EXIT

    local local_appdata programs
    local_appdata=$(win cmd /c echo %LOCALAPPDATA%)
    programs=$(win cmd /c echo %APPDATA%)'\Microsoft\Windows\Start Menu\Programs'
    instdir="$local_appdata\\Programs\\Kilnwise"
    instdir_unix=$(unix_path "$instdir")
    shortcut=$(unix_path "$programs\\Kilnwise.lnk")
    machine_path=$(reg_value "$machine_environment" PATH) || fail "Wine's machine PATH is missing"
    machine_dir=$(win cmd /c echo %ProgramFiles%)\\Kilnwise
    machine_shortcut=$(unix_path "$(win cmd /c echo %ProgramData%)\\Microsoft\\Windows\\Start Menu\\Programs\\Kilnwise.lnk")

    if win reg query "$uninstall_key" >/dev/null; then
        echo "removing an installation left by an earlier run"
        uninstall_quietly
    fi
    if win reg query "$machine_key" >/dev/null; then
        echo "removing an installation for all users left by an earlier run"
        uninstall_quietly "$machine_key"
    fi
    rm -rf "$instdir_unix"
    rmdir "$(dirname "$instdir_unix")" 2>/dev/null || true
    # Windows always has the keys that hold the uninstall entries; a fresh
    # Wine prefix may not, and their first appearance is no trace of setup.
    win reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' /f >/dev/null ||
        fail "cannot make the user's uninstall key"
    win reg add 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /f >/dev/null ||
        fail "cannot make the machine's uninstall key"
}
