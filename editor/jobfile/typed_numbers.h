// How the editor turns numbers into text and typed text into numbers.
//
//  DisplayText(v): the shortest decimal form with up to seven significant
//    digits, no leading blank: 1000 -> "1000", 0.3048f -> "0.3048", 2.5 -> "2.5".
//    Magnitudes below 1E-4 or from 1E7 up use the exponent form "1.234568E+07".
//  OneDecimalText(v): the file's number form: the seven-digit value rounded to
//    one decimal, halves away from zero: 0.25 -> "0.3", 2.45f -> "2.5", -0.25 -> "-0.3".
//  LeadingNumber(text): the leading number of a typed text: leading blanks
//    skipped, optional sign, digits, point and exponent; 0 when there is none.
//  IsNumericText(text): an optional sign, digits with an optional point and
//    exponent, blanks allowed around it; the empty text is not numeric.
//  ParseDecimal(field): a whole field as a decimal number, nothing around it.
//  RoundHalfEven(v): a typed whole number (a class, a count) as the job holds
//    it: the nearest whole number, a half to the even one, within 16 bits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zph {

std::string DisplayText(float value);
std::string OneDecimalText(float value);
double LeadingNumber(std::string_view text);
bool IsNumericText(std::string_view text);
std::optional<double> ParseDecimal(std::string_view field);
std::int16_t RoundHalfEven(double v);

}  // namespace zph
