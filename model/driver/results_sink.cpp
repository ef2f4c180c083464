/*
 * Picks a report's figures by its kind: a worst-case run reads the search's `worst` table, and a
 * group's concentration is averaged over groupRuns.
 */
#include "model/driver/results_sink.h"

#include "model/state/group_average.h"

namespace kestrel {

float ReportView::Concentration(int i) const {
  switch (kind) {
    case ReportKind::kStandard: return results.total[i];
    case ReportKind::kWorstCase: return results.worst[i].conc;
    default: return GroupAverage(results, i, groupRuns);
  }
}

float ReportView::LinkShare(int i, int j) const {
  return kind == ReportKind::kWorstCase ? results.worst[i].link[j] : results.C[i][j];
}

}  // namespace kestrel
