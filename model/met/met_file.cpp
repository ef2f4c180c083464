/*
 * Chooses the reader for a meteorology file by looking at its text. ReadMetFile drops a byte order
 * mark, hands the text to the CSV reader if its first row that is not blank names `time`, refuses
 * what looks like a CSV without that column, and treats all else as a surface file.
 */
#include "model/met/met_file.h"

#include <vector>

#include "model/met/csv_lines.h"
#include "model/met/located_error.h"
#include "model/met/met_reading.h"

namespace kestrel::met {
namespace {

// A CSV's first row names its columns, `time` among them.
bool LooksLikeCsv(std::string_view bytes) {
  std::string_view rest = bytes, line;
  while (NextTextLine(rest, line)) {
    // Blank lines are passed over; the first other line alone decides.
    if (TrimBlanks(line).empty()) continue;
    std::size_t at = 0;
    // A find without a result is cut to the line's length, so the last field is looked at too and
    // the next `at` ends the loop. For the line "time" that is 0, then 5.
    while (at <= line.size()) {
      const std::size_t comma = std::min(line.find(',', at), line.size());
      std::string_view field = TrimBlanks(line.substr(at, comma - at));
      // A header may quote its names, so "time" in quotes counts as well.
      if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
      if (field == "time") return true;
      at = comma + 1;
    }
    return false;
  }
  return false;
}

}  // namespace

const char* FormatName(MetFormat format) { return format == MetFormat::kCsv ? "CSV" : "surface file"; }

MetFile ReadMetFile(std::string_view text, const std::string& name, bool nitrogenDioxide) {
  const std::string_view bytes = WithoutByteOrderMark(text);
  if (LooksLikeCsv(bytes)) return ReadMetCsv(bytes, name, nitrogenDioxide);
  // Rows of comma-separated fields without a `time` column are a CSV gone
  // wrong, not a surface file.
  std::string_view rest = bytes, line;
  // Looks at no more than the first two rows that are not blank. Both must hold a comma to be
  // refused; a comma in just one of them still leaves the text to the surface file reader.
  int rowsWithCommas = 0, rows = 0;
  while (rows < 2 && NextTextLine(rest, line)) {
    if (TrimBlanks(line).empty()) continue;
    ++rows;
    if (line.find(',') != std::string_view::npos) ++rowsWithCommas;
  }
  if (rows == 2 && rowsWithCommas == 2)
    throw LocatedError{name, 0, 0, "",
                       "the file is neither a meteorology CSV (its header row has no column \"time\") nor a "
                       "surface file"};
  return ReadSurfaceFile(bytes, name);
}

}  // namespace kestrel::met
