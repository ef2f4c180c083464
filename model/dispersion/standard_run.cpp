// A standard run: every link is prepared for the run's meteorology and then
// walked for every receptor.
#include "model/dispersion/lane_walk.h"
#include "model/dispersion/link_run.h"
#include "model/dispersion/standard_pairs.h"

namespace kestrel {

RunOutcome ComputeStandardRun(const Job& job, Run& run, Results& results) {
  const LaneKernelInfo kernel = ActiveLaneKernel();
  if (kernel.walk) return ComputeStandardRunInLanes(job, run, results, kernel);
  LinkRun lr;
  for (int j = 0; j < job.NLINK; ++j) {
    RunOutcome out = PrepareLink(job, run, j, lr);
    if (!out.ok()) return out;
    TabulateGrowth(lr);
    for (int i = 0; i < job.NRECP; ++i) {
      out = ComputePair(job, run, j, lr, i, results);
      if (!out.ok()) return out;
      // A canyon's axis holds the wind for the pairs after this one.
      if (out.snapped) run.BRG = out.snappedBearing;
    }
  }
  return {};
}

}  // namespace kestrel
