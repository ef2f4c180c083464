// What the computation needs beside the job state to spread a run over a
// worker pool: the pool, every link's preparation for the run, and each
// thread's own search space, all made once for the job. The job data is
// only read by the threads; each writes its own rows of the results.
//
// A standard run spreads its receptor x link pairs, a worst-case run its
// receptors' searches, after the links are prepared once for every bearing
// of the coarse scan. Every pair is computed as the sequential program
// computes it and every sum adds its terms in the same order, so the results
// are the same bytes for every thread count. A standard run of a job with a
// canyon/bluff link stays sequential: its pairs may snap the run's bearing,
// which the later pairs then use.
#pragma once

#include <atomic>
#include <vector>

#include "model/dispersion/worker_pool.h"
#include "model/dispersion/trial_lanes.h"
#include "model/dispersion/worst_case.h"

namespace kestrel {

class RunWorkers {
 public:
  RunWorkers(WorkerPool& pool, const Job& job);

  WorkerPool& pool;
  Table<LinkRun> links;          // by link: the run's preparation
  std::vector<SearchScratch> searches;  // by thread
  CoarseLinks coarse;                   // made at the first worst-case run
  CoarseTotals coarseTotals;            // made at the first worst-case run
  Table2<float> rows;                   // by thread: a working row of link concentrations
  // On the vector lanes (made at the first worst-case run): by thread, the
  // rows of a receptor's coarse trials; the fine scans' links; by receptor,
  // the parts of its coarse trials not yet done.
  Table2<float> coarseRows;
  FineLinks fine;
  Table<std::atomic<int>> partsLeft;
};

RunOutcome ComputeStandardRun(const Job& job, Run& run, Results& results, RunWorkers& workers);
RunOutcome ComputeWorstCaseRun(const Job& job, Run& run, Results& results, RunWorkers& workers);

}  // namespace kestrel
