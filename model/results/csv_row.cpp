/*
 * Builds the CSV header and rows as plain text, without line ends, which the caller adds. A
 * report's lead is made once and put before each of its receptor rows. Header and rows agree only
 * if they are given the same links and the same world setting.
 */
#include "model/results/csv_row.h"

namespace kestrel::results {

// Text such as A "B" becomes "A ""B""".
std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string ShareColumn(int link, std::string_view name) {
  std::string column = "share_" + std::to_string(link);
  // Starting true separates the position from the name; a gap at the end of the name adds nothing.
  // Bytes outside ASCII letters and digits count as gaps.
  bool gap = true;  // a "_" goes before the next letter or digit
  for (char c : name) {
    const bool digit = c >= '0' && c <= '9';
    const bool upper = c >= 'A' && c <= 'Z';
    if (!digit && !upper && !(c >= 'a' && c <= 'z')) {
      gap = true;
      continue;
    }
    if (gap) column += '_';
    gap = false;
    column += upper ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return column;
}

std::string CsvHeader(const std::vector<std::string>& linkNames, bool world) {
  std::string row = std::string("report,kind,run_index,run,receptor_index,receptor,x,y,z,") +
                    (world ? "x_world,y_world," : "") + "pollutant,unit,concentration,ambient,bearing";
  for (std::size_t j = 0; j < linkNames.size(); ++j) row += "," + ShareColumn(static_cast<int>(j) + 1, linkNames[j]);
  return row;
}

// Only the run list is quoted, so kind must not hold a comma. Without runs, both the position and
// the list stay empty.
std::string CsvReportLead(long long report, std::string_view kind,
                          const std::vector<std::pair<int, std::string>>& runs) {
  std::string text;
  for (std::size_t k = 0; k < runs.size(); ++k) {
    if (k > 0) text += "; ";
    text += std::to_string(runs[k].first) + " " + runs[k].second;
  }
  const std::string first = runs.empty() ? std::string() : std::to_string(runs.front().first);
  return std::to_string(report) + "," + std::string(kind) + "," + first + "," + CsvField(text) + ",";
}

std::string CsvReceptorRow(const std::string& lead, const CsvReceptor& r, const std::vector<std::string>& shares,
                           int nLinks, bool world) {
  std::string row = lead + r.index + "," + CsvField(r.name) + "," + r.x + "," + r.y + "," + r.z + "," +
                    (world ? r.xWorld + "," + r.yWorld + "," : std::string()) + CsvField(r.pollutant) + "," + CsvField(r.unit) + "," + r.concentration + "," + r.ambient + "," +
                    r.bearing;
  // Missing shares become empty fields, so a group's row has as many columns as the header.
  for (int j = 0; j < nLinks; ++j) row += "," + (j < static_cast<int>(shares.size()) ? shares[j] : std::string());
  return row;
}

}  // namespace kestrel::results
