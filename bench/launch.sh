#!/bin/sh
# Launch to the first screen: wall time and peak RSS of `norvi --home FRESH --script` with a script that
# only quits, over a few runs, each with a fresh home folder. Usage: bench/launch.sh build/norvi [runs]
set -eu
norvi=${1:?usage: bench/launch.sh path/to/norvi [runs]}
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'quit\n' > "$work/quit.norvi"
i=0
while [ "$i" -lt "$runs" ]; do
  i=$((i + 1))
  /usr/bin/time -f "run $i: %e s wall, %U s user, %S s sys, %M KB peak RSS" \
    "$norvi" --home "$work/home$i" --script "$work/quit.norvi" > /dev/null 2> "$work/err"
  tail -n 1 "$work/err"
done
