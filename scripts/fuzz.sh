#!/bin/sh
# Runs each fuzz target for the given number of seconds (libFuzzer, clang,
# AddressSanitizer and UndefinedBehaviorSanitizer). A single input running
# over 2 seconds counts as a hang. New interesting inputs are merged into
# the stored corpus; crashes are left in build-fuzz/artifacts.
set -e
SECONDS_EACH=${1:-60}
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build-fuzz"
EXTRA_PACKAGES="clang libclang-rt-dev" sh "$ROOT/scripts/install-deps.sh"
cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DKESTREL_FUZZ=ON -DKESTREL_SANITIZE=ON -DKESTREL_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)" --target fuzz_kestrel $(grep -q fuzz_readfile "$BUILD/fuzz/Makefile" 2>/dev/null && echo --target fuzz_readfile)
mkdir -p "$BUILD/artifacts"
for target in fuzz_kestrel fuzz_readfile; do
  [ -x "$BUILD/bin/$target" ] || continue
  name=${target#fuzz_}
  work="$BUILD/corpus-$name"
  mkdir -p "$work"
  echo "== $target for $SECONDS_EACH s"
  QT_QPA_PLATFORM=offscreen "$BUILD/bin/$target" "$work" "$ROOT/fuzz/corpus/$name" \
    -max_total_time="$SECONDS_EACH" -timeout=2 -rss_limit_mb=2048 -max_len=8192 \
    -artifact_prefix="$BUILD/artifacts/" -print_final_stats=1
  QT_QPA_PLATFORM=offscreen "$BUILD/bin/$target" -merge=1 "$ROOT/fuzz/corpus/$name" "$work" >/dev/null 2>&1 || true
done
