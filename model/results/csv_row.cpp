/*
 * Builds the header and data rows as plain strings without line ends, which the caller adds. A
 * report's lead is made once and put before each of its receptor rows, so the repeated fields are
 * quoted only once.
 */
#include "model/results/csv_row.h"

namespace kestrel::results {

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    // A quote inside the text is written twice: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string CsvHeader(const std::vector<std::string>& linkNames) {
  std::string row = "report,kind,run,receptor,x,y,z,concentration,ambient,bearing";
  for (const std::string& name : linkNames) row += "," + CsvField(name);
  return row;
}

std::string CsvReportLead(long long report, std::string_view kind,
                          const std::vector<std::pair<int, std::string>>& runs) {
  std::string text;
  for (std::size_t k = 0; k < runs.size(); ++k) {
    if (k > 0) text += "; ";
    text += std::to_string(runs[k].first) + " " + runs[k].second;
  }
  return std::to_string(report) + "," + std::string(kind) + "," + CsvField(text) + ",";
}

std::string CsvReceptorRow(const std::string& lead, std::string_view name, const std::string (&values)[6],
                           const std::vector<std::string>& links, int nLinks) {
  std::string row = lead + CsvField(name);
  for (const std::string& v : values) row += "," + v;
  // Missing links become empty fields, so the row keeps the header's column count: no links with
  // nLinks 3 adds three commas.
  for (int j = 0; j < nLinks; ++j) row += "," + (j < static_cast<int>(links.size()) ? links[j] : std::string());
  return row;
}

}  // namespace kestrel::results
