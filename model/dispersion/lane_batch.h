// The element contributions of several receptor-link pairs at once, one pair
// per vector lane. The walk of each pair stays with the lanes' control (see
// lane_walk.cpp): it places each lane's next element here, the vector kernel
// computes the element's shape, position and contribution in every active
// lane with exactly the operations of the scalar code, and the control takes
// each lane's outcome in the walk's own order.
//
// Fields are laid out lane by lane so that a vector loads a field of all
// lanes at once. A lane's pair and link fields are set when the lane takes a
// pair, its element fields for every element.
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
};

// The outcome of a lane's element, in the walk's terms.
enum class LaneOutcome : std::int32_t {
  kAdded,            // term is added to the pair's sum
  kSkipped,          // deposition takes it all: nothing added
  kOutOfRange,       // beyond three standard deviations: LB and UB tell
  kSwitchUnwalked,   // beyond 10 km downwind on the first pass: no contribution
  kEndUnwalked,      // behind the receptor on the second pass
  kNextUnwalked,     // behind the receptor on the first pass
};

struct LaneBatch {
  static constexpr int kMaxLanes = 16;

  int lanes = 0;  // the kernel's vector width
  alignas(64) std::int32_t active[kMaxLanes] = {};  // -1: the lane holds an element, 0: idle

  // The element.
  alignas(64) float e[kMaxLanes] = {}, yc[kMaxLanes] = {}, Q[kMaxLanes] = {};
  alignas(64) std::int32_t forward[kMaxLanes] = {};  // -1 on the first pass (direction +1)

  // The pair.
  alignas(64) double D[kMaxLanes] = {};
  alignas(64) float Ze[kMaxLanes] = {};
  alignas(64) std::int32_t mirror[kMaxLanes] = {};  // -1: the frame is mirrored

  // The link.
  alignas(64) float W2[kMaxLanes] = {}, tanPhi[kMaxLanes] = {}, sinPhi[kMaxLanes] = {}, cosPhi[kMaxLanes] = {},
                    phi[kMaxLanes] = {};
  alignas(64) double floatAtanBelow[kMaxLanes] = {}, floatAtanAbove[kMaxLanes] = {},
                     doubleAtanBelow[kMaxLanes] = {}, doubleAtanAbove[kMaxLanes] = {};
  alignas(64) float Lh[kMaxLanes] = {}, sigmaZ0[kMaxLanes] = {}, a[kMaxLanes] = {}, b[kMaxLanes] = {},
                    Xt[kMaxLanes] = {}, c[kMaxLanes] = {}, sigmaTheta[kMaxLanes] = {};
  alignas(64) float Hs[kMaxLanes] = {}, H[kMaxLanes] = {}, Fd[kMaxLanes] = {}, FdMarker[kMaxLanes] = {};
  alignas(64) std::int32_t canyon[kMaxLanes] = {};  // -1: walls reflect the plume
  alignas(64) float wallRight[kMaxLanes] = {}, wallLeft[kMaxLanes] = {};
  alignas(64) float NO2b[kMaxLanes] = {}, qa[kMaxLanes] = {}, qb[kMaxLanes] = {}, qc[kMaxLanes] = {},
                    qR[kMaxLanes] = {};

  // What the kernel found.
  alignas(64) std::int32_t outcome[kMaxLanes] = {};
  alignas(64) float term[kMaxLanes] = {}, LB[kMaxLanes] = {}, UB[kMaxLanes] = {};

  // The walk's steps over elements that lie wholly off the link, taken in
  // the lanes of `seeking` (the walk's Advance, repeated while the element
  // stays off): position, step count, and the link's steps.
  static constexpr int kGrowth = 64;  // LinkRun::kGrowthTable
  alignas(64) std::int32_t seeking[kMaxLanes] = {};
  alignas(64) float y0[kMaxLanes] = {}, y1[kMaxLanes] = {};
  alignas(64) std::int32_t n[kMaxLanes] = {};
  alignas(64) float E1[kMaxLanes] = {}, E2[kMaxLanes] = {}, W[kMaxLanes] = {}, G[kMaxLanes] = {};
  alignas(64) std::int32_t growthSteps[kMaxLanes] = {}, intersection[kMaxLanes] = {};
  alignas(64) std::int32_t stuck[kMaxLanes] = {};  // -1: the pass ended on a step that no longer moves
  alignas(64) float growth[kMaxLanes * kGrowth] = {};
};

// Computes the element of every active lane.
using LaneKernel = void (*)(const LaneRun& run, LaneBatch& batch);

struct LinkRun;

// Takes the steps of every seeking lane.
using LaneSeek = void (*)(LaneBatch& batch);

struct LaneKernelInfo {
  LaneKernel kernel = nullptr;  // none for kOff, or where the target is not built
  int lanes = 0;
  void (*tabulateGrowth)(LinkRun& lr) = nullptr;  // TabulateGrowth's vector form
  LaneSeek seek = nullptr;
};

LaneKernelInfo LaneKernelFor(SimdTarget target);

}  // namespace kestrel
