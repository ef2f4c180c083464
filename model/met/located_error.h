// A problem in one of the year's input files (meteorology, profile,
// limits): the file, the line and the column where it lies, the field's name
// when it has one, and what is wrong. Column is the field's place in a CSV
// row, or the character position in a surface file; 0 when the problem is
// the whole line or the whole file.
#pragma once

#include <string>

namespace kestrel::met {

struct LocatedError {
  std::string file;
  int line = 0;
  int column = 0;
  std::string field;    // "wind_speed", "wind speed", or ""
  std::string problem;  // "\"9x\" is not a number"

  // "week.csv line 5, column 3 (wind_speed): "9x" is not a number".
  std::string Text() const;
};

}  // namespace kestrel::met
