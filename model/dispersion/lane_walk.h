// The element walks of many receptor-link pairs on the vector lanes: each
// lane walks one pair exactly as the scalar walk does (the same elements in
// the same order, its sum added in that order), the lanes' elements placed
// and their contributions computed together in the vector unit. A lane whose
// walk ends takes the next pair, so the lanes stay full until the pairs run
// out.
#pragma once

#include <cstdint>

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

// The pairs in the order they are to be taken. Every pair's link lies in
// the one array that Links() starts.
class PairSource {
 public:
  virtual ~PairSource() = default;
  virtual bool Next(PairTask& task) = 0;
  virtual const LinkRun* Links() const = 0;
};

// Walks every pair the source gives with the kernel (which must be one).
void WalkPairsInLanes(const Job& job, const Run& run, PairSource& pairs, const LaneKernelInfo& kernel);

// The kernel of the active vector target, or none for the scalar path.
LaneKernelInfo ActiveLaneKernel();

// What the lanes' walk works in: one set a thread, reused from walk to walk.
struct LaneBuffers {
  WalkLanes lanes;
  ElementQueue queue;
  LaneSlots slots;
  PairBatch batch;
};

// Hands pairs to the lanes: takes them from the source a vector at a time
// (the vector walk frames them), sets a lane's link into its fields, and
// computes an intersection element's emission. A pair whose walk computes
// no element contribution at all (every element it would form lies more
// than 10 km upwind or wholly downwind of the receptor, which the walk only
// steps over) is passed by, as are the first or second pass of a pair that
// would only step over theirs (pair_frames-inl.h tells why).
class LaneFeeder {
 public:
  LaneFeeder(const Job& job, const Run& run, PairSource& pairs, int lanes, LaneBuffers& buffers);

  const Job& job;
  WalkLanes& lanes;
  ElementQueue& queue;
  LaneSlots& slots;
  PairBatch& batch;
  const LinkRun* const links;  // the array every pair's link lies in
  const float* growthBase;     // the first link's growth table: lanes gather from it

  // The next walkable pairs into the batch, as many as there are lanes
  // (fewer at the end, the rest of the batch naming the first pair);
  // false when the pairs have run out.
  bool TakePairs();
  // Lane k takes batch pair t: its link set into the lane's fields (unless
  // the lane holds it), a slot for its sum (returned); the pair's frame and
  // walk the vector walk sets.
  int TakePair(int k, int t);
  // An intersection element's emission between positions y0 and y1 of lane k's frame.
  float IntersectionQ(int k, float y0, float y1) const;
  // Element contributions computed, counted for the benchmarks.
  std::uint64_t contributions = 0;

 private:
  void SetLink(int k, const LinkRun& lr, int index);

  const Run& run_;
  PairSource& pairs_;
  const LinkRun* link_[kMaxLanes] = {};  // each lane's link, whose fields it holds
  struct Pair {
    int j = 0;
    double t0 = 0;
    bool mirror = false;
  };
  Pair pair_[kMaxLanes];
};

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

// Where each pass of the pair's walk starts along the link.
float PassStart(const Job& job, int j, const LinkRun& lr, const PairFrame& pf);

// The part of ComputePair before the walk: the pair's canyon mark and, for a
// canyon link, its classification (which may snap the wind onto the link's
// axis, as ComputePair's outcome tells); returns whether the pair is to be
// walked.
bool ClassifyPair(const Job& job, const Run& run, int j, LinkRun& lr, int i, Results& results, RunOutcome& out);

}  // namespace kestrel
