// Which vector unit the pair computation uses: none (the scalar path, the
// reference), or one of the instruction sets the program was built for and
// the processor has. Every target gives the same bits as the scalar path.
//
// The choice holds for the whole process: the environment variable
// KESTREL_SIMD (off, on, sse4, avx2 or avx512) at first use, or
// SetSimdTarget (the command line's --simd, and tests). Without a value the
// widest target available is taken, AVX2 or AVX-512 (SSE4 only by name).
#pragma once

#include <string>
#include <vector>

namespace kestrel {

enum class SimdTarget { kOff, kSse4, kAvx2, kAvx512 };

// The targets this program and processor can run, narrowest first (kOff
// not included; empty where the program was built without vector code).
std::vector<SimdTarget> AvailableSimdTargets();

SimdTarget ActiveSimdTarget();
// An unavailable target is taken as the widest available one below it;
// SSE4 only by name (below AVX2 the scalar computation serves: it is faster
// than two lanes).
void SetSimdTarget(SimdTarget target);

const char* SimdTargetName(SimdTarget target);
// "off", "on" (the widest available from AVX2 up) or a target's name; false
// for others.
bool ParseSimdTarget(const std::string& text, SimdTarget& target);

}  // namespace kestrel
