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
# The form commands and waits.
check '--home home --script script.norvi' 'wait-for\n' 1 'script.norvi:1: step failed: wait-for: wait-for: give the text to wait for'
check '--home home --script script.norvi' 'wait-for 没有这样的文字 0.3\n' 1 'wait-for: "没有这样的文字" is not shown after 0.3 s'
check '--home home --script script.norvi' 'wait-for 推荐商家\ntap 美食 #0\n' 1 'tap: give #N from 1'
check '--home home --script script.norvi' 'wait-for 推荐商家\ntap 美食 #9\n' 1 'tap: 1 shown view(s) read "美食", not 9'
check '--home home --script script.norvi' 'pick-photo missing.png\n' 1 'pick-photo: missing.png: No such file or directory'
check '--home home --script script.norvi' 'pick-photo a-file\n' 1 'pick-photo: a-file: not a picture this program reads'
check '--home home --script script.norvi' 'pick-photo\n' 1 'pick-photo: give one or more picture files'
check '--home home --script script.norvi' 'pick 0\n' 1 'pick: give COLUMN ROW'
check '--home home --script script.norvi' 'pick 0 0\n' 1 'pick: no picker is shown'
check '--home home --script script.norvi' 'type\n' 1 'type: give the text to type'
check '--home home --script script.norvi' 'clear\n' 1 'clear: nothing is being edited'
check '--home home --script script.norvi' 'sign-in ok\n' 1 'sign-in: no QQ or Sina sign-in is open'
check '--home home --script script.norvi' 'sign-in maybe\n' 1 'sign-in: give ok [USID [NAME]], fail or cancel'
check '--home home --script script.norvi' 'unionpay maybe\n' 1 'unionpay: give success, fail or cancel'
check '--home home --script script.norvi' 'unionpay success\n' 1 'unionpay: no UnionPay payment is open'
# While an alert is open, a tap beneath it fails and says how to answer it.
check '--home home --script script.norvi' 'open norvi://safepay/?resultStatus=4000&memo=x\ntap 美食\n' 1 \
    'tap: an alert is open ("'
# The region picker of a new address: a column it lacks, a row out of range and a row text it lacks.
to_picker='wait-for 推荐商家\ntab 4\ntap Email 或 昵称\ntype norvi\ntap 输入密码\ntype 123456\ntap 登录\nwait-for AccountCenterController\ntap norvi\nwait-for 配送地址\ntap 配送地址\nwait-for 添加新地址\ntap 添加新地址\nwait-for 省、市、区\ntap 省、市、区\nwait-for column 0:\n'
check '--home home --script script.norvi' "${to_picker}pick 7 0\\n" 1 'pick: the picker has no column 7 (it has 3: 0 to 2)'
check '--home home --script script.norvi' "${to_picker}pick 0 99\\n" 1 'pick: column 0 has no row 99 (it has rows 0 to'
check '--home home --script script.norvi' "${to_picker}pick 1 火星\\n" 1 'pick: column 1 has no row reading "火星"'
check '--home home --script script.norvi' "${to_picker}type 中山路\\n" 1 'type: nothing is being edited and the screen has 4 inputs'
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
