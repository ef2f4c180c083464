// Exact number rendering for the report. A value is rounded from the exact
// binary value of the float itself, halves away from zero (printf rounds
// exact ties to even, so it cannot be used). A text wider than its field is
// shown as asterisks.
#pragma once

#include <span>

namespace kestrel {

// I(w): writes exactly w characters into out.
void FormatInt(long long value, int width, std::span<char> out);

// I(w) of a real, first rounded to a whole number, halves away from zero.
void FormatRoundedInt(float value, int width, std::span<char> out);

// R(w.d): writes exactly w characters into out. Below 1 no digit stands
// before the point (".50"); with d = 0 the text ends with the point ("270.").
void FormatReal(float value, int width, int decimals, std::span<char> out);

}  // namespace kestrel
