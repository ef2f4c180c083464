#include "model/state/sizing.h"

namespace kestrel {

void SizeRunTables(const Job& job, Run& run, Results& results, ReportState& report) {
  if (!job.large) return;  // the classic tables are the default ones
  run.SizeTables(job.NLINK);
  // Run groups of a large job widen their columns when they pass 24 runs.
  results.SizeTables(job.NRECP, job.NLINK, kMaxRuns);
  report.SizeTables(kMaxLargeRuns);
}

}  // namespace kestrel
