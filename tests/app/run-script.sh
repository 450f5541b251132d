#!/bin/sh
# Runs a console script with the norvi program in a fresh home folder and checks what it printed.
#
#   run-script.sh NORVI SCRIPT [COMMAND::TEXT ...]
#
# Each check names a script command and a text that the screen printed after that command must hold
# (an empty command means the first screen, printed before any command). The run must end with status 0.
set -u
norvi=$1
script=$2
shift 2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

out=$("$norvi" --home "$home" --script "$script" 2>&1)
status=$?
printf '%s\n' "$out"
if [ "$status" -ne 0 ]; then
    echo "FAIL: norvi ended with status $status"
    exit 1
fi
for check in "$@"; do
    command=${check%%::*}
    text=${check#*::}
    section=$(printf '%s\n' "$out" | awk -v cmd="$command" '
        BEGIN { on = (cmd == "") }
        /^> / { if (on && cmd == "") exit; on = (substr($0, 3) == cmd); next }
        on { print }')
    if ! printf '%s\n' "$section" | grep -qF -- "$text"; then
        echo "FAIL: after '${command:-launch}' the screen lacks: $text"
        exit 1
    fi
done
echo "1 passed, 0 failed"
