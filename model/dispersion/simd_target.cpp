#include "model/dispersion/simd_target.h"

#include "model/dispersion/lane_batch.h"

#include <atomic>
#include <cstdlib>

#if KESTREL_HAVE_HWY
#include <hwy/detect_targets.h>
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

// The instruction sets each target's code is compiled for (Highway's target
// attributes), asked of the processor and the operating system. Highway's
// own library asks the same but measures its timer when it loads, some
// milliseconds a process: the program does not link it.
bool ProcessorHas(SimdTarget target) {
  __builtin_cpu_init();
  const bool sse4 = __builtin_cpu_supports("ssse3") && __builtin_cpu_supports("sse4.1") &&
                    __builtin_cpu_supports("sse4.2") && __builtin_cpu_supports("pclmul") &&
                    __builtin_cpu_supports("aes");
  const bool avx2 = sse4 && __builtin_cpu_supports("avx") && __builtin_cpu_supports("avx2") &&
                    __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
                    __builtin_cpu_supports("fma") && __builtin_cpu_supports("f16c");
  const bool avx512 = avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
                      __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw");
  switch (target) {
    case SimdTarget::kSse4: return sse4;
    case SimdTarget::kAvx2: return avx2;
    case SimdTarget::kAvx512: return avx512;
    default: return false;
  }
}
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
  return (HWY_TARGETS & k.hwyTarget) != 0 && ProcessorHas(k.target);
#else
  (void)k;
  return false;
#endif
}

// The widest available target up to `atMost`. SSE4's two lanes of doubles
// do not pay for the lanes' masked work (the scalar computation is faster):
// it is taken only when asked for by name.
SimdTarget Widest(SimdTarget atMost) {
  if (atMost == SimdTarget::kSse4) return Available(kKnown[0]) ? SimdTarget::kSse4 : SimdTarget::kOff;
  SimdTarget widest = SimdTarget::kOff;
  for (const Known& k : kKnown)
    if (k.target != SimdTarget::kSse4 && k.target <= atMost && Available(k)) widest = k.target;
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
