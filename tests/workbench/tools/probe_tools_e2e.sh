#!/usr/bin/env bash
# The probe tools end to end: probe_tools_e2e_test on a private X server
# (Xvfb) with the window manager the other end-to-end tests use, its
# settings in a scratch home.
#   probe_tools_e2e.sh <probe_tools_e2e_test> <kilnwise-calc> <work dir>
set -u
test_program=$1 calc=$2 dir=$3
source "$(dirname "$0")/../../e2e/x_session.sh"
xs_begin_test "$dir" || exit 1
mkdir -p "$dir/home"
HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb \
    KILNWISE_CALC="$calc" KILNWISE_E2E_DIR="$dir" "$test_program"
