/*
 * Converts between deck text and the numbers a job holds. Reading passes the text to the kestrel
 * parsers and maps their status to a NumberProblem. Writing works by trial: a candidate text is
 * parsed back by the reader meant for that record and kept when it yields the same float.
 * OneDecimalText supplies the first candidate, and other forms are tried after it.
 */
#include "editor/jobfile/deck_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "editor/jobfile/typed_numbers.h"
#include "model/deck/deck_reader.h"
#include "model/deck/site_line.h"

namespace zph {
namespace {

bool FreeReadsBack(const std::string& text, float value) {
  float back = 0;
  return ParseFreeReal(text, back) == NumberProblem::None && back == value;
}

// Alone on a line, the text is the first field, so its decoded value arrives in Z0.
bool SiteReadsBack(const std::string& text, float value) {
  const kestrel::SiteLineResult s = kestrel::ParseSiteLine(text);
  return s.ok() && s.values.Z0 == value;
}

NumberProblem Problem(kestrel::NumberStatus status) {
  switch (status) {
    case kestrel::NumberStatus::kOk: return NumberProblem::None;
    case kestrel::NumberStatus::kNotNumber: return NumberProblem::NotNumber;
    case kestrel::NumberStatus::kNotWhole: return NumberProblem::NotWhole;
    case kestrel::NumberStatus::kOutOfRange: return NumberProblem::OutOfRange;
  }
  return NumberProblem::NotNumber;
}

}  // namespace

// The model's own number readers: the editor holds exactly what it will use.
NumberProblem ParseFreeReal(std::string_view text, float& value) {
  return Problem(kestrel::ParseReal(text, value));
}

NumberProblem ParseFreeInteger(std::string_view text, std::int16_t& value) {
  int v = 0;
  const NumberProblem problem = Problem(kestrel::ParseInteger(text, v));
  if (problem != NumberProblem::None) return problem;
  // Tested before the cast, which would turn 40000 into -25536; value stays untouched on failure.
  if (v < -32768 || v > 32767) return NumberProblem::OutOfRange;
  value = static_cast<std::int16_t>(v);
  return NumberProblem::None;
}

std::string FreeRealText(float value) {
  std::string text = OneDecimalText(value);
  if (FreeReadsBack(text, value)) return text;
  char buffer[64];
  // The shortest text that parses back, with an exponent where that is shorter: 0.25 gives "0.25",
  // 1e-7 gives "1e-07".
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

// The site line has no sign and no exponent: plain decimals, as few as read
// back through the column decoder.
std::string SiteRealText(float value) {
  std::string text = OneDecimalText(value);
  if (SiteReadsBack(text, value)) return text;
  char buffer[64];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (ec == std::errc()) {
    text.assign(buffer, end);
    if (SiteReadsBack(text, value)) return text;
  }
  // The decoder's 32-bit steps can land the shortest text on a neighbouring float, so other digit
  // counts are tried until one yields value.
  for (int decimals = 1; decimals <= 10; ++decimals) {
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    if (SiteReadsBack(buffer, value)) return buffer;
  }
  return OneDecimalText(value);  // a value the column decoder cannot produce
}

}  // namespace zph
