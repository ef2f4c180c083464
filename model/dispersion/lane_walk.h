// The element walks of many receptor-link pairs on the vector lanes: each
// lane walks one pair exactly as the scalar walk does (the same elements in
// the same order, its sum added in that order), the lanes' elements computed
// together by the vector kernel. A lane whose walk ends stores the pair's sum
// and takes the next pair, so the lanes stay full until the pairs run out.
#pragma once

#include "model/dispersion/element_contribution.h"
#include "model/dispersion/lane_batch.h"
#include "model/dispersion/link_run.h"

namespace kestrel {

// One pair to walk: receptor i and link j prepared as *lr (without walls, or
// a canyon pair already classified), its sum added into *C.
struct PairTask {
  int i = 0, j = 0;
  const LinkRun* lr = nullptr;
  float* C = nullptr;
};

// The pairs in the order they are to be taken.
class PairSource {
 public:
  virtual ~PairSource() = default;
  virtual bool Next(PairTask& task) = 0;
};

// Walks every pair the source gives with the kernel (which must be one).
void WalkPairsInLanes(const Job& job, const Run& run, PairSource& pairs, const LaneKernelInfo& kernel);

// The kernel of the active vector target, or none for the scalar path.
LaneKernelInfo ActiveLaneKernel();

// A link without length or width has no elements to walk.
bool Walkable(const LinkRun& lr);

// The direction the wind blows towards, as the walk's frame takes it.
struct WindDirection {
  float cos = 0, sin = 0;
};
WindDirection WindOf(const LinkRun& lr);
// The same, as the preparation kept it while the bearing is unchanged.
WindDirection WindAlong(const LinkRun& lr);

// TabulateGrowth with the kernel's vector form where there is one.
void TabulateGrowth(LinkRun& lr, const LaneKernelInfo& kernel);

// The pair's frame as the walk uses it: foot, oriented distance, mirror,
// extent along the link and effective receptor height.
PairFrame WalkFrame(const Job& job, int j, const LinkRun& lr, const Receptor& rec, const WindDirection& wind);

// The part of ComputePair before the walk: the pair's canyon mark and, for a
// canyon link, its classification (which may snap the wind onto the link's
// axis, as ComputePair's outcome tells); returns whether the pair is to be
// walked.
bool ClassifyPair(const Job& job, const Run& run, int j, LinkRun& lr, int i, Results& results, RunOutcome& out);

}  // namespace kestrel
