// The last run's values as columns of the receptor export: one column per
// report, named after its run (value_names.h: "hour_1", "peak_hour",
// "hour_1_to_hour_8" for a group), holding each receptor's total
// concentration (in the report's unit, ambient included). The receptors in
// use are matched to the results by their order, as the deck numbers them.
// A receptor the model gave no value (null in the file) exports as NaN.
#pragma once

#include <string>
#include <vector>

#include "editor/gis/gis_export.h"
#include "editor/gis/receptor_field.h"
#include "editor/job/job_model.h"
#include "editor/results/run_results.h"

namespace zph::gis {

// No columns when the results hold another number of receptors than the job.
ReceptorValues ResultColumns(const ResultsFile& results, const JobModel& job);

// "ppm" for "PPM", "ug/m3" for "UG/M**3": the unit as a GIS user reads it.
std::string UnitText(const QString& unit);

// The report's values at its receptors (in their input order, where the
// results put them), named as its export column, with band `edges`.
ReceptorField ReportField(const ResultsFile& results, int report, const std::vector<double>& edges);

// The names of the fields a receptor layer has before its value columns.
const std::vector<std::string>& ReceptorFields();

}  // namespace zph::gis
