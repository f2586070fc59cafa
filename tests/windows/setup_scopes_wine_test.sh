#!/usr/bin/env bash
# The setup program's other places: /D= installs into the folder given, and
# /AllUsers (Wine's user is an administrator) under Program Files, with the
# uninstall entry, PATH and Start-menu shortcut of the machine. Uninstalling
# both leaves the registry and the drive as they were.
# Usage: setup_scopes_wine_test.sh <wine-run.sh> <wine prefix> <setup.exe> <shortcut_target.exe> <work dir>
set -euo pipefail
wine_run=$1 prefix=$2 setup=$3 shortcut_target=$4 work=$5
source "$(dirname "$0")/setup_session.sh"
setup_session_begin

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

win "$setup" /S /AllUsers /PATH=yes >/dev/null || fail "setup /S /AllUsers /PATH=yes: exit code $?"
! win reg query "$uninstall_key" >/dev/null || fail "/AllUsers wrote the user's uninstall entry"
[ "$(reg_data "$machine_key" InstallLocation)" = "$machine_dir" ] ||
    fail "/AllUsers: InstallLocation '$(reg_data "$machine_key" InstallLocation)', want '$machine_dir'"
[ "$(reg_data "$machine_key" QuietUninstallString)" = "\"$machine_dir\\uninstall.exe\" /S /AllUsers /HandOff _?=$machine_dir" ] ||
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
echo "PASS"
