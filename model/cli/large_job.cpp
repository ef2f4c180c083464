/*
 * Prints one estimate line and, on a terminal, starts a progress display from the same estimate's
 * shares of work.
 */
#include "model/cli/large_job.h"

#include "model/cli/large_job_estimate.h"

namespace kestrel::cli {

std::unique_ptr<LargeProgress> AnnounceLargeJob(std::string_view deck, DeckRun& run, std::ostream& err, bool terminal) {
  // A shard's product is its results file; it writes no report.
  const bool shard = !run.options.runs.Whole() || !run.options.receptors.Whole();
  JobEstimate estimate;
  if (!EstimateJob(deck, run.options, !shard, run.results.empty() ? nullptr : run.resultsFormat, &estimate)) return nullptr;
  err << EstimateLine(estimate) << '\n' << std::flush;
  if (!terminal) return nullptr;
  auto progress = std::make_unique<LargeProgress>(err, estimate.doneAfter);
  // The options hold a plain pointer, so the returned object must outlive the run.
  run.options.notices = progress.get();
  return progress;
}

}  // namespace kestrel::cli
