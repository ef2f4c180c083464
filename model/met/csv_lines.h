// The rows of a CSV text (RFC 4180: fields separated by commas, quoted with
// double quotes where they hold commas, quotes or line breaks; CR LF or LF
// line ends), one at a time with the number of the line each starts on.
// Empty lines are skipped, and so is the UTF-8 byte order mark that
// spreadsheets write at the start of a CSV. A quote left open at the end of the text throws
// LocatedError.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/met/located_error.h"

namespace kestrel::met {

// `text` without a leading UTF-8 byte order mark.
std::string_view WithoutByteOrderMark(std::string_view text);

class CsvLines {
 public:
  CsvLines(std::string_view text, std::string fileName)
      : text_(WithoutByteOrderMark(text)), file_(std::move(fileName)) {}

  // The next row's fields; false at the end of the text.
  bool Next(std::vector<std::string>& fields);
  int line() const { return line_; }  // where the latest row starts
  const std::string& file() const { return file_; }

 private:
  std::string_view text_;
  std::string file_;
  std::size_t at_ = 0;
  int nextLine_ = 1;
  int line_ = 0;
};

// Text without leading and trailing blanks and tabs.
std::string_view TrimBlanks(std::string_view text);

}  // namespace kestrel::met
