#include "model/dispersion/run_workers.h"

#include <algorithm>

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

void TabulateGrowth(const Job& job, Table<LinkRun>& links) {
  for (int j = 0; j < job.NLINK; ++j) TabulateGrowth(links[j]);
}

// Every link for every coarse bearing, tabulated for the many receptors
// that walk it. Called only when every link prepares.
void PrepareCoarseLinks(const Job& job, const Run& run, RunWorkers& workers) {
  CoarseLinks& coarse = workers.coarse;
  const std::size_t n = static_cast<std::size_t>(CoarseLinks::kBearings) * static_cast<std::size_t>(job.NLINK);
  if (coarse.links.size() != n) coarse.links.Resize(n);
  workers.pool.ForEach(CoarseLinks::kBearings, [&](int k, int) {
    for (int j = 0; j < job.NLINK; ++j) {
      LinkRun& lr = coarse.links[static_cast<std::size_t>(k) * job.NLINK + j];
      PrepareLink(job, run, static_cast<float>(10 * (k + 1)), j, lr);
      TabulateGrowth(lr);
    }
  });
  coarse.ready = true;
}

// One thread: each receptor's whole search in turn.
RunOutcome SearchEachReceptor(const Job& job, Run& run, Results& results, RunWorkers& workers) {
  for (int i = 0; i < job.NRECP; ++i)
    WorstCaseReceptor(job, run, i, results, workers.searches[0], run.BRG, &workers.coarse);
  return {};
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
  if (workers.pool.threads() == 1 || job.hasCanyonLink || !EveryLinkPrepares(job, run, workers.links))
    return ComputeStandardRun(job, run, results);
  TabulateGrowth(job, workers.links);
  // Pairs link by link, as the sequential loop takes them.
  const int pairs = job.NLINK * job.NRECP;
  const int perTask = PairsPerTask(pairs, workers.pool.threads());
  const int tasks = (pairs + perTask - 1) / perTask;
  workers.pool.ForEach(tasks, [&](int task, int) {
    const int end = std::min(pairs, (task + 1) * perTask);
    for (int p = task * perTask; p < end; ++p) {
      const int j = p / job.NRECP;
      ComputeOpenPair(job, run, j, workers.links[j], p % job.NRECP, results);
    }
  });
  return {};
}

RunOutcome ComputeWorstCaseRun(const Job& job, Run& run, Results& results, RunWorkers& workers) {
  if (!EveryLinkPrepares(job, run, workers.links)) return ComputeWorstCaseRun(job, run, results);
  PrepareCoarseLinks(job, run, workers);
  if (workers.pool.threads() == 1) return SearchEachReceptor(job, run, results, workers);
  // Every receptor's coarse trials, each a task; then every receptor's
  // search over them.
  constexpr int kBearings = CoarseLinks::kBearings;
  Table<float>& totals = workers.coarseTotals.totals;
  const std::size_t n = static_cast<std::size_t>(kBearings) * static_cast<std::size_t>(job.NRECP);
  Table<std::uint64_t>& admitted = workers.coarseTotals.admitted;
  if (totals.size() != n) totals.Resize(n);
  if (admitted.size() != static_cast<std::size_t>(job.NRECP)) admitted.Resize(static_cast<std::size_t>(job.NRECP));
  workers.pool.ForEach(job.NRECP, [&](int i, int worker) {
    admitted[i] = AdmittedCoarseBearings(job, i, workers.searches[static_cast<std::size_t>(worker)]);
  });
  workers.pool.ForEach(kBearings * job.NRECP, [&](int task, int worker) {
    const int i = task / kBearings, k = task % kBearings;
    if (admitted[i] >> k & 1)
      totals[static_cast<std::size_t>(task)] = CoarseTrialTotal(job, run, i, k, workers.coarse, workers.rows[worker].data());
  });
  // The run's bearing ends as the last receptor's last trial left it.
  float lastBearing = run.BRG;
  const int last = job.NRECP - 1;
  workers.pool.ForEach(job.NRECP, [&](int i, int worker) {
    float bearing;
    WorstCaseReceptor(job, run, i, results, workers.searches[static_cast<std::size_t>(worker)], bearing,
                      workers.coarse, workers.coarseTotals);
    if (i == last) lastBearing = bearing;
  });
  run.BRG = lastBearing;
  return {};
}

}  // namespace kestrel
