/*
 * Decodes the site line in a single scan that builds one field at a time. A blank closes the
 * field, Store files its value by field number, and the scan state is reset for the next. The
 * first bad character or non-finite value ends the scan, leaving the fields before it filled in.
 */
#include "model/deck/site_line.h"

#include <cmath>

namespace kestrel {
namespace {

int Truncated(float value) {
  // The integer fields are counts and flags: a value beyond any table is
  // kept large so that the range checks refuse it.
  if (!(value < 2.0e9f)) return 2000000000;
  // Decimals are dropped, so 2.7 is stored as 2.
  return static_cast<int>(value);
}

void Store(SiteLine& s, int field, float value) {
  switch (field) {
    case 1: s.Z0 = value; break;
    case 2: s.MOLWT = value; break;
    case 3: s.VS = value; break;
    case 4: s.VD = value; break;
    case 5: s.NRECP = Truncated(value); break;
    case 6: s.NLINK = Truncated(value); break;
    case 7: s.SCALE = value; break;
    case 8: s.LNAMEF = Truncated(value); break;
    case 9: s.RNAMEF = Truncated(value); break;
    case 10: s.ALT = value; break;
  }
}

}  // namespace

SiteLineResult ParseSiteLine(std::string_view line) {
  SiteLineResult result;
  int field = 1;
  float value = 0;
  bool point = false, seen = false;
  float place = 1;  // 10 to the power of the decimals read, exact up to 10^10
  for (int column = 1;; ++column) {
    if (column == 80) {
      result.values.ALT = 0;
      return result;
    }
    const char c = column <= static_cast<int>(line.size()) ? line[column - 1] : ' ';
    if (c == ' ') {
      // Leading and repeated blanks close nothing, so they do not use up field numbers.
      if (!seen) continue;
      if (!std::isfinite(value)) {
        result.badField = field;
        return result;
      }
      Store(result.values, field, value);
      if (field == 10) return result;
      ++field;
      value = 0;
      point = seen = false;
      place = 1;
      continue;
    }
    // A point alone also counts as a field, with value 0.
    seen = true;
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      const int digit = c - '0';
      if (!point) {
        value = value * 10.0f + static_cast<float>(digit);
      } else {
        place *= 10.0f;
        // For "12.5" value is 12 when the 5 arrives and place becomes 10, giving 12 + 5/10.
        value = value + static_cast<float>(digit) / place;
      }
    } else {
      // Signs, commas, tabs and a second point in one field all end up here.
      result.badColumn = column;
      return result;
    }
  }
}

}  // namespace kestrel
