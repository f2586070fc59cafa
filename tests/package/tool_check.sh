#!/usr/bin/env bash
# Runs a checking tool, or skips (exit 77) when it is not installed.
# Usage: tool_check.sh <mode> <tool path> <arguments...>
#   status        the tool's exit status decides
#   silent        exit status 0 and no output at all
#   quiet-stderr  exit status 0 and nothing on standard error
set -uo pipefail
mode=$1 tool=$2
shift 2
if [ -z "$tool" ] || [ ! -x "$tool" ]; then
    echo "SKIP: the tool is not installed"
    exit 77
fi
case "$mode" in
    status)
        "$tool" "$@"
        ;;
    silent | quiet-stderr)
        out=$(mktemp) err=$(mktemp)
        trap 'rm -f "$out" "$err"' EXIT
        code=0
        "$tool" "$@" >"$out" 2>"$err" || code=$?
        [ "$mode" = silent ] && cat "$out"
        cat "$err" >&2
        [ "$code" -eq 0 ] || { echo "FAIL: exit status $code" >&2; exit 1; }
        if [ -s "$err" ] || { [ "$mode" = silent ] && [ -s "$out" ]; }; then
            echo "FAIL: the tool has remarks (above)" >&2
            exit 1
        fi
        echo "clean"
        ;;
    *)
        echo "usage: tool_check.sh status|silent|quiet-stderr <tool> <arguments...>" >&2
        exit 2
        ;;
esac
