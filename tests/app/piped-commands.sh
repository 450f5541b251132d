#!/bin/sh
# Commands piped into the norvi program (standard input not a terminal) are echoed before what they print,
# as a script's steps are, so a piped transcript reads as a session: each step as "> STEP", a blank line or a
# comment alone not, and no prompt.
#
#   piped-commands.sh NORVI
set -u
norvi=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

out=$(printf 'show   # the first screen again\n\n# a comment alone\nhelp\nquit\n' | "$norvi" --home "$home" 2>&1)
status=$?
failed=0
fail() {
    echo "FAIL: $1"
    failed=1
}
[ "$status" -eq 0 ] || fail "norvi ended with status $status"
for step in '> show   # the first screen again' '> help' '> quit'; do
    printf '%s\n' "$out" | grep -qxF -- "$step" || fail "no echo line: $step"
done
printf '%s\n' "$out" | grep -q '^> # a comment alone' && fail "a comment alone was echoed"
printf '%s\n' "$out" | grep -qx '> ' && fail "a blank line was echoed"
printf '%s\n' "$out" | grep -q 'norvi> ' && fail "a prompt was printed"
# Each echo comes before what its step printed.
printf '%s\n' "$out" | grep -A1 -xF '> help' | grep -qx 'commands:' || fail "help's list does not follow its echo"
printf '%s\n' "$out" | grep -A1 -xF '> show   # the first screen again' | grep -q '^screen:\|^shown and gone' ||
    fail "the screen does not follow the echo of show"
if [ "$failed" -ne 0 ]; then
    printf '%s\n' "$out" | tail -n 20 | sed 's/^/    /'
    exit 1
fi
echo "piped commands are echoed"
