#include "model/dispersion/run_workers.h"

#include <algorithm>
#include <array>

#include "model/dispersion/standard_pairs.h"

namespace kestrel {

namespace {

// A link that ends the run (a wind speed its stability class cannot have, a
// wall in a worst-case run) does so whatever the bearing and the receptor:
// found before the pairs are spread, such a run is left to the sequential
// computation, which ends it where it always has.
bool EveryLinkPrepares(const Job& job, const Run& run, Table<LinkRun>& links) {
  for (int j = 0; j < job.NLINK; ++j)
    if (!PrepareLink(job, run, j, links[j]).ok()) return false;
  return true;
}

void TabulateGrowth(const Job& job, Table<LinkRun>& links, const LaneKernelInfo& kernel) {
  for (int j = 0; j < job.NLINK; ++j) TabulateGrowth(links[j], kernel);
}

// Every link for every coarse bearing, tabulated for the many receptors
// that walk it. Called only when every link prepares.
void PrepareCoarseLinks(const Job& job, const Run& run, RunWorkers& workers, const LaneKernelInfo& kernel) {
  CoarseLinks& coarse = workers.coarse;
  const std::size_t n = static_cast<std::size_t>(CoarseLinks::kBearings) * static_cast<std::size_t>(job.NLINK);
  if (coarse.links.size() != n) coarse.links.Resize(n);
  workers.pool.ForEach(
      CoarseLinks::kBearings,
      [&](int k, int) {
        for (int j = 0; j < job.NLINK; ++j) {
          LinkRun& lr = coarse.links[static_cast<std::size_t>(k) * job.NLINK + j];
          PrepareLink(job, run, static_cast<float>(10 * (k + 1)), j, lr);
          TabulateGrowth(lr, kernel);
        }
      },
      static_cast<std::int64_t>(CoarseLinks::kBearings) * job.NLINK * WorkerPool::kLinkPreparationWork);
  coarse.ready = true;
}

// One thread: each receptor's whole search in turn.
RunOutcome SearchEachReceptor(const Job& job, Run& run, Results& results, RunWorkers& workers) {
  for (int i = 0; i < job.NRECP; ++i)
    WorstCaseReceptor(job, run, i, results, workers.searches[0], run.BRG, &workers.coarse);
  return {};
}

// A receptor's coarse trials in parts, so that a run of few receptors
// still gives every thread several tasks: part p of P takes the admitted
// bearings k with k % P == p.
int CoarseParts(const Job& job, int threads) {
  if (threads == 1) return 1;
  return std::clamp((8 * threads + job.NRECP - 1) / job.NRECP, 1, 6);
}

std::uint64_t PartOf(std::uint64_t admitted, int part, int parts) {
  std::uint64_t bits = 0;
  for (int k = part; k < CoarseLinks::kBearings; k += parts) bits |= std::uint64_t{1} << k;
  return admitted & bits;
}

// Every receptor's whole search on the lanes: its coarse trials, a part a
// task; then, in the task that ends the receptor's last part, the chosen
// bearing's shares and the fine scan, whose bearings' links the first
// search that needs them prepares for the rest. No task waits for another.
void SearchesInLanes(const Job& job, Run& run, Results& results, RunWorkers& workers, const LaneKernelInfo& kernel) {
  constexpr int kBearings = CoarseLinks::kBearings;
  const std::size_t rowSize = static_cast<std::size_t>(kBearings) * static_cast<std::size_t>(job.NLINK);
  const std::size_t threads = static_cast<std::size_t>(workers.pool.threads());
  if (workers.coarseRows.rows() != threads || workers.coarseRows.columns() != rowSize)
    workers.coarseRows.Resize(threads, rowSize);
  for (SearchScratch& s : workers.searches)
    if (s.fresh.size() != static_cast<std::size_t>(job.NLINK)) s.fresh.Resize(static_cast<std::size_t>(job.NLINK));
  if (workers.partsLeft.size() != static_cast<std::size_t>(job.NRECP))
    workers.partsLeft.Resize(static_cast<std::size_t>(job.NRECP));
  workers.fine.Reset(job);
  const int parts = CoarseParts(job, workers.pool.threads());
  for (int i = 0; i < job.NRECP; ++i) workers.partsLeft[i].store(parts, std::memory_order_relaxed);
  CoarseTotals& totals = workers.coarseTotals;
  // The run's bearing ends as the last receptor's last trial left it.
  float lastBearing = run.BRG;
  const int last = job.NRECP - 1;
  const std::int64_t pairs = static_cast<std::int64_t>(job.NRECP) * job.NLINK;
  workers.pool.ForEach(
      job.NRECP * parts,
      [&](int task, int worker) {
        const int i = task / parts;
        SearchScratch& scratch = workers.searches[static_cast<std::size_t>(worker)];
        const std::uint64_t admitted = AdmittedCoarseBearings(job, i, scratch);
        float* rows = workers.coarseRows[worker].data();
        CoarseTotalsInLanes(job, run, i, PartOf(admitted, task % parts, parts), workers.coarse, rows,
                            totals.totals.data() + static_cast<std::size_t>(i) * kBearings, kernel);
        if (workers.partsLeft[i].fetch_sub(1, std::memory_order_acq_rel) != 1) return;
        totals.admitted[i] = admitted;
        // The chosen trial's shares, for the search to take, where this
        // task computed them all.
        const bool whole = parts == 1;
        const int chosen = ChosenCoarseBearing(job, i, scratch, totals);
        if (whole && chosen >= 10)
          std::copy(rows + (chosen / 10 - 1) * job.NLINK, rows + (chosen / 10) * job.NLINK, results.C[i].data());
        float bearing;
        const TrialLanes lanes{kernel, &workers.fine, scratch.fresh.data(), whole};
        WorstCaseReceptor(job, run, i, results, scratch, bearing, workers.coarse, totals, &lanes);
        if (i == last) lastBearing = bearing;
      },
      pairs * (kBearings + 10) * WorkerPool::kPairWork);
  run.BRG = lastBearing;
}

// Pair blocks: several per thread, so that uneven pairs even out.
int PairsPerTask(int pairs, int threads) { return std::max(1, pairs / (8 * threads)); }

}  // namespace

RunWorkers::RunWorkers(WorkerPool& p, const Job& job)
    : pool(p),
      links(static_cast<std::size_t>(job.NLINK)),
      rows(static_cast<std::size_t>(p.threads()), static_cast<std::size_t>(job.NLINK)) {
  searches.reserve(static_cast<std::size_t>(pool.threads()));
  for (int t = 0; t < pool.threads(); ++t) searches.emplace_back(job.NLINK);
}

RunOutcome ComputeStandardRun(const Job& job, Run& run, Results& results, RunWorkers& workers) {
  const LaneKernelInfo kernel = ActiveLaneKernel();
  const int threads = workers.pool.threads();
  if ((threads == 1 && !kernel.walk) || job.hasCanyonLink || !EveryLinkPrepares(job, run, workers.links))
    return ComputeStandardRun(job, run, results);
  TabulateGrowth(job, workers.links, kernel);
  // Pairs link by link, as the sequential loop takes them.
  const int pairs = job.NLINK * job.NRECP;
  const std::int64_t work = static_cast<std::int64_t>(pairs) * WorkerPool::kPairWork;
  const bool spread = threads > 1 && work >= WorkerPool::kWorthSpreading;
  const int perTask = spread ? PairsPerTask(pairs, threads) : pairs;
  const int tasks = (pairs + perTask - 1) / perTask;
  workers.pool.ForEach(
      tasks,
      [&](int task, int) {
        const int end = std::min(pairs, (task + 1) * perTask);
        if (kernel.walk) {
          StandardPairs block(job, workers.links.data(), task * perTask, end, results);
          WalkPairsInLanes(job, run, block, kernel);
          return;
        }
        for (int p = task * perTask; p < end; ++p) {
          const int j = p / job.NRECP;
          ComputeOpenPair(job, run, j, workers.links[j], p % job.NRECP, results);
        }
      },
      work);
  return {};
}

RunOutcome ComputeWorstCaseRun(const Job& job, Run& run, Results& results, RunWorkers& workers) {
  if (!EveryLinkPrepares(job, run, workers.links)) return ComputeWorstCaseRun(job, run, results);
  const LaneKernelInfo kernel = ActiveLaneKernel();
  PrepareCoarseLinks(job, run, workers, kernel);
  if (workers.pool.threads() == 1 && !kernel.walk) return SearchEachReceptor(job, run, results, workers);
  constexpr int kBearings = CoarseLinks::kBearings;
  Table<float>& totals = workers.coarseTotals.totals;
  const std::size_t n = static_cast<std::size_t>(kBearings) * static_cast<std::size_t>(job.NRECP);
  Table<std::uint64_t>& admitted = workers.coarseTotals.admitted;
  if (totals.size() != n) totals.Resize(n);
  if (admitted.size() != static_cast<std::size_t>(job.NRECP)) admitted.Resize(static_cast<std::size_t>(job.NRECP));
  if (kernel.walk) {
    SearchesInLanes(job, run, results, workers, kernel);
    return {};
  }
  // Every receptor's coarse trials, each a task; then every receptor's
  // search over them.
  const std::int64_t pairs = static_cast<std::int64_t>(job.NRECP) * job.NLINK;
  // A link sector costs some two element contributions.
  workers.pool.ForEach(
      job.NRECP,
      [&](int i, int worker) {
        admitted[i] = AdmittedCoarseBearings(job, i, workers.searches[static_cast<std::size_t>(worker)]);
      },
      pairs * 2);
  workers.pool.ForEach(
      kBearings * job.NRECP,
      [&](int task, int worker) {
        const int i = task / kBearings, k = task % kBearings;
        if (admitted[i] >> k & 1)
          totals[static_cast<std::size_t>(task)] =
              CoarseTrialTotal(job, run, i, k, workers.coarse, workers.rows[worker].data());
      },
      pairs * kBearings * WorkerPool::kPairWork);
  // The run's bearing ends as the last receptor's last trial left it.
  float lastBearing = run.BRG;
  const int last = job.NRECP - 1;
  // Each search walks every link for ten bearings.
  workers.pool.ForEach(
      job.NRECP,
      [&](int i, int worker) {
        float bearing;
        WorstCaseReceptor(job, run, i, results, workers.searches[static_cast<std::size_t>(worker)], bearing,
                          workers.coarse, workers.coarseTotals);
        if (i == last) lastBearing = bearing;
      },
      pairs * 10 * WorkerPool::kPairWork);
  run.BRG = lastBearing;
  return {};
}

}  // namespace kestrel
