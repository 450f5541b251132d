#!/bin/sh
# The README's console sessions run exactly as printed: every block fenced as ```norvi is taken out of the
# README line for line and run as a script, each in a fresh home, and must end with status 0. A README without
# such a block fails, so the sessions cannot quietly drop out of the test either.
#
#   readme-sessions.sh NORVI README
set -u
norvi=$1
readme=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Block n goes to $work/session-n.norvi, its first README line number to $work/session-n.line.
awk -v dir="$work" '
    /^```norvi[ \t]*$/ { n++; inside = 1; file = dir "/session-" n ".norvi"; printf "" > file;
                         print NR + 1 > (dir "/session-" n ".line"); next }
    inside && /^```[ \t]*$/ { inside = 0; close(file); next }
    inside { print > file }
    END { if (inside) { print "FAIL: the block from line " (NR) " is not closed"; exit 1 } }
' "$readme" || exit 1

found=0
failed=0
for session in "$work"/session-*.norvi; do
    [ -e "$session" ] || continue
    found=$((found + 1))
    line=$(cat "${session%.norvi}.line")
    home="$work/home-$found"
    out=$("$norvi" --home "$home" --script "$session" </dev/null 2>&1)
    status=$?
    if [ "$status" -ne 0 ]; then
        echo "FAIL: the README's session from line $line ended with status $status:"
        printf '%s\n' "$out" | grep -E '^(> |norvi: )' | tail -n 8 | sed 's/^/    /'
        failed=$((failed + 1))
    else
        echo "the README's session from line $line runs as printed"
    fi
done
if [ "$found" -eq 0 ]; then
    echo "FAIL: $readme has no \`\`\`norvi block"
    exit 1
fi
[ "$failed" -eq 0 ]
