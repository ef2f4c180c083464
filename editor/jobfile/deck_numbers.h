// The number forms of the deck, read and written as the model reads them.
//
//  Free-form values (receptors, links, runs): an optional sign, digits, an
//    optional point and exponent, read as the nearest 32-bit float.
//  Site line (deck line 3): digits and one point only, decoded column by
//    column in 32-bit arithmetic; only columns 1 to 79 are scanned.
//
// Reading goes through the model's own deck readers.
// Writing keeps every value exactly: the file's classic one-decimal form when
// it reads back to the same float (so the jobs of earlier versions are
// written byte for byte as before), otherwise the shortest text that does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zph {

enum class NumberProblem { None, NotNumber, NotWhole, OutOfRange };

NumberProblem ParseFreeReal(std::string_view text, float& value);
NumberProblem ParseFreeInteger(std::string_view text, std::int16_t& value);

// Text for a free-form record / for the site line, no blank around it.
std::string FreeRealText(float value);
std::string SiteRealText(float value);

}  // namespace zph
