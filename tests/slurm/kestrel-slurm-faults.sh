#!/usr/bin/env bash
# kestrel-slurm where it must not trust what it is given, without a cluster:
#  1. --status while squeue cannot reach the controller (a stand-in squeue
#     that fails as it does): the shards without results are "unknown", not
#     failed, and the message says that squeue failed and why; exit 2.
#  2. squeue saying a job is gone ("Invalid job id") is no failure of squeue.
#  3. A deck whose name holds a line break is refused before anything is
#     made: the name would break the lines of jobs.txt.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
submit="$here/../../scripts/kestrel-slurm"
work=$(mktemp -d "${TMPDIR:-/tmp}/kestrel-slurm-faults.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# A submitted job of two shards, the first done.
job="$work/job"
mkdir -p "$job/shards" "$job/status" "$job/logs" "$work/bin"
printf 'shards=101\nmerge=102\nmerged=day.json\n' >"$job/jobs.txt"
printf '1-2 1-5\n3-4 1-5\n' >"$job/plan.txt"
echo '{}' >"$job/shards/shard-0001.json"

stand_in() {
  printf '#!/bin/sh\necho "%s" >&2\nexit 1\n' "$1" >"$work/bin/squeue"
  chmod +x "$work/bin/squeue"
}

stand_in "squeue: error: Unable to contact slurm controller (connect failure)"
PATH="$work/bin:$PATH" "$submit" --status "$job" >"$work/out" 2>"$work/err"
rc=$?
[ $rc -eq 2 ] || fail "--status exited $rc, not 2, when squeue failed"
grep -q '^done     shard 1 ' "$work/out" || fail "shard 1 is not done: $(cat "$work/out")"
grep -q '^unknown  shard 2 ' "$work/out" || fail "shard 2 is not unknown: $(cat "$work/out")"
grep -q ' 0 failed of 2' "$work/out" || fail "a shard counted failed: $(cat "$work/out")"
grep -q 'squeue failed.*Unable to contact slurm controller' "$work/err" || fail "no word of squeue: $(cat "$work/err")"

stand_in "slurm_load_jobs error: Invalid job id specified"
PATH="$work/bin:$PATH" "$submit" --status "$job" >"$work/out" 2>"$work/err"
rc=$?
[ $rc -eq 1 ] || fail "--status exited $rc, not 1, for a job gone from the queue"
grep -q '^lost     shard 2 ' "$work/out" || fail "shard 2 is not lost: $(cat "$work/out")"
[ -s "$work/err" ] && fail "a job gone from the queue was taken for squeue failing: $(cat "$work/err")"

deck="$work/two"$'\n'"lines.dat"
echo deck >"$deck"
"$submit" --kestrel /bin/true --shards 2 --out "$work/out-dir" "$deck" >"$work/out" 2>"$work/err"
rc=$?
[ $rc -eq 2 ] || fail "a deck name with a line break: exit $rc, not 2"
grep -q 'line break' "$work/err" || fail "no word of the line break: $(cat "$work/err")"
[ -e "$work/out-dir" ] && fail "the job folder was made for a refused deck"

[ $failures -eq 0 ] && echo "kestrel-slurm faults: passed"
[ $failures -eq 0 ]
