#include "model/dispersion/simd_target.h"

#include "model/dispersion/lane_batch.h"

#include <atomic>
#include <cstdlib>

#if KESTREL_HAVE_HWY
#include <hwy/highway.h>
#endif

namespace kestrel {
namespace {

struct Known {
  SimdTarget target;
  const char* name;
  long long hwyTarget;
};

#if KESTREL_HAVE_HWY
constexpr Known kKnown[] = {
    {SimdTarget::kSse4, "sse4", HWY_SSE4},
    {SimdTarget::kAvx2, "avx2", HWY_AVX2},
    {SimdTarget::kAvx512, "avx512", HWY_AVX3},
};
#else
constexpr Known kKnown[] = {
    {SimdTarget::kSse4, "sse4", 0},
    {SimdTarget::kAvx2, "avx2", 0},
    {SimdTarget::kAvx512, "avx512", 0},
};
#endif

constexpr int kUnset = -1;
std::atomic<int> active{kUnset};

bool Available(const Known& k) {
#if KESTREL_HAVE_HWY
  return (HWY_TARGETS & k.hwyTarget) != 0 && (hwy::SupportedTargets() & k.hwyTarget) != 0;
#else
  (void)k;
  return false;
#endif
}

SimdTarget Widest(SimdTarget atMost) {
  SimdTarget widest = SimdTarget::kOff;
  for (const Known& k : kKnown)
    if (k.target <= atMost && Available(k)) widest = k.target;
  return widest;
}

SimdTarget FromEnvironment() {
  SimdTarget target = SimdTarget::kAvx512;
  if (const char* value = std::getenv("KESTREL_SIMD")) ParseSimdTarget(value, target);
  return Widest(target);
}

}  // namespace

std::vector<SimdTarget> AvailableSimdTargets() {
  std::vector<SimdTarget> targets;
  for (const Known& k : kKnown)
    if (Available(k)) targets.push_back(k.target);
  return targets;
}

SimdTarget ActiveSimdTarget() {
  int value = active.load(std::memory_order_acquire);
  if (value == kUnset) {
    int expected = kUnset;
    active.compare_exchange_strong(expected, static_cast<int>(FromEnvironment()), std::memory_order_acq_rel);
    value = active.load(std::memory_order_acquire);
  }
  return static_cast<SimdTarget>(value);
}

void SetSimdTarget(SimdTarget target) { active.store(static_cast<int>(Widest(target)), std::memory_order_release); }

const char* SimdTargetName(SimdTarget target) {
  for (const Known& k : kKnown)
    if (k.target == target) return k.name;
  return "off";
}

bool ParseSimdTarget(const std::string& text, SimdTarget& target) {
  if (text == "off") {
    target = SimdTarget::kOff;
    return true;
  }
  if (text == "on") {
    target = SimdTarget::kAvx512;
    return true;
  }
  for (const Known& k : kKnown)
    if (text == k.name) {
      target = k.target;
      return true;
    }
  return false;
}

#if !KESTREL_HAVE_HWY
// Built without vector code: the scalar path serves.
LaneKernelInfo LaneKernelFor(SimdTarget) { return {}; }
#endif

}  // namespace kestrel
