#!/bin/sh
# Runs each fuzz target for the given number of seconds (libFuzzer, clang,
# AddressSanitizer and UndefinedBehaviorSanitizer, assertions on) with
# FUZZ_JOBS workers. A single input running over 2 seconds counts as a hang.
# The run goes on past findings; crashes and hangs are left in
# build-fuzz/artifacts and make the script fail. Inputs that reach new code
# are merged into the stored corpus.
set -e
SECONDS_EACH=${1:-60}
JOBS=${FUZZ_JOBS:-1}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build-fuzz"
EXTRA_PACKAGES="clang libclang-rt-dev" sh "$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" \
  -DCMAKE_CXX_COMPILER=clang++ -DKESTREL_FUZZ=ON -DKESTREL_SANITIZE=ON -DKESTREL_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target fuzz_kestrel --target fuzz_met $(grep -q fuzz_readfile "$BUILD/fuzz/Makefile" 2>/dev/null && echo --target fuzz_readfile)
mkdir -p "$BUILD/artifacts"
before=$(ls "$BUILD/artifacts" | wc -l)
for target in fuzz_kestrel fuzz_met fuzz_readfile; do
  [ -x "$BUILD/bin/$target" ] || continue
  name=${target#fuzz_}
  work="$BUILD/corpus-$name"
  mkdir -p "$work"
  echo "== $target for $SECONDS_EACH s with $JOBS workers"
  QT_QPA_PLATFORM=offscreen "$BUILD/bin/$target" "$work" "$ROOT/fuzz/corpus/$name" \
    -fork="$JOBS" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time="$SECONDS_EACH" -timeout=2 -rss_limit_mb=2048 -max_len=8192 \
    -artifact_prefix="$BUILD/artifacts/" -print_final_stats=1 2>&1 | grep -v '^#' || true
  # Only inputs reaching new code join the stored corpus, so it stays small.
  QT_QPA_PLATFORM=offscreen "$BUILD/bin/$target" -merge=1 -use_counters=0 -timeout=2 \
    "$ROOT/fuzz/corpus/$name" "$work" >/dev/null 2>&1 || true
done
after=$(ls "$BUILD/artifacts" | wc -l)
if [ "$after" -gt "$before" ]; then
  echo "new findings in $BUILD/artifacts:"
  ls -t "$BUILD/artifacts" | head -n $((after - before))
  exit 1
fi
