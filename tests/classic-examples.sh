#!/bin/sh
# Every example deck, fed to Kestrel in the classic form (deck on standard
# input, no arguments), must give exactly the report an independent
# implementation wrote for it: EXPECTED/NAME.out for EXAMPLES/NAME.dat.
# usage: classic-examples.sh PATH/TO/Kestrel EXAMPLES EXPECTED
set -u
[ $# -eq 3 ] && [ -x "$1" ] || { echo "usage: $0 PATH/TO/Kestrel EXAMPLES EXPECTED" >&2; exit 2; }
out=$(mktemp); trap 'rm -f "$out"' EXIT
pass=0; fail=0
for d in "$2"/*.dat; do
  b=$(basename "$d" .dat)
  "$1" <"$d" >"$out" 2>&1
  if [ -f "$3/$b.out" ] && cmp -s "$out" "$3/$b.out"; then
    pass=$((pass + 1))
  else
    fail=$((fail + 1)); echo "differs: examples/$b.dat"
  fi
done
echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ] && [ "$pass" -gt 0 ]
