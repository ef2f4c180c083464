// The state of the vector lanes' element walks, laid out field by field so
// that a vector loads one field of every lane at once.
//
// Each lane walks one receptor-link pair as the scalar walk does (see
// lane_walk.cpp for how a lane takes a pair, lane_machine.cpp for the walk).
// An element is first placed and bounded in the lanes (its shape, position,
// crosswind spread and integration bounds: what the walk's decisions need);
// an element within range then waits in a queue until a whole vector of them
// is there, and its contribution is computed with the others. The walk does
// not wait for it: after an element in range it always steps on. A pair's
// sum lives in a slot until its last queued element is added, in the walk's
// order, and is then stored.
#pragma once

#include <cstdint>

#include "model/dispersion/simd_target.h"

namespace kestrel {

// The run's quantities the element computation reads, the same for all lanes.
struct LaneRun {
  float U = 0, MIXH = 0, NO2 = 0;
  float no2Dilution = 0;  // FPPM / (U * box depth), as the scalar code forms it
  bool nitrogenDioxide = false;
  float vd = 0, vs = 0;   // deposition and settling velocities
  // Which of the contribution's corrections some link of the job may need:
  // walls, a depressed section.
  bool canyon = false, depressed = false;
};

inline constexpr int kMaxLanes = 16;

// What a lane's walk does after its element, as the walk's Step.
enum LaneStep : std::int32_t { kStepNext = 0, kStepSwitch = 1, kStepEnd = 2 };

// Where a lane's walk stands.
enum LanePhase : std::int32_t {
  kLaneIdle = 0,   // no pair (the pairs ran out)
  kLaneClip = 1,   // at positions y0, y1: to be clipped to the link
  kLaneReady = 2,  // holding an element to place
};

struct WalkLanes {
  int lanes = 0;  // the vector width
  alignas(64) std::int32_t phase[kMaxLanes] = {};

  // The walk: positions, step count, direction (-1: up the link, the first
  // pass), the link's end or start reached, and the pair's slot.
  alignas(64) float y0[kMaxLanes] = {}, y1[kMaxLanes] = {};
  alignas(64) std::int32_t n[kMaxLanes] = {}, forward[kMaxLanes] = {};
  alignas(64) std::int32_t endReached[kMaxLanes] = {}, startReached[kMaxLanes] = {};
  alignas(64) std::int32_t slot[kMaxLanes] = {};

  // The element a ready lane holds, and the step its placing decided.
  alignas(64) float e[kMaxLanes] = {}, yc[kMaxLanes] = {}, Q[kMaxLanes] = {};
  alignas(64) std::int32_t step[kMaxLanes] = {};

  // The pair: its frame, where each pass starts, and whether the second
  // pass can be left out (it would end at its first element, unwalked).
  alignas(64) double D[kMaxLanes] = {};
  alignas(64) float E1[kMaxLanes] = {}, E2[kMaxLanes] = {}, Ze[kMaxLanes] = {}, start[kMaxLanes] = {};
  alignas(64) std::int32_t mirror[kMaxLanes] = {}, secondPassUnwalked[kMaxLanes] = {};

  // The link's steps: width, growth base, the growth table's length and
  // where it starts (in floats from the walk's table base).
  alignas(64) float W[kMaxLanes] = {}, G[kMaxLanes] = {};
  alignas(64) std::int32_t growthSteps[kMaxLanes] = {}, growthAt[kMaxLanes] = {};
  alignas(64) std::int32_t intersection[kMaxLanes] = {};  // -1: elements of an intersection link

  // The link, as placing and bounding an element reads it.
  alignas(64) float W2[kMaxLanes] = {}, tanPhi[kMaxLanes] = {}, sinPhi[kMaxLanes] = {}, cosPhi[kMaxLanes] = {},
                    phi[kMaxLanes] = {}, sigmaTheta[kMaxLanes] = {};
  alignas(64) float W2tanPhi[kMaxLanes] = {}, W2overCos[kMaxLanes] = {}, W2overTan[kMaxLanes] = {},
                    W2overSin[kMaxLanes] = {};
  alignas(64) double floatAtanBelow[kMaxLanes] = {}, floatAtanAbove[kMaxLanes] = {},
                     doubleAtanBelow[kMaxLanes] = {}, doubleAtanAbove[kMaxLanes] = {};
  // The rest of the link, for the contribution.
  alignas(64) float Lh[kMaxLanes] = {}, sigmaZ0[kMaxLanes] = {}, a[kMaxLanes] = {}, b[kMaxLanes] = {},
                    Xt[kMaxLanes] = {}, c[kMaxLanes] = {};
  alignas(64) float Hs[kMaxLanes] = {}, H[kMaxLanes] = {}, Fd[kMaxLanes] = {}, FdMarker[kMaxLanes] = {};
  alignas(64) std::int32_t canyon[kMaxLanes] = {};  // -1: walls reflect the plume
  alignas(64) float wallRight[kMaxLanes] = {}, wallLeft[kMaxLanes] = {};
  alignas(64) float NO2b[kMaxLanes] = {}, qa[kMaxLanes] = {}, qb[kMaxLanes] = {}, qc[kMaxLanes] = {},
                    qR[kMaxLanes] = {};
};

// Pairs taken from the source, a vector of them framed at once: receptor,
// link (its place in the walk's link array) and sum, then the frame, the
// walk's opening and whether the pair is walked at all.
struct PairBatch {
  int count = 0, next = 0;
  alignas(64) std::int32_t i[kMaxLanes] = {}, j[kMaxLanes] = {}, link[kMaxLanes] = {};
  float* C[kMaxLanes] = {};
  alignas(64) double D[kMaxLanes] = {}, t0[kMaxLanes] = {};
  alignas(64) float E1[kMaxLanes] = {}, E2[kMaxLanes] = {}, Ze[kMaxLanes] = {}, start[kMaxLanes] = {};
  alignas(64) float W[kMaxLanes] = {};  // the link's width, the walk's first step
  alignas(64) std::int32_t mirror[kMaxLanes] = {}, forward[kMaxLanes] = {}, secondPassUnwalked[kMaxLanes] = {},
                           walked[kMaxLanes] = {};
};

// Elements within range waiting for their contribution, in the order the
// walks found them: `count` of them from `head`. The walk takes a vector from
// the head whenever there are that many, which leaves fewer than a vector;
// a vector's worth more may join, written a whole vector at a time at the
// tail. The head moves on until there is no room for that behind it, and
// the waiting elements then move to the front.
struct ElementQueue {
  static constexpr int kRoom = 6 * kMaxLanes;
  int head = 0, count = 0;
  alignas(64) std::int32_t slot[kRoom] = {}, nearField[kRoom] = {}, mirror[kRoom] = {}, canyon[kRoom] = {};
  alignas(64) float x[kRoom] = {}, yo[kRoom] = {}, Ye[kRoom] = {}, Yp[kRoom] = {}, Yr[kRoom] = {}, Xe[kRoom] = {};
  alignas(64) float sigmaY[kRoom] = {}, LB[kRoom] = {}, UB[kRoom] = {};
  alignas(64) float Aup[kRoom] = {}, Blo[kRoom] = {}, Cn[kRoom] = {};
  alignas(64) float Q[kRoom] = {}, Ze[kRoom] = {};
  alignas(64) float e[kRoom] = {}, yc[kRoom] = {}, sinPhi[kRoom] = {}, cosPhi[kRoom] = {};
  alignas(64) double D[kRoom] = {};
  alignas(64) float W2[kRoom] = {}, tanPhi[kRoom] = {}, Lh[kRoom] = {}, sigmaZ0[kRoom] = {}, a[kRoom] = {},
                    b[kRoom] = {}, Xt[kRoom] = {}, c[kRoom] = {};
  alignas(64) float Hs[kRoom] = {}, H[kRoom] = {}, Fd[kRoom] = {}, FdMarker[kRoom] = {};
  alignas(64) float wallRight[kRoom] = {}, wallLeft[kRoom] = {};
  alignas(64) float NO2b[kRoom] = {}, qa[kRoom] = {}, qb[kRoom] = {}, qc[kRoom] = {}, qR[kRoom] = {};
  // What the contribution found: the term, and whether it is added (an
  // element whose deposition takes it all adds nothing).
  alignas(64) float term[kRoom] = {};
  alignas(64) std::int32_t added[kRoom] = {};
};

// The pairs' sums: a lane's pair holds a slot from its first element until
// its walk has ended and its last queued element is added. A walk's lanes
// and both vectors of the queue never hold more than three vectors' worth.
struct LaneSlots {
  static constexpr int kCount = 4 * kMaxLanes;
  float sum[kCount] = {};
  float* out[kCount] = {};
  std::int32_t pending[kCount] = {};  // queued elements not yet added
  bool walking[kCount] = {};
  std::int32_t free[kCount] = {};
  int freeCount = 0;

  void Reset() {
    freeCount = kCount;
    for (int s = 0; s < kCount; ++s) free[s] = kCount - 1 - s;
  }
  bool Full() const { return freeCount == 0; }
  int Take(float* C) {
    const int s = free[--freeCount];
    sum[s] = *C;
    out[s] = C;
    pending[s] = 0;
    walking[s] = true;
    return s;
  }
  // The pair's walk has ended; its sum is stored once nothing waits.
  void WalkEnded(int s) {
    walking[s] = false;
    if (pending[s] == 0) Release(s);
  }
  void Add(int s, bool added, float term) {
    if (added) sum[s] += term;
    if (--pending[s] == 0 && !walking[s]) Release(s);
  }
  void Release(int s) {
    *out[s] = sum[s];
    free[freeCount++] = s;
  }
};

class LaneFeeder;
struct LinkRun;

// The lanes' walk of every pair the feeder gives, on one vector target.
using LaneWalk = void (*)(const LaneRun& run, LaneFeeder& feeder);

struct LaneKernelInfo {
  LaneWalk walk = nullptr;  // none for kOff, or where the target is not built
  int lanes = 0;
  void (*tabulateGrowth)(LinkRun& lr) = nullptr;  // TabulateGrowth's vector form
};

LaneKernelInfo LaneKernelFor(SimdTarget target);

}  // namespace kestrel
