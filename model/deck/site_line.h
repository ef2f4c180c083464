// The site line (deck line 3): ten numbers decoded column by column from
// the first 79 columns. Column 80 is never examined: reaching it ends the
// scan, sets ALT to 0 and discards a field still being read. Only digits, a
// single decimal point per field and blanks are part of the format.
#pragma once

#include <string_view>

namespace kestrel {

struct SiteLine {
  float Z0 = 0, MOLWT = 0, VS = 0, VD = 0;
  int NRECP = 0, NLINK = 0;
  float SCALE = 0;
  int LNAMEF = 0, RNAMEF = 0;
  float ALT = 0;
};

struct SiteLineResult {
  SiteLine values;
  int badColumn = 0;  // 1-based column of a character outside the format, or 0
  int badField = 0;   // 1-based field whose value is not finite, or 0
  bool ok() const { return badColumn == 0 && badField == 0; }
};

// `line` is the record as read; it reads as if padded with blanks to 80.
SiteLineResult ParseSiteLine(std::string_view line);

}  // namespace kestrel
