/*
 * Formats floats through std::to_chars, which ignores the locale.
 */
#include "model/results/number_text.h"

#include <charconv>
#include <cmath>

namespace kestrel::results {

std::string NumberText(float value) {
  if (!std::isfinite(value)) return "";
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  // to_chars writes no terminating null, so `end` sets the length.
  return std::string(buffer, end);
}

}  // namespace kestrel::results
