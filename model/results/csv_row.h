// The rows of the CSV results, shared by the writer of a run and the merge
// of shards: RFC 4180 fields, the header, and one row per report and
// receptor, every number already as its text ("" where there is none).
//
// Columns: report, kind, run_index, run, receptor_index, receptor, x, y, z,
// (x_world, y_world for a job with a place on the earth), pollutant, unit,
// concentration, ambient, bearing, then one share column a link named by its
// position and name: share_1_main_st, share_2_main_st.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrel::results {

// The text as one field: quoted when it holds a comma, quote or line break.
std::string CsvField(std::string_view text);

// A link's share column: "share_", its 1-based position and its name in
// lower-case letters and digits, other characters run together into one
// "_" ("Main, St." of link 2: "share_2_main_st"; a name of none: "share_2").
std::string ShareColumn(int link, std::string_view name);

// The header row, with the links' names in order; `world`: with x_world and y_world.
std::string CsvHeader(const std::vector<std::string>& linkNames, bool world = false);

// The report's first four fields and a comma: report number, kind, the
// position of its first run, and its runs ("3,standard,5,5 Peak hour,"; a
// group's runs joined by "; ").
std::string CsvReportLead(long long report, std::string_view kind,
                          const std::vector<std::pair<int, std::string>>& runs);

// One receptor's fields after the lead, in column order, as text.
struct CsvReceptor {
  std::string index, name, x, y, z, pollutant, unit, concentration, ambient, bearing;
  std::string xWorld, yWorld;  // written only in a header's world columns
};

// The row of one receptor: the lead, its fields, then `shares` (empty texts
// for a group's `nLinks` columns).
std::string CsvReceptorRow(const std::string& lead, const CsvReceptor& receptor,
                           const std::vector<std::string>& shares, int nLinks, bool world = false);

}  // namespace kestrel::results
