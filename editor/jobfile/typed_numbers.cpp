#include "editor/jobfile/typed_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zph {
namespace {

// A finite float as exact decimal digits: value = 0.d1d2d3... * 10^exponent.
struct Decimal {
  bool negative = false;
  std::string digits;  // no leading zeros; empty for zero
  int exponent = 0;
};

// Significant digits enough for every digit of `value`'s binary value: a
// float m * 2^k (m below 2^24) with k < 0 is m * 5^-k / 10^-k, whose digits
// are those of m * 5^-k, fewer than 7.23 + 0.699 (-k) + 1; with k >= 0 it is
// an integer below 2^128, of at most 39 digits. Printing no more than are
// there keeps the work of long expansions to the values that have them.
int ExactDigits(float value) {
  int e = 0;
  std::frexp(value, &e);
  const int k = std::max(e, -125) - 24;
  return k >= 0 ? 39 : std::min(120, 9 + (7 * -k + 9) / 10);
}

Decimal ExactDecimal(float value) {
  // glibc prints the exact binary value when asked for all its digits.
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, "%.*e", ExactDigits(value), static_cast<double>(value));
  Decimal d;
  const char* p = buffer;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  std::string mantissa;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') mantissa += *p;
  const int e = std::atoi(p + 1);
  const auto first = mantissa.find_first_not_of('0');
  if (first == std::string::npos) return d;  // zero keeps no digits
  d.digits = mantissa.substr(first);
  d.exponent = e + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Keeps the first `keep` significant digits, rounding half away from zero;
// with keep <= 0 the value becomes 0 or one unit of the next place up.
void RoundDigits(Decimal& d, int keep) {
  if (static_cast<int>(d.digits.size()) <= keep) return;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exponent;
    } else {
      ++d.digits[i];
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

Decimal SevenDigits(float value) {
  Decimal d = ExactDecimal(value);
  RoundDigits(d, 7);
  return d;
}

// Digit i (0-based from the first significant one) or '0' beyond them.
char DigitAt(const Decimal& d, int i) {
  return i >= 0 && i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
}

std::string Positional(const Decimal& d, int decimals) {
  std::string out;
  if (d.exponent > 0) {
    for (int i = 0; i < d.exponent; ++i) out += DigitAt(d, i);
  } else {
    out = "0";
  }
  if (decimals > 0) {
    out += '.';
    for (int i = 0; i < decimals; ++i) out += DigitAt(d, d.exponent + i);
  }
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest numeric prefix of s: sign, digits, point, exponent.
// Sets *digits when at least one mantissa digit was seen.
std::size_t NumberPrefix(std::string_view s, bool* digits) {
  std::size_t i = 0;
  *digits = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  while (i < s.size() && IsDigit(s[i])) ++i, *digits = true;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, *digits = true;
  }
  if (*digits && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && IsDigit(s[j])) {
      while (j < s.size() && IsDigit(s[j])) ++j;
      i = j;
    }
  }
  return i;
}

double ToDouble(std::string_view s) {
  // strtod in the "C" locale: the editor never sets another numeric locale.
  std::string copy(s);
  return std::strtod(copy.c_str(), nullptr);
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace

std::string DisplayText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  const Decimal d = SevenDigits(value);
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  const int e10 = d.exponent - 1;  // value = d.ddd * 10^e10
  if (e10 < -4 || e10 >= 7) {
    out += d.digits[0];
    if (d.digits.size() > 1) {
      out += '.';
      out.append(d.digits, 1, std::string::npos);
    }
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", e10 < 0 ? '-' : '+', std::abs(e10));
    return out + exp;
  }
  const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.exponent);
  return out + Positional(d, decimals);
}

std::string OneDecimalText(float value) {
  if (!std::isfinite(value)) return DisplayText(value);
  Decimal d = SevenDigits(value);
  RoundDigits(d, d.exponent + 1);
  return (value < 0 ? "-" : "") + Positional(d, 1);
}

double LeadingNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  bool digits = false;
  const std::size_t n = NumberPrefix(text, &digits);
  return digits ? ToDouble(text.substr(0, n)) : 0.0;
}

bool IsNumericText(std::string_view text) {
  text = TrimBlanks(text);
  bool digits = false;
  return !text.empty() && NumberPrefix(text, &digits) == text.size() && digits;
}

std::optional<double> ParseDecimal(std::string_view field) {
  bool digits = false;
  if (field.empty() || NumberPrefix(field, &digits) != field.size() || !digits) return std::nullopt;
  return ToDouble(field);
}

std::int16_t RoundHalfEven(double v) {
  const double lower = std::floor(v);
  const double fraction = v - lower;
  double r = lower;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0)) r = lower + 1;
  return std::int16_t(std::clamp(r, -32768.0, 32767.0));
}

}  // namespace zph
