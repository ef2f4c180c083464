// The header row of a CSV input file: which of the known columns it names
// and where, refusing a column it does not know or names twice, and the
// errors of the rows below it, located at their line and column.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "model/met/csv_lines.h"

namespace kestrel::met {

class CsvColumns {
 public:
  // Reads the header row from `lines`; `known` are the column names, by index.
  CsvColumns(CsvLines& lines, std::span<const char* const> known);

  // The field of known column k in a row, or -1 when the file has none.
  int operator[](int k) const { return at_[static_cast<std::size_t>(k)]; }
  // Throws unless the header names column k; `why` follows the message.
  void Require(int k, const std::string& why = "") const;
  // The next row, refusing one with another number of fields; false at the end.
  bool Next(std::vector<std::string>& row) const;
  // Throws for field `field` (0-based) of the latest row.
  [[noreturn]] void Fail(int field, const std::string& problem) const;

 private:
  CsvLines& lines_;
  std::span<const char* const> known_;
  std::vector<std::string> header_;
  std::vector<int> at_;
};

}  // namespace kestrel::met
