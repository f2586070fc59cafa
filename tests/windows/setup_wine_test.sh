#!/usr/bin/env bash
# Installs, upgrades and uninstalls Kilnwise with its setup program under Wine,
# silently and for the current user, as an administrator deploying it would.
# Usage: setup_wine_test.sh <wine-run.sh> <wine prefix> <setup.exe> <release folder>
#        <package-setup.sh> <version> <version_record.exe> <shortcut_target.exe>
#        <window_wine_e2e.sh> <window_state.exe> <kilnwise_xshot> <work dir>
#
# 1. An older build (made here from the release folder, with one file more)
#    is installed with /PATH=yes, then the setup under test over it: one
#    uninstall entry with the fields Apps & features shows, exactly the files
#    of the release in the user's local programs folder (the older build's
#    extra file gone), PATH extended once, a Start-menu shortcut to
#    kilnwise.exe with its icon; kilnwise-calc prints the start-up result,
#    kilnwise shows its window (the window end-to-end test), and setup.exe
#    carries its version record and icon. The silent uninstall then leaves
#    the registry and the drive as they were before, but for a file the test
#    put into the folder.
#    Without the screenshot tool the window cannot be checked: the rest runs,
#    and the test ends as skipped (exit code 77).
# 2. PATH, as the user may have it, before and after: each case is installed
#    with /PATH=yes and uninstalled, and PATH must be as before.
# 3. /D= installs into the folder given; /AllUsers (Wine's user is an
#    administrator) under Program Files, with the uninstall entry, PATH and
#    shortcut of the machine; uninstalling both leaves no trace.
set -euo pipefail
wine_run=$1 prefix=$2 setup=$3 release=$4 package_setup=$5 version=$6
version_record=$7 shortcut_target=$8 window_e2e=$9 window_state=${10} xshot=${11} work=${12}
source "$(dirname "$0")/../e2e/x_session.sh"
case $prefix in /*) ;; *) prefix=$PWD/$prefix ;; esac
wineserver=$(dirname "${KILNWISE_WINE:-/usr/lib/wine/wine64}")/wineserver
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kilnwise'
user_file=my-furnace-log.txt

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ -f "$setup" ] || fail "no setup program at $setup (scripts/build-windows.sh makes it after the zip)"
[ -f "$release/kilnwise.exe" ] || fail "no release folder at $release"
rm -rf "$work"
mkdir -p "$work"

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
settle() { timeout 60 env WINEPREFIX="$prefix" "$wineserver" -w || fail "Wine still busy after 60 s"; }
registry_snapshot() {
    settle
    # Key lines carry their last write time, which says nothing of content;
    # Wine stamps the display adapter's driver date each time it starts.
    sed -E 's/^(\[.*\]) [0-9]+$/\1/; /^#time=/d; /^"DriverDateData"=/d' "$prefix/user.reg" "$prefix/system.reg"
}
files_snapshot() {
    (cd "$prefix/drive_c" && find . \( -iname temp -o -iname 'wine*' \) -prune -o -print | LC_ALL=C sort)
}

uninstall_quietly() { # [<uninstall key>]: as Apps & features' silent removal would
    local key=${1:-$uninstall_key} command exe args
    command=$(reg_data "$key" QuietUninstallString) || fail "no QuietUninstallString in $key"
    exe=${command#\"} && exe=${exe%%\"*}
    args=${command#\"*\" }
    # shellcheck disable=SC2086 # the arguments are words
    win "$exe" $args >/dev/null || fail "'$command' failed: $(cat "$work/err")"
    # The uninstaller runs on from a copy of itself: wait for its last step,
    # the removal of its registry entry, and for the copy to end.
    gone() { ! win reg query "$key" >/dev/null && [ ! -e "$(unix_path "$exe")" ]; }
    xs_wait_for 60 gone || fail "60 s after '$command': uninstall entry $(win reg query "$key" >/dev/null && echo present || echo gone), uninstaller $([ -e "$(unix_path "$exe")" ] && echo present || echo gone)"
    settle
}

# The user's PATH is set by the cases below; whatever it was comes back.
path_original=$(path_now)
restore_path() {
    if [ "$path_original" = - ]; then set_path - -; else set_path "${path_original%%	*}" "${path_original#*	}"; fi
}
trap restore_path EXIT

# A previous run that failed half-way may have left an installation.
if win reg query "$uninstall_key" >/dev/null; then
    echo "removing an installation left by an earlier run"
    uninstall_quietly
fi

local_appdata=$(win cmd /c echo %LOCALAPPDATA%)
programs=$(win cmd /c echo %APPDATA%)'\Microsoft\Windows\Start Menu\Programs'
instdir="$local_appdata\\Programs\\Kilnwise"
instdir_unix=$(unix_path "$instdir")
shortcut=$(unix_path "$programs\\Kilnwise.lnk")
rm -rf "$instdir_unix"
# As on a fresh account, where nothing has been installed for the user yet.
rmdir "$(dirname "$instdir_unix")" 2>/dev/null || true
echo "per-user folder: $instdir"

path_before="C:\\kilnwise-test\\tools;%USERPROFILE%\\kilnwise-test"
set_path REG_EXPAND_SZ "$path_before"
registry_before=$(registry_snapshot)
files_before=$(files_snapshot)

# --- 1. install an older build, upgrade, check, uninstall ---------------------
old_version=0.0.0.1
cp -r "$release" "$work/old-release"
echo "only in $old_version" >"$work/old-release/notes-$old_version.txt"
old_setup=$("$package_setup" "$work/old-release" "$old_version" "$work/Kilnwise-$old_version-win64-setup.exe") ||
    fail "cannot build the $old_version setup"

started=$SECONDS
win "$old_setup" /S /PATH=yes >/dev/null || fail "$old_version setup /S /PATH=yes: exit code $?"
[ "$(reg_data "$uninstall_key" DisplayVersion)" = "$old_version" ] ||
    fail "after installing $old_version: DisplayVersion '$(reg_data "$uninstall_key" DisplayVersion)'"
[ -f "$instdir_unix/notes-$old_version.txt" ] || fail "$old_version: notes-$old_version.txt not installed"
echo "installed $old_version with /PATH=yes in $((SECONDS - started)) s"

started=$SECONDS
win "$setup" /S >/dev/null || fail "setup /S over $old_version: exit code $?"
echo "installed $version over it in $((SECONDS - started)) s"

entries=$(win reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s | grep -c '^    DisplayName    REG_SZ    Kilnwise$' || true)
[ "$entries" -eq 1 ] || fail "$entries uninstall entries named Kilnwise for the user, want 1"
! win reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kilnwise' >/dev/null ||
    fail "a per-user install wrote a machine-wide uninstall entry"
expect_value() { # <name> <type> <data>
    local got
    got=$(reg_value "$uninstall_key" "$1") || fail "uninstall entry: no $1"
    [ "$got" = "$2	$3" ] || fail "uninstall entry: $1 is '$got', want '$2	$3'"
}
expect_value DisplayName REG_SZ Kilnwise
expect_value DisplayVersion REG_SZ "$version"
expect_value Publisher REG_SZ "The Kilnwise developers"
expect_value DisplayIcon REG_SZ "$instdir\\kilnwise.exe,0"
expect_value InstallLocation REG_SZ "$instdir"
expect_value UninstallString REG_SZ "\"$instdir\\uninstall.exe\" /CurrentUser"
expect_value QuietUninstallString REG_SZ "\"$instdir\\uninstall.exe\" /S /CurrentUser"
# The size Windows shows, in KiB: the release's files, each rounded up.
release_kib=$(find "$release" -type f -printf '%s\n' | awk '{ kib += int(($1 + 1023) / 1024) } END { print kib }')
size=$(reg_value "$uninstall_key" EstimatedSize | cut -f2)
[ "$(reg_value "$uninstall_key" EstimatedSize | cut -f1)" = REG_DWORD ] && [ $((size)) -eq "$release_kib" ] ||
    fail "EstimatedSize '$size', want $release_kib KiB as a REG_DWORD"
echo "one uninstall entry, for $version, with its fields; EstimatedSize $((size)) KiB"

installed=$(cd "$instdir_unix" && find . -type f | LC_ALL=C sort)
wanted=$( (cd "$release" && find . -type f && echo ./uninstall.exe) | LC_ALL=C sort)
[ "$installed" = "$wanted" ] || fail "installed files differ from the release's:
$(diff <(echo "$wanted") <(echo "$installed"))"
(cd "$release" && find . -type f) | while IFS= read -r file; do
    cmp -s "$release/$file" "$instdir_unix/$file" || fail "installed $file differs from the release's"
done
echo "the folder holds exactly the release's files and the uninstaller"

[ "$(path_now)" = "REG_EXPAND_SZ	$path_before;$instdir" ] ||
    fail "PATH after the upgrade is '$(path_now)', want the folder appended once to '$path_before'"
echo "PATH kept the folder once across the upgrade"

printed=$(win "$instdir_unix/kilnwise-calc.exe") || fail "installed kilnwise-calc.exe failed: $(cat "$work/err")"
[ "$printed" = 0.455311757025905 ] || fail "installed kilnwise-calc.exe printed '$printed'"
echo "installed kilnwise-calc.exe: $printed"

[ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
link=$(win "$shortcut_target" "$shortcut") || fail "cannot read the shortcut: $(cat "$work/err")"
grep -qxF "target=$instdir\\kilnwise.exe" <<<"$link" || fail "the shortcut does not point at the installed kilnwise.exe:
$link"
grep -qxF "icon=$instdir\\kilnwise.exe" <<<"$link" || fail "the shortcut's icon is not kilnwise.exe's:
$link"
echo "Start-menu shortcut: $(grep '^target=' <<<"$link")"

record=$(win "$version_record" "$setup") || fail "setup has no version record: $(cat "$work/err")"
for field in "FileVersion=$version" "ProductVersion=$version" ProductName=Kilnwise "CompanyName=The Kilnwise developers"; do
    grep -qxF "$field" <<<"$record" || fail "the setup's version record lacks $field:
$record"
done
grep -qx 'icons=[1-9][0-9]*' <<<"$record" || fail "the setup program carries no icon"
echo "setup program: version record $version and icon"

window_skipped=false
status=0
"$window_e2e" "$wine_run" "$prefix" "$instdir_unix/kilnwise.exe" "$window_state" "$xshot" "$work/window" \
    >"$work/window.log" 2>&1 || status=$?
sed 's/^/  window: /' "$work/window.log"
case $status in
0) echo "the installed kilnwise.exe shows its window" ;;
77) window_skipped=true ;;
*) fail "the window test of the installed kilnwise.exe failed" ;;
esac

echo "kept" >"$instdir_unix/$user_file"
started=$SECONDS
uninstall_quietly
echo "uninstalled quietly in $((SECONDS - started)) s"
left=$(cd "$instdir_unix" 2>/dev/null && find . -mindepth 1 | LC_ALL=C sort)
[ "$left" = "./$user_file" ] || fail "the folder should hold only $user_file after uninstalling, holds:
${left:-nothing}"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut is still there"
[ "$(path_now)" = "REG_EXPAND_SZ	$path_before" ] || fail "PATH after uninstalling is '$(path_now)', want '$path_before'"
diff <(echo "$registry_before") <(registry_snapshot) >"$work/registry.diff" ||
    fail "the registry differs from before the install:
$(head -n 40 "$work/registry.diff")"
# The drive as before, but for the user's file and the folders holding it.
kept=./$(realpath -m --relative-to="$prefix/drive_c" "$instdir_unix/$user_file")
files_expected=$(
    echo "$files_before"
    while [ "$kept" != . ]; do echo "$kept" && kept=$(dirname "$kept"); done
)
diff <(LC_ALL=C sort -u <<<"$files_expected") <(files_snapshot) >"$work/files.diff" ||
    fail "the drive differs from before the install but for $user_file:
$(head -n 40 "$work/files.diff")"
rm "$instdir_unix/$user_file"
rmdir "$instdir_unix"
grep -qxF "./$(realpath -m --relative-to="$prefix/drive_c" "$(dirname "$instdir_unix")")" <<<"$files_before" ||
    rmdir "$(dirname "$instdir_unix")"
echo "uninstalled: registry and drive as before, $user_file kept"

# --- 2. PATH as users may have it ---------------------------------------------
# type | PATH before ("-": none) | PATH after installing, @ for the folder
# The uninstall must give back the PATH before, type included.
long=C:\\kilnwise-test\\$(printf 'x%.0s' $(seq 1 1000))
# Setup edits PATHs of up to 1022 characters (its strings hold 1023).
fits=${long:0:$((1022 - 1 - ${#instdir}))}
too_long=${fits}y
cases=(
    "-|-|REG_EXPAND_SZ	@"
    "REG_SZ|C:\\kilnwise-test\\a;|REG_SZ	C:\\kilnwise-test\\a;@;"
    "REG_EXPAND_SZ|;%SystemRoot%\\kilnwise-test;;C:\\kilnwise-test\\b|REG_EXPAND_SZ	;%SystemRoot%\\kilnwise-test;;C:\\kilnwise-test\\b;@"
    "REG_SZ||REG_SZ	@"
    "REG_SZ|C:\\kilnwise-test\\a;${instdir^^}\\|REG_SZ	C:\\kilnwise-test\\a;${instdir^^}\\"
    "REG_EXPAND_SZ|$fits|REG_EXPAND_SZ	$fits;@"
    "REG_EXPAND_SZ|$too_long|refused"
    "REG_EXPAND_SZ|$long;$long|refused"
)
for case in "${cases[@]}"; do
    IFS='|' read -r type before after <<<"$case"
    set_path "$type" "$before"
    before_now=$(path_now)
    shown="$type '${before:0:60}'$([ ${#before} -le 60 ] || echo "... (${#before} characters)")"
    status=0
    win "$setup" /S /PATH=yes >/dev/null || status=$?
    if [ "$after" = refused ]; then
        [ "$status" -eq 2 ] || fail "PATH $shown: setup /PATH=yes exit code $status, want 2 (refused)"
        [ ! -e "$instdir_unix" ] && ! win reg query "$uninstall_key" >/dev/null ||
            fail "PATH $shown: refused, yet something was installed"
        [ "$(path_now)" = "$before_now" ] || fail "PATH $shown: refused, yet PATH changed"
        echo "PATH $shown: refused, nothing installed"
        continue
    fi
    [ "$status" -eq 0 ] || fail "PATH $shown: setup /PATH=yes exit code $status"
    [ "$(path_now)" = "${after//@/$instdir}" ] ||
        fail "PATH $shown: after installing '$(path_now)', want '${after//@/$instdir}'"
    uninstall_quietly
    [ "$(path_now)" = "$before_now" ] || fail "PATH $shown: after uninstalling '$(path_now)', want '$before_now'"
    [ ! -e "$instdir_unix" ] || fail "PATH $shown: $instdir is still there after uninstalling"
    echo "PATH $shown: as expected after installing, as before after uninstalling"
done
# --- 3. another folder, and all users ------------------------------------------
registry_before=$(registry_snapshot)
files_before=$(files_snapshot)
elsewhere='C:\kilnwise-test\elsewhere'
win "$setup" /S "/D=$elsewhere" >/dev/null || fail "setup /S /D=$elsewhere: exit code $?"
expect_value InstallLocation REG_SZ "$elsewhere"
[ -f "$(unix_path "$elsewhere\kilnwise.exe")" ] || fail "/D=$elsewhere: no kilnwise.exe there"
[ ! -e "$instdir_unix" ] || fail "/D=$elsewhere: $instdir was made all the same"
link=$(win "$shortcut_target" "$shortcut") || fail "/D=$elsewhere: cannot read the shortcut: $(cat "$work/err")"
grep -qxF "target=$elsewhere\kilnwise.exe" <<<"$link" || fail "/D=$elsewhere: the shortcut points elsewhere:
$link"
uninstall_quietly
[ ! -e "$(unix_path "$elsewhere")" ] || fail "/D=$elsewhere: the folder is still there after uninstalling"
echo "/D=$elsewhere: installed there, and uninstalled"

machine_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kilnwise'
machine_environment='HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Environment'
machine_path=$(reg_value "$machine_environment" PATH) || fail "Wine's machine PATH is missing"
machine_dir=$(win cmd /c echo %ProgramFiles%)\\Kilnwise
machine_shortcut=$(unix_path "$(win cmd /c echo %ProgramData%)\\Microsoft\\Windows\\Start Menu\\Programs\\Kilnwise.lnk")
win "$setup" /S /AllUsers /PATH=yes >/dev/null || fail "setup /S /AllUsers /PATH=yes: exit code $?"
! win reg query "$uninstall_key" >/dev/null || fail "/AllUsers wrote the user's uninstall entry"
[ "$(reg_data "$machine_key" InstallLocation)" = "$machine_dir" ] ||
    fail "/AllUsers: InstallLocation '$(reg_data "$machine_key" InstallLocation)', want '$machine_dir'"
[ "$(reg_data "$machine_key" QuietUninstallString)" = "\"$machine_dir\\uninstall.exe\" /S /AllUsers" ] ||
    fail "/AllUsers: QuietUninstallString '$(reg_data "$machine_key" QuietUninstallString)'"
[ "$(reg_value "$machine_environment" PATH)" = "$machine_path;$machine_dir" ] ||
    fail "/AllUsers: the machine's PATH is '$(reg_value "$machine_environment" PATH)', want the folder appended"
link=$(win "$shortcut_target" "$machine_shortcut") || fail "/AllUsers: no Start-menu shortcut for all users: $(cat "$work/err")"
grep -qxF "target=$machine_dir\kilnwise.exe" <<<"$link" || fail "/AllUsers: the shortcut points elsewhere:
$link"
uninstall_quietly "$machine_key"
[ "$(reg_value "$machine_environment" PATH)" = "$machine_path" ] || fail "/AllUsers: the machine's PATH is not as before"
echo "/AllUsers: installed in $machine_dir for all users, and uninstalled"
diff <(echo "$registry_before") <(registry_snapshot) >"$work/registry.diff" ||
    fail "the registry differs from before:
$(head -n 40 "$work/registry.diff")"
diff <(echo "$files_before") <(files_snapshot) >"$work/files.diff" ||
    fail "the drive differs from before:
$(head -n 40 "$work/files.diff")"
echo "other folder and all users: registry and drive as before"

if [ "$window_skipped" = true ]; then
    echo "all else passed, but the window of the installed kilnwise.exe was not checked (no screenshot tool): skipped"
    exit 77
fi
echo "PASS"
