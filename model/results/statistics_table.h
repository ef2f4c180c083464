// The statistics of a year as one table, a row per receptor, shared by the
// JSON and CSV statistics files and by the merge of shards, so that every
// form holds the same columns and the same texts. The columns, in order:
//   receptor_index,name,x,y,z,hours_computed,hours_calm,hours_missing,
//   hours_dropped,mean,max_1h,max_1h_time,second_1h,second_1h_time,max_8h,
//   max_8h_end,second_8h,second_8h_end,max_24h,p98_24h,p98_daily_max_1h
// over the whole file, then exceedances_<period>_<value> for each limit,
// top_link_1,top_link_1_share .. top_link_3_share (the whole file's highest
// hour), max_24h_day; a file of several calendar years adds the design
// values (design_years, design_p98_daily_max_1h, design_second_1h,
// design_second_1h_time, design_second_8h, design_second_8h_end) and the
// same statistics for each year Y as yY_<column>. A statistic without a
// value is null (an empty CSV field); times are "2010-07-04 17", days
// "2010-07-04".
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "model/results/results_json.h"
#include "model/state/job.h"
#include "model/statistics/year_statistics.h"

namespace kestrel::results {

// Receptor i of `job` (the receptors the year computed), the deck's receptor
// base + i + 1: one object, its members the columns in order.
Json StatisticsRow(const statistics::YearStatistics& statistics, const Job& job, int i, int base);

// The names of a row's members, in order.
std::vector<std::string> StatisticsColumns(const Json& row);

// A row's value as a CSV field: a string's text quoted where needed, a
// number's text, nothing for null.
std::string CsvCell(const Json& value);

// The CSV form: the header row of the columns, and a row's fields (CR LF).
void WriteCsvHeader(std::ostream& out, const std::vector<std::string>& columns);
void WriteCsvRow(std::ostream& out, const Json& row);

}  // namespace kestrel::results
