/*
 * Builds one export column per report of a run, pairing the job's receptors in use with the
 * report's receptors by number.
 */
#include "editor/gis/result_columns.h"

#include <cmath>

namespace zph::gis {

std::vector<ValueColumn> ResultColumns(const ResultsFile& results, const JobModel& job) {
  int inUse = 0;
  for (int r = 1; r <= job.ReceptorSlots(); ++r) inUse += job.Receptor(r).InUse;
  std::vector<ValueColumn> out;
  for (std::size_t n = 0; n < results.reports.size(); ++n) {
    const ResultsReport& report = results.reports[n];
    // The pairing rests on order alone, so one report with a different count discards the columns
    // already built as well.
    if (static_cast<int>(report.receptors.size()) != inUse) return {};
    ValueColumn column{"conc_" + std::to_string(n + 1), {}};
    for (int k = 1; k <= inUse; ++k) {
      const ResultsReceptor* r = report.Receptor(k);
      column.values.push_back(r ? AsTyped(r->concentration) : std::nan(""));
    }
    out.push_back(std::move(column));
  }
  return out;
}

}  // namespace zph::gis
