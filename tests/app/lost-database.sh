#!/bin/sh
# A clean exit leaves norvi.db holding everything: the sample member signs in and quits, then norvi.db alone
# is removed (anything beside it stays) and the next launch starts afresh: the account tab shows the sign-in
# screen, not the member's account.
#
#   lost-database.sh NORVI
set -u
norvi=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

cat >"$work/sign-in.norvi" <<'EOF'
wait 2
tab 4
expect LoginController
tap Email 或 昵称
type norvi
tap 输入密码
type 123456
tap 登录
wait 0.5
expect AccountCenterController
quit
EOF
cat >"$work/launch-again.norvi" <<'EOF'
wait 2
tab 4
expect LoginController
expect 使用合作账号登录
expect-not AccountCenterController
quit
EOF

db="$work/home/Documents/norvi.db"
"$norvi" --home "$work/home" --script "$work/sign-in.norvi" 2>&1 || fail "signing the member in failed"
[ -f "$db" ] || fail "no database at $db"
[ ! -e "$db-wal" ] || fail "the clean exit left $db-wal beside the database"
rm "$db"
"$norvi" --home "$work/home" --script "$work/launch-again.norvi" 2>&1 || fail "the launch without norvi.db did not show the sign-in screen"
[ ! -e "$db-wal" ] || fail "the second exit left $db-wal beside the database"
echo "lost-database: the launch without norvi.db showed the sign-in screen"
