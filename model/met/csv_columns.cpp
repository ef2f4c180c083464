/*
 * Maps the header row of a CSV to a caller's list of column names, then hands out the rows below
 * it, each as wide as the header. The constructor takes the first row from the shared CsvLines and
 * Next goes on from there, so errors carry the line that reader is on.
 */
#include "model/met/csv_columns.h"

namespace kestrel::met {

// Both `lines` and the names behind `known` are referred to, not copied, and must outlive this
// object. An index left at -1 marks a column the file lacks.
CsvColumns::CsvColumns(CsvLines& lines, std::span<const char* const> known)
    : lines_(lines), known_(known), at_(known.size(), -1) {
  std::vector<std::string> row;
  if (!lines_.Next(row)) throw LocatedError{lines_.file(), 0, 0, "", "the file holds no header row"};
  for (const std::string& field : row) header_.emplace_back(TrimBlanks(field));
  // Here c is the place in the file and k the place in `known`. With known {time, no2} and the
  // header "no2,time", at_ becomes {1, 0}.
  for (int c = 0; c < static_cast<int>(header_.size()); ++c) {
    std::size_t k = 0;
    while (k < known_.size() && header_[c] != known_[k]) ++k;
    if (k == known_.size()) {
      std::string names;
      for (std::size_t n = 0; n < known_.size(); ++n) names += std::string(n > 0 ? ", " : "") + known_[n];
      Fail(c, "unknown column \"" + header_[c] + "\"; the columns are " + names);
    }
    if (at_[k] >= 0) Fail(c, "column \"" + header_[c] + "\" is named twice");
    at_[k] = c;
  }
}

void CsvColumns::Require(int k, const std::string& why) const {
  if (at_[static_cast<std::size_t>(k)] < 0)
    throw LocatedError{lines_.file(), 1, 0, "",
                       "the header row has no column \"" + std::string(known_[static_cast<std::size_t>(k)]) + "\"" + why};
}

bool CsvColumns::Next(std::vector<std::string>& row) const {
  if (!lines_.Next(row)) return false;
  // The error points at the first missing or first surplus field: 3 fields under a header of 5
  // give index 3, printed as column 4.
  if (row.size() != header_.size())
    Fail(static_cast<int>(std::min(row.size(), header_.size())),
         "the row holds " + std::to_string(row.size()) + (row.size() == 1 ? " field" : " fields") + " and the header row " +
             std::to_string(header_.size()));
  return true;
}

// A field of -1 gives column 0 and no name, which the message then leaves out.
void CsvColumns::Fail(int field, const std::string& problem) const {
  throw LocatedError{lines_.file(), lines_.line(), field + 1,
                     field >= 0 && field < static_cast<int>(header_.size()) ? header_[field] : "", problem};
}

}  // namespace kestrel::met
