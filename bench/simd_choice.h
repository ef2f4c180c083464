// Benchmarks that run on a vector target given as their argument: 0 the
// scalar computation, 1 SSE4, 2 AVX2, 3 AVX-512 (the label names it).
#pragma once

#include <benchmark/benchmark.h>

#include "model/dispersion/simd_target.h"

namespace kestrel::bench {

// Chooses the argument's target; false (the benchmark skipped) where the
// processor lacks it.
inline bool ChooseTarget(benchmark::State& state) {
  const auto target = static_cast<SimdTarget>(state.range(0));
  SetSimdTarget(target);
  if (ActiveSimdTarget() != target) {
    state.SkipWithError("target not available here");
    return false;
  }
  state.SetLabel(SimdTargetName(target));
  return true;
}

// The widest target again, for the benchmarks after.
inline void ChooseWidestTarget() { SetSimdTarget(SimdTarget::kAvx512); }

}  // namespace kestrel::bench
