// The rows of the CSV results, shared by the writer of a run and the merge
// of shards: RFC 4180 fields, the header, and one row per report and
// receptor, every number already as its text ("" where there is none).
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestrel::results {

// The text as one field: quoted when it holds a comma, quote or line break.
std::string CsvField(std::string_view text);

// "report,kind,run,receptor,x,y,z,concentration,ambient,bearing,<link names>".
std::string CsvHeader(const std::vector<std::string>& linkNames);

// The report's first three fields and a comma: "3,standard,5 Peak hour," (a
// group's runs joined by "; ").
std::string CsvReportLead(long long report, std::string_view kind,
                          const std::vector<std::pair<int, std::string>>& runs);

// One receptor's row after the lead: name, x, y, z, concentration, ambient,
// bearing, then `links` (empty texts for a group's `nLinks` columns).
std::string CsvReceptorRow(const std::string& lead, std::string_view name, const std::string (&values)[6],
                           const std::vector<std::string>& links, int nLinks);

}  // namespace kestrel::results
