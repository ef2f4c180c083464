// The last run's values as columns of the receptor export: one column per
// report, "conc_<n>" for the report numbered n as the results selector
// numbers them, holding each receptor's total concentration (in the
// report's unit, ambient included). The receptors in use are matched to the
// results by their order, as the deck numbers them. A receptor the model
// gave no value (null in the file) exports as NaN.
#pragma once

#include <vector>

#include "editor/gis/gis_export.h"
#include "editor/job/job_model.h"
#include "editor/results/run_results.h"

namespace zph::gis {

// Empty when the results hold another number of receptors than the job.
std::vector<ValueColumn> ResultColumns(const ResultsFile& results, const JobModel& job);

}  // namespace zph::gis
