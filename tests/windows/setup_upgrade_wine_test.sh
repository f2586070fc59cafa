#!/usr/bin/env bash
# Installs an older build with /PATH=yes, then the setup program under test
# over it, silently and for the current user, as an administrator deploying
# it would; then uninstalls it silently.
# Usage: setup_upgrade_wine_test.sh <wine-run.sh> <wine prefix> <setup.exe> <release folder>
#        <package-setup.sh> <version> <version_record.exe> <shortcut_target.exe>
#        <window_wine_e2e.sh> <window_state.exe> <kilnwise_xshot> <work dir>
#
# The older build is made here from the release folder, with one file more.
# After the upgrade: one uninstall entry with the fields Apps & features
# shows; exactly the files of the release in the user's local programs
# folder (the older build's extra file gone); PATH extended once; a
# Start-menu shortcut to kilnwise.exe with its icon, and one to
# kilnwise-workbench.exe with its own. kilnwise-calc prints the
# start-up result, kilnwise shows its window (the window end-to-end test),
# and setup.exe carries its version record and icon. The silent uninstall
# leaves the registry and the drive as they were before, but for a file the
# test put into the folder.
# Without the screenshot tool the window cannot be checked: the rest runs,
# and the test ends as skipped (exit code 77).
set -euo pipefail
wine_run=$1 prefix=$2 setup=$3 release=$4 package_setup=$5 version=$6
version_record=$7 shortcut_target=$8 window_e2e=$9 window_state=${10} xshot=${11} work=${12}
source "$(dirname "$0")/setup_session.sh"
user_file=my-furnace-log.txt
[ -f "$release/kilnwise.exe" ] || fail "no release folder at $release"
setup_session_begin
trap 'xs_stop_test; restore_path' EXIT
echo "per-user folder: $instdir"

path_before="C:\\kilnwise-test\\tools;%USERPROFILE%\\kilnwise-test"
set_path REG_EXPAND_SZ "$path_before"
registry_before=$(registry_snapshot)
files_before=$(files_snapshot)

old_version=0.0.0.1
cp -r "$release" "$work/old-release"
echo "only in $old_version" >"$work/old-release/notes-$old_version.txt"
# Made quickly: how it is compressed does not matter here.
old_setup=$(KILNWISE_SETUP_COMPRESSOR=zlib "$package_setup" "$work/old-release" "$old_version" "$work/Kilnwise-$old_version-win64-setup.exe") ||
    fail "cannot build the $old_version setup"

started=$SECONDS
win "$old_setup" /S /PATH=yes >/dev/null || fail "$old_version setup /S /PATH=yes: exit code $?"
[ "$(reg_data "$uninstall_key" DisplayVersion)" = "$old_version" ] ||
    fail "after installing $old_version: DisplayVersion '$(reg_data "$uninstall_key" DisplayVersion)'"
[ -f "$instdir_unix/notes-$old_version.txt" ] || fail "$old_version: notes-$old_version.txt not installed"
echo "installed $old_version with /PATH=yes in $((SECONDS - started)) s"

# While one of its programs runs, setup and the uninstaller refuse (exit code
# 2) before changing anything: a silent run would otherwise skip the file.
outer_display=${DISPLAY-}
xs_start_xvfb "$work"
"$wine_run" "$prefix" "$instdir_unix/kilnwise.exe" >"$work/running.log" 2>&1 &
PROGRAM_PID=$!
export DISPLAY=$outer_display
[ -n "$DISPLAY" ] || unset DISPLAY
running() { kill -0 "$PROGRAM_PID" 2>/dev/null && win "$window_state" Kilnwise >/dev/null; }
xs_wait_for 60 running || fail "the installed kilnwise.exe did not show its window within 60 s: $(cat "$work/running.log")"
status=0
win "$setup" /S >/dev/null || status=$?
[ "$status" -eq 2 ] || fail "setup over a running kilnwise.exe: exit code $status, want 2"
status=0
win "$instdir_unix/uninstall.exe" /S /CurrentUser "_?=$instdir" >/dev/null || status=$?
[ "$status" -eq 2 ] || fail "the uninstaller with kilnwise.exe running: exit code $status, want 2"
# The entry's quiet command, as Apps & features or a deployment tool runs
# it, tells the refusal too: not 0 while nothing was removed.
status=0
run_quiet_uninstall || status=$?
[ "$status" -eq 2 ] || fail "the uninstall entry's quiet command with kilnwise.exe running: exit code $status, want 2"
[ "$(reg_data "$uninstall_key" DisplayVersion)" = "$old_version" ] && [ -f "$instdir_unix/notes-$old_version.txt" ] &&
    [ -f "$instdir_unix/uninstall.exe" ] && [ -f "$instdir_unix/kilnwise-calc.exe" ] ||
    fail "refused with kilnwise.exe running, yet the installation changed"
kill "$PROGRAM_PID" && wait "$PROGRAM_PID" 2>/dev/null || true
PROGRAM_PID=
settle
xs_stop
echo "with kilnwise.exe running, setup, the uninstaller and the entry's quiet command refused and changed nothing"

started=$SECONDS
win "$setup" /S >/dev/null || fail "setup /S over $old_version: exit code $?"
echo "installed $version over it in $((SECONDS - started)) s"

entries=$(win reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s | grep -c '^    DisplayName    REG_SZ    Kilnwise$' || true)
[ "$entries" -eq 1 ] || fail "$entries uninstall entries named Kilnwise for the user, want 1"
! win reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kilnwise' >/dev/null ||
    fail "a per-user install wrote a machine-wide uninstall entry"
expect_value DisplayName REG_SZ Kilnwise
expect_value DisplayVersion REG_SZ "$version"
expect_value Publisher REG_SZ "The Kilnwise developers"
expect_value DisplayIcon REG_SZ "$instdir\\kilnwise.exe,0"
expect_value InstallLocation REG_SZ "$instdir"
expect_value UninstallString REG_SZ "\"$instdir\\uninstall.exe\" /CurrentUser"
expect_value QuietUninstallString REG_SZ "\"$instdir\\uninstall.exe\" /S /CurrentUser /HandOff _?=$instdir"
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
workbench_shortcut="$(dirname "$shortcut")/Kilnwise Workbench.lnk"
[ -f "$workbench_shortcut" ] || fail "no Start-menu shortcut at $workbench_shortcut"
link=$(win "$shortcut_target" "$workbench_shortcut") || fail "cannot read the workbench's shortcut: $(cat "$work/err")"
grep -qxF "target=$instdir\kilnwise-workbench.exe" <<<"$link" &&
    grep -qxF "icon=$instdir\kilnwise-workbench.exe" <<<"$link" ||
    fail "the Kilnwise Workbench shortcut does not start the installed kilnwise-workbench.exe with its icon:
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
# The Workbench's settings, where the installed one keeps them: the
# uninstaller asks whether to remove them, and a quiet one, asking nothing,
# keeps them.
settings_key='HKCU\Software\Kilnwise\Kilnwise Workbench\window'
win reg add "$settings_key" /v geometry /d kept /f >/dev/null || fail "cannot write the Workbench's settings: $(cat "$work/err")"
started=$SECONDS
uninstall_quietly
echo "uninstalled quietly in $((SECONDS - started)) s"
[ "$(reg_data "$settings_key" geometry)" = kept ] || fail "the quiet uninstall removed the Workbench's settings"
# Each key written here goes again unless it was there before: a key is
# there when it, or a key under it, is in the snapshot (which lists a key
# only where it holds values or nothing at all).
was_there() { grep -qF -e "[$1]" -e "[$1\\\\" <<<"$registry_before"; }
win reg delete "$settings_key" /f >/dev/null
was_there 'Software\\Kilnwise\\Kilnwise Workbench' ||
    win reg delete 'HKCU\Software\Kilnwise\Kilnwise Workbench' /f >/dev/null
was_there 'Software\\Kilnwise' || win reg delete 'HKCU\Software\Kilnwise' /f >/dev/null
settle
echo "the quiet uninstall kept the Workbench's settings"
left=$(cd "$instdir_unix" 2>/dev/null && find . -mindepth 1 | LC_ALL=C sort)
[ "$left" = "./$user_file" ] || fail "the folder should hold only $user_file after uninstalling, holds:
${left:-nothing}"
[ ! -e "$shortcut" ] || fail "the Start-menu shortcut is still there"
[ ! -e "$workbench_shortcut" ] || fail "the workbench's Start-menu shortcut is still there"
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

if [ "$window_skipped" = true ]; then
    echo "all else passed, but the window of the installed kilnwise.exe was not checked (no screenshot tool): skipped"
    exit 77
fi
echo "PASS"
