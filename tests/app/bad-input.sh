#!/bin/sh
# Bad input to the norvi program: each case gets its clear line and its status, never a crash or a hang.
#
#   bad-input.sh NORVI
#
# A case gives the options, the console script (steps ended by "\n", may be empty), the wanted status and
# line, and optionally shell text run before norvi (variable settings go last). Each case runs in a fresh
# folder holding an empty home/, an empty resources/, a-file and script.norvi.
set -u
norvi=$1
work_root=$(mktemp -d)
trap 'rm -rf "$work_root"' EXIT
failed=0
n=0

check() {
    options=$1 script=$2 want_status=$3 want_line=$4 before=${5:-}
    n=$((n + 1))
    work="$work_root/case$n"
    mkdir -p "$work/home" "$work/resources"
    : >"$work/a-file"
    printf "$script" >"$work/script.norvi"
    out=$(cd "$work" && eval "$before \"\$norvi\" $options" </dev/null 2>&1)
    status=$?
    case $out in
        *"$want_line"*) found=yes ;;
        *) found=no ;;
    esac
    if [ "$status" -ne "$want_status" ] || [ "$found" = no ]; then
        echo "FAIL: norvi $options (script: $script): status $status (want $want_status), wanted line: $want_line"
        printf '%s\n' "$out" | tail -n 5 | sed 's/^/    /'
        failed=$((failed + 1))
    fi
}

# The home folder.
check '--home' '' 2 'norvi: --home: give a value'
check '--home=' '' 2 'norvi: --home : give a folder'
check '--home a-file' '' 2 'norvi: --home a-file: not a folder'
check '--home=a-file' '' 2 'norvi: --home a-file: not a folder'
check '--home a-file/sub' '' 2 'norvi: --home a-file/sub: cannot make it: Not a directory'
check '--home=home --script script.norvi' 'quit\n' 0 'launch: server'
# The script file.
check '--home home --script missing.norvi' '' 2 'norvi: --script missing.norvi: No such file or directory'
check '--home home --script home' '' 2 'norvi: --script home: is a folder, not a script'
check '--home home --script' '' 2 'norvi: --script: give a value'
# Numbers that are not finite.
check '--home home --script script.norvi' 'wait nan\n' 1 'wait: give the seconds to wait, a number from 0 to 3600'
check '--home home --script script.norvi' 'wait inf\n' 1 'wait: give the seconds to wait'
check '--home home --script script.norvi' 'scroll 0 inf\n' 1 'scroll: give DX DY, finite numbers of points'
check '--home home --script script.norvi' 'scroll 0 nan\n' 1 'scroll: give DX DY, finite numbers of points'
check '--home home --script script.norvi' 'locate nan nan\n' 1 'locate: give LAT LNG in degrees'
check '--home home --script script.norvi' 'tapat nan 3\n' 1 'tapat: give X Y, finite numbers of points'
check '--home home --script script.norvi' 'tab 1e300\n' 1 'tab: give the tab'"'"'s number, 1 to 5'
# Failing steps name their line.
check '--home home --script script.norvi' '# a comment\nfrobnicate\n' 1 'script.norvi:2: step failed: frobnicate'
check '--home home --script script.norvi' 'back\n' 1 'back: nothing to go back to'
check '--home home --script script.norvi' 'sheet 0\n' 1 'sheet: no action sheet is shown'
check '--home home --script script.norvi' 'scan missing.png\n' 1 'scan: missing.png: No such file or directory'
check '--home home --script script.norvi' 'scan home\n' 1 'scan: home: is a folder'
# Control characters and bytes that are not UTF-8 are escaped, not sent to the terminal.
check '--home home --script script.norvi' 'tap a\001b\377\n' 1 'tap: nothing shown reads "a\x01b\xFF"'
# Settings that cannot be used are named with the reason; the run goes on with the sample server.
check '--home home --script script.norvi' 'quit\n' 0 'appchange.plist: missing' 'NORVI_RESOURCES=resources'
: >"$work_root/empty.plist"
printf '<?xml version="1.0"?><plist version="1.0"><array/></plist>' >"$work_root/array.plist"
check '--home home --script script.norvi' 'quit\n' 0 'appchange.plist: empty' \
    'cp ../empty.plist resources/appchange.plist; NORVI_RESOURCES=resources'
check '--home home --script script.norvi' 'quit\n' 0 'appchange.plist: not a property list dictionary' \
    'cp ../array.plist resources/appchange.plist; NORVI_RESOURCES=resources'
# A program copied away from its sample server module says why the sample server is missing and goes on.
check '--home home --script script.norvi' 'quit\n' 0 'norvi: the sample server could not start: ' \
    'mkdir alone && cp "$norvi" alone/ && norvi=alone/norvi && NORVI_RESOURCES=resources'

if [ "$failed" -ne 0 ]; then
    echo "$failed of $n cases failed"
    exit 1
fi
echo "$n cases passed"
