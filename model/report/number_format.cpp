#include "model/report/number_format.h"

#include <cmath>
#include <cstdint>

namespace kestrel {
namespace {

constexpr std::uint64_t kPow10[] = {1, 10, 100, 1000, 10000, 100000, 1000000};

void Fill(std::span<char> out, int width, char c) {
  for (int i = 0; i < width; ++i) out[i] = c;
}

// Right-aligns text[0..len) in width columns, or asterisks when too wide.
void Place(const char* text, int len, int width, std::span<char> out) {
  if (len > width) {
    Fill(out, width, '*');
    return;
  }
  Fill(out, width - len, ' ');
  for (int i = 0; i < len; ++i) out[width - len + i] = text[i];
}

int AppendDigits(std::uint64_t v, char* p) {
  char tmp[24];
  int n = 0;
  do {
    tmp[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  for (int i = 0; i < n; ++i) p[i] = tmp[n - 1 - i];
  return n;
}

// |value| * 10^decimals rounded half away from zero, exactly; false when it
// is too large for any report field.
bool ScaledMagnitude(float value, int decimals, std::uint64_t& scaled) {
  const double a = std::fabs(static_cast<double>(value));
  // Beyond 1e18 the scaled value would not fit in 64 bits; such a text is
  // far wider than any report field anyway.
  if (!std::isfinite(a) || a >= 1e15 || a * static_cast<double>(kPow10[decimals]) >= 1e18) return false;
  if (a == 0) {
    scaled = 0;
    return true;
  }
  int exp2 = 0;
  const double frac = std::frexp(a, &exp2);  // a = frac * 2^exp2, frac in [0.5, 1)
  // A float has a 24-bit mantissa: a = m * 2^(exp2 - 24), exactly.
  const auto m = static_cast<std::uint64_t>(std::ldexp(frac, 24));
  const int e = exp2 - 24;
  const std::uint64_t p = m * kPow10[decimals];
  if (e >= 0) {
    scaled = p << e;  // within 64 bits by the bound above
    return true;
  }
  const int k = -e;
  if (k >= 63) {
    scaled = 0;  // far below one half of the last decimal
    return true;
  }
  const std::uint64_t q = p >> k;
  const std::uint64_t r = p & ((std::uint64_t{1} << k) - 1);
  scaled = q + ((r << 1) >= (std::uint64_t{1} << k) ? 1 : 0);
  return true;
}

}  // namespace

void FormatInt(long long value, int width, std::span<char> out) {
  char text[32];
  int n = 0;
  std::uint64_t mag = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  if (value < 0) text[n++] = '-';
  n += AppendDigits(mag, text + n);
  Place(text, n, width, out);
}

void FormatRoundedInt(float value, int width, std::span<char> out) {
  std::uint64_t scaled = 0;
  if (!ScaledMagnitude(value, 0, scaled)) {
    Fill(out, width, '*');
    return;
  }
  char text[32];
  int n = 0;
  if (value < 0 && scaled != 0) text[n++] = '-';
  n += AppendDigits(scaled, text + n);
  Place(text, n, width, out);
}

void FormatReal(float value, int width, int decimals, std::span<char> out) {
  std::uint64_t scaled = 0;
  if (decimals < 0 || decimals > 6 || !ScaledMagnitude(value, decimals, scaled)) {
    Fill(out, width, '*');
    return;
  }
  char text[40];
  int n = 0;
  if (value < 0 && scaled != 0) text[n++] = '-';
  const std::uint64_t whole = scaled / kPow10[decimals];
  const std::uint64_t part = scaled % kPow10[decimals];
  if (whole != 0 || decimals == 0) n += AppendDigits(whole, text + n);
  text[n++] = '.';
  for (int i = decimals - 1; i >= 0; --i) text[n++] = static_cast<char>('0' + part / kPow10[i] % 10);
  Place(text, n, width, out);
}

}  // namespace kestrel
