// Worst-case trials on the vector lanes: a trial's links for one receptor,
// or every coarse bearing of one receptor at once, each pair walked as the
// scalar trial walks it and each trial's sum formed in link order.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "model/dispersion/lane_walk.h"
#include "model/dispersion/worst_case.h"

namespace kestrel {

// Links prepared for the whole-degree bearings a run's fine scans use,
// bearing a's at links[a * NLINK]: each prepared by the first search that
// needs it, for the rest of the run. A search never waits for another: one
// that needs a bearing another is still preparing prepares its own.
class FineLinks {
 public:
  static constexpr int kBearings = 361;  // 0 to 360

  // Room for the job's links at every bearing (none when too large for
  // memory), all unprepared: at the start of every run, on one thread.
  void Reset(const Job& job);
  // Bearing a's links, prepared here if no search has begun them; none
  // while another search prepares them.
  const LinkRun* Links(const Job& job, const Run& run, int a, const LaneKernelInfo& kernel);

 private:
  enum State : int { kUnprepared, kPreparing, kPrepared };
  // Room for the links, made once for the job and left untouched until a
  // bearing's links are made in it: a run that needs few bearings touches
  // little of it, and threads touch their own bearings' memory first.
  std::unique_ptr<std::byte[]> room_;
  std::size_t bearingsRoom_ = 0;  // links of the job the room holds at every bearing
  std::array<std::atomic<int>, kBearings> state_{};
};

struct TrialLanes {
  LaneKernelInfo kernel;
  FineLinks* fine = nullptr;  // or none
  LinkRun* fresh = nullptr;         // room for a trial's links (NLINK)
  // The chosen coarse trial's converted link shares wait in the receptor's
  // row of results.C (CoarseTotalsInLanes put them there): the search takes
  // them instead of walking that trial again.
  bool chosenRowInResults = false;
};

// The trial at whole-degree bearing `angle` for receptor i: links from
// `links` (prepared for the bearing) or the fine links, else prepared here
// in turn up to the first that ends the run (whose outcome is returned, the
// links before it walked). Adds each link's pair into C[j] (zeroed by the
// caller); with `results`, also clears the pairs' canyon marks.
RunOutcome WalkTrialInLanes(const Job& job, const Run& run, int i, int angle, const LinkRun* links,
                            const TrialLanes& lanes, Results* results, float* C);

// Receptor i's coarse trials at the bearings `admitted` names (bit k for
// bearing 10 (k + 1)), together: their totals into totals[k], rows (36 x
// NLINK floats) as working space, which keeps each trial's converted link
// shares at rows[k * NLINK].
void CoarseTotalsInLanes(const Job& job, const Run& run, int i, std::uint64_t admitted, const CoarseLinks& coarse,
                         float* rows, float* totals, const LaneKernelInfo& kernel);

}  // namespace kestrel
