#!/usr/bin/env bash
# The cluster test, run inside slurm-harness.sh: KESTREL is the program.
#  1. A 4-shard job submitted with kestrel-slurm --wait merges to results
#     byte-identical to a one-machine run of the same deck; --status says
#     every shard is done.
#  2. A deck whose run 23 stops the model: the task of that shard fails,
#     --wait exits nonzero naming it, and no merged file is left.
#  3. A year (the bundled week) in 3 tiles of receptors with --year merges
#     to statistics, JSON and CSV, byte-identical to a one-machine year.
# The job folder's name holds quotes, a blank and $( ): no shell may read it.
set -uo pipefail
KESTREL=$1
here=$(cd "$(dirname "$0")" && pwd)
submit="$here/../../scripts/kestrel-slurm"
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrel-e2e.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

"$here/shard-deck.sh" day >"$work/day.dat"
"$here/shard-deck.sh" fatal >"$work/fatal.dat"
"$KESTREL" "$work/day.dat" -o "$work/day.out" --results "$work/one-machine.json" || fail "the one-machine run"

job="$work/it's a \"day\" \$(touch $work/hacked)"
if "$submit" --kestrel "$KESTREL" --shards 4 --out "$job" --wait "$work/day.dat" >"$work/day.log" 2>&1; then
  cmp -s "$job/day.json" "$work/one-machine.json" || fail "the merged results differ from the one-machine run"
  [ "$(grep -c . "$job/plan.txt")" -eq 4 ] || fail "the plan does not hold 4 shards: $(cat "$job/plan.txt")"
  "$submit" --status "$job" >"$work/status.log" 2>&1 || fail "--status of a finished job failed"
  grep -q 'shards: 4 done, 0 running, 0 pending, 0 failed of 4' "$work/status.log" ||
    fail "--status does not show 4 shards done: $(cat "$work/status.log")"
else
  fail "the 4-shard job failed: $(cat "$work/day.log")"
fi
[ -e "$work/hacked" ] && fail "a folder name was run by a shell"

bad="$work/fatal job"
if "$submit" --kestrel "$KESTREL" --shards 4 --out "$bad" --wait "$work/fatal.dat" >"$work/fatal.log" 2>&1; then
  fail "--wait exited 0 although a shard failed"
fi
grep -q 'shard 4 (task [0-9]*_4, runs 19-24, receptors 1-20) failed' "$work/fatal.log" ||
  fail "--wait does not name the failed task: $(cat "$work/fatal.log")"
[ -e "$bad/fatal.json" ] && fail "a merged file was left after a failed shard"
grep -q 'NOT COMPATIBLE' "$bad/logs/shard-0004.report" || fail "the failed shard's report lacks the model's message"
"$submit" --status "$bad" >"$work/status.log" 2>&1 && fail "--status of a failed job exited 0"
grep -q '^failed   shard 4' "$work/status.log" || fail "--status does not show shard 4 failed: $(cat "$work/status.log")"

year="$here/../../examples/year"
"$KESTREL" year "$year/ring_road.dat" --met "$year/week.sfc" --profile "$year/profile.csv" -o - \
  --results "$work/week.json" >/dev/null || fail "the one-machine year"
"$KESTREL" year "$year/ring_road.dat" --met "$year/week.sfc" --profile "$year/profile.csv" -o - \
  --results "$work/week.csv" >/dev/null || fail "the one-machine year to CSV"
weekjob="$work/week job"
if "$submit" --kestrel "$KESTREL" --shards 3 --out "$weekjob" --wait --year "$year/ring_road.dat" \
  --met "$year/week.sfc" --profile="$year/profile.csv" >"$work/week.log" 2>&1; then
  [ "$(grep -c . "$weekjob/plan.txt")" -eq 3 ] || fail "the year's plan does not hold 3 shards: $(cat "$weekjob/plan.txt")"
  cmp -s "$weekjob/ring_road.json" "$work/week.json" || fail "the merged statistics differ from the one-machine year"
  cmp -s "$weekjob/ring_road.csv" "$work/week.csv" || fail "the merged CSV differs from the one-machine year's"
else
  fail "the 3-shard year failed: $(cat "$work/week.log")"
fi

[ $failures -eq 0 ] && echo "cluster test: passed"
[ $failures -eq 0 ]
