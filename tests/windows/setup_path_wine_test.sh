#!/usr/bin/env bash
# The PATH entry of the setup program, with PATH as users may have it: each
# case is installed silently with /PATH=yes and uninstalled, and PATH must
# then be as before, type included. A PATH too long for setup to edit whole
# is refused before anything is installed.
# Usage: setup_path_wine_test.sh <wine-run.sh> <wine prefix> <setup.exe> <work dir>
set -euo pipefail
wine_run=$1 prefix=$2 setup=$3 work=$4
source "$(dirname "$0")/setup_session.sh"
setup_session_begin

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
echo "PASS"
