#!/bin/sh
# Runs two Kestrel programs (for example the Linux one and the Windows one
# under Wine) through every command-line form on every example deck and
# compares the reports, results files and exit statuses byte for byte.
# usage: cli-forms-check.sh REFERENCE_KESTREL OTHER_KESTREL
set -u
absolute() { case $1 in /*) echo "$1" ;; *) echo "$(pwd)/$1" ;; esac; }
ref=$(absolute "$1"); other=$(absolute "$2")
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
pass=0; fail=0

# run NAME PROGRAM ARGS...: runs in $work/NAME with the example decks (and
# the bundled week of a year) copied in,
# leaving every file it wrote there and its exit status in NAME/status.
run() {
  name=$1; dir=$work/$1; prog=$2; shift 2
  rm -rf "$dir"; mkdir -p "$dir"; cp "$top"/examples/*.dat "$top"/examples/year/* "$dir"/
  # an earlier report of the same name, which the run must replace whole
  printf 'stale report\r\n' >"$dir/old.out"
  (cd "$dir" && "$prog" "$@" >stdout.txt 2>"$work/$name.stderr" </dev/null; echo $? >status)
  rm -f "$dir"/*.dat
}

# form LABEL EXPECTED ARGS...: one form, both programs, every file compared;
# EXPECTED names the files the form must have written (old.out: replaced).
form() {
  label=$1; expected=$2; shift 2
  run ref "$ref" "$@"; run other "$other" "$@"
  missing=""
  for f in $expected; do
    [ -s "$work/ref/$f" ] || missing="$missing $f"
  done
  case " $expected " in
    *" old.out "*) grep -q 'stale report' "$work/ref/old.out" && missing="$missing old.out(stale)" ;;
  esac
  if [ -n "$missing" ]; then
    fail=$((fail + 1)); echo "did not write$missing: $label"
    return
  fi
  diff -r "$work/ref" "$work/other" >/dev/null && { pass=$((pass + 1)); return; }
  # An emulator now and then fails a start of the other program (Wine's
  # server); a real difference comes back on a second run, so the form runs
  # once more and the first failure is shown either way.
  echo "differs on a first run: $label (status $(cat "$work/other/status"))"
  diff -rq "$work/ref" "$work/other" | head -5
  head -c 600 "$work/other.stderr"
  run other "$other" "$@"
  if diff -r "$work/ref" "$work/other" >/dev/null; then
    pass=$((pass + 1)); echo "same on a second run: $label"
  else
    fail=$((fail + 1)); echo "differs: $label"; diff -rq "$work/ref" "$work/other" | head -5
  fi
}

for d in "$top"/examples/*.dat; do
  b=$(basename "$d" .dat)
  form "$b: deck as argument" stdout.txt "$b.dat"
  form "$b: -o replacing a report" old.out -o old.out "$b.dat"
  form "$b: --results json" "old.out $b.json" -o old.out --results "$b.json" "$b.dat"
  form "$b: --results csv" "stdout.txt $b.csv" --output - --results "$b.csv" "$b.dat"
done
form "many decks beside themselves" "sample.out worst_case.out intersection.out" \
  sample.dat worst_case.dat intersection.dat
form "many decks, json results" "sample.out sample.json hybrid.json canyon.json" \
  --results-format json -j 2 sample.dat hybrid.dat canyon.dat
form "year: surface file, every output" "week.out week.json hours.csv hours.deck" \
  year ring_road.dat --met week.sfc --profile profile.csv --limits limits.csv -o week.out \
  --results week.json --hourly hours.csv --shares top 2 --write-deck hours.deck
form "year: CSV, statistics CSV on 3 threads" "stdout.txt stats.csv" \
  year ring_road.dat --met week.csv --threads 3 --results stats.csv
form "year: a refused meteorology file" "" year ring_road.dat --met profile.csv -o week.out
form "refused option" "" --no-such-option sample.dat
form "missing deck" "" no-such-deck.dat
echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
