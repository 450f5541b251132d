#!/bin/sh
# Runs a console script with the norvi program in a fresh home folder (under TMPDIR).
#
#   run-script.sh NORVI SCRIPT [STATUS]
#
# The script checks the screens itself with `expect` lines; this passes when norvi ends with STATUS
# (0 unless given).
set -u
norvi=$1
script=$2
want=${3:-0}
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

"$norvi" --home "$home" --script "$script" 2>&1
status=$?
if [ "$status" -ne "$want" ]; then
    echo "FAIL: norvi ended with status $status, not $want"
    exit 1
fi
echo "norvi ended with status $status, as expected"
