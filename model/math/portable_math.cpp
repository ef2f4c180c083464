#include "model/math/portable_math.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kestrel::pm {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ln 2 and pi/2 split so that whole multiples of the leading parts are exact.
#include "model/math/portable_math_tables.inc"

constexpr double kLn2 = 0x1.62e42fefa39efp-1;  // nearest double to ln 2
constexpr double kLn2Hi = 0x1.62e42ff000000p-1;
constexpr double kLn2Lo = -0x1.718432a1b0e26p-35;
constexpr double kPio2Hi = 0x1.921fb54400000p+0;
constexpr double kPio2Mid = 0x1.0b4611a600000p-34;
constexpr double kPio2Lo = 0x1.3198a2e037073p-69;
constexpr double kPio2 = 1.5707963267948966;      // nearest double to pi/2
constexpr double kPio2Tail = 6.123233995736766e-17;  // pi/2 minus kPio2

bool IsNaN(double x) { return x != x; }

// 2^k for -1074 <= k <= 1023 as an exact double.
double TwoTo(int k) {
  if (k >= -1022) return std::bit_cast<double>(static_cast<std::uint64_t>(k + 1023) << 52);
  return std::bit_cast<double>(std::uint64_t{1} << (k + 1074));
}

// Nearest whole number, ties away from zero, for |x| < 2^31.
double Nearest(double x) {
  return static_cast<double>(static_cast<std::int64_t>(x < 0 ? x - 0.5 : x + 0.5));
}

// exp(r) - 1 for |r| <= ln2/128: Taylor series to r^6.
double ExpM1Small(double r) {
  return r + r * r * (0.5 + r * (1.0 / 6 + r * (1.0 / 24 + r * (1.0 / 120 + r * (1.0 / 720)))));
}

// log(1 + r) for |r| <= 1/360: Taylor series to r^7.
double Log1pSmall(double r) {
  return r + r * r * (-0.5 + r * (1.0 / 3 + r * (-0.25 + r * (0.2 + r * (-1.0 / 6 + r * (1.0 / 7))))));
}

// The same series cut where they stay below 2^-44 of the result: enough for
// a float rounded once from them, and shorter.
double ExpM1ForFloat(double r) {
  return r + r * r * (0.5 + r * (1.0 / 6 + r * (1.0 / 24)));
}
double Log1pForFloat(double r) { return r + r * r * (-0.5 + r * (1.0 / 3 + r * (-0.25))); }

// sin and cos on |r| <= pi/4 by their Taylor series (terms to r^21 and r^20).
double SinSmall(double r) {
  const double z = r * r;
  constexpr double kTerms[] = {1.0 / 51090942171709440000.0, -1.0 / 121645100408832000.0,
                               1.0 / 355687428096000.0,      -1.0 / 1307674368000.0,
                               1.0 / 6227020800.0,           -1.0 / 39916800.0,
                               1.0 / 362880.0,               -1.0 / 5040.0,
                               1.0 / 120.0,                  -1.0 / 6.0};
  double p = 0;
  for (double c : kTerms) p = p * z + c;
  return r + r * z * p;
}

double CosSmall(double r) {
  const double z = r * r;
  double p = 1.0 / 2432902008176640000.0;  // 1/20!
  constexpr double kTerms[] = {-1.0 / 6402373705728000.0, 1.0 / 20922789888000.0,
                               -1.0 / 87178291200.0,      1.0 / 479001600.0,
                               -1.0 / 3628800.0,          1.0 / 40320.0,
                               -1.0 / 720.0,              1.0 / 24.0};
  for (double c : kTerms) p = p * z + c;
  // 1 - z/2 + z^2 * p, with the large part added last.
  const double half = 0.5 * z;
  return (1.0 - half) + ((1.0 - (1.0 - half)) - half + z * z * p);
}

// x minus the nearest multiple k of pi/2, and k modulo 4.
double ReduceQuarterTurns(double x, int& quadrant) {
  const double k = Nearest(x / kPio2);
  quadrant = static_cast<int>(static_cast<std::int64_t>(k) & 3);
  return ((x - k * kPio2Hi) - k * kPio2Mid) - k * kPio2Lo;
}

// atan on [0, 1] through atan(x) = atan(c) + atan((x - c) / (1 + x c)) with
// c the nearest eighth, and the Taylor series of the small remainder.
double AtanUnit(double x) {
  const int i = static_cast<int>(x * 8 + 0.5);
  const double c = i / 8.0;
  const double t = (x - c) / (1.0 + x * c);
  // |t| <= 1/16: terms to t^13 reach below half a unit in the last place.
  const double z = t * t;
  const double p = -1.0 / 3 + z * (1.0 / 5 + z * (-1.0 / 7 + z * (1.0 / 9 + z * (-1.0 / 11 + z * (1.0 / 13)))));
  return kAtanTable[i][0] + (t + (t * z * p + kAtanTable[i][1]));
}

// x = k ln2/64 + r with k = 64 n + j a whole number, |r| <= ln2/128; exp(x)
// is then 2^n 2^(j/64) exp(r). Adding the shifter rounds to a whole number.
struct ExpSplit {
  std::int64_t k;
  double kd;
  int j() const { return static_cast<int>(k & 63); }
  int n() const { return static_cast<int>(k >> 6); }  // floor(k / 64)
};

ExpSplit SplitExp(double x) {
  constexpr double kShifter = 0x1.8p52;
  const double z = x * k64ByLn2 + kShifter;
  const std::int64_t k =
      static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(z) & 0xfffffffffffffULL) - (std::int64_t{1} << 51);
  return {k, z - kShifter};
}

double ReducedExpArgument(double x, const ExpSplit& s) { return (x - s.kd * kLn2By64Hi) - s.kd * kLn2By64Lo; }

template <double (*Series)(double)>
double ExpWith(double x) {
  if (IsNaN(x)) return x;
  if (x > 709.782712893384) return kInf;
  if (x < -745.1332191019412) return 0.0;
  const ExpSplit s = SplitExp(x);
  const double* t = kExp2Table[s.j()];
  const double e = t[0] + (t[1] + t[0] * Series(ReducedExpArgument(x, s)));
  // Results outside the normal range take the scale in two steps.
  const int n = s.n();
  if (n < -1021) return e * TwoTo(n + 600) * TwoTo(-600);
  if (n > 1023) return e * 2.0 * TwoTo(n - 1);
  return e * TwoTo(n);
}

// x = 2^e c (1 + r) for a positive normal x: m = x / 2^e in [sqrt(1/2),
// sqrt(2)], where log m is small, and c on a grid of 1/256 that holds 1
// exactly, so that m - c is exact; t holds 1/c and log c.
struct LogSplit {
  int e;
  const double* t;
  double r;
};

LogSplit SplitLog(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  int e = static_cast<int>(bits >> 52) - 1023;
  double m = std::bit_cast<double>((bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);
  if (m > 1.4142135623730951) {
    m *= 0.5;
    ++e;
  }
  const int j = static_cast<int>((m - 0.703125) * 256 + 0.5);
  const double c = 0.703125 + j / 256.0;
  const double* t = kLogTable[j];
  return {e, t, (m - c) * t[0]};
}

template <double (*Series)(double)>
double LogWith(double x) {
  if (IsNaN(x) || x < 0) return kNaN;
  if (x == 0) return -kInf;
  if (x == kInf) return x;
  int scale = 0;
  if (x < 0x1p-1022) {  // subnormal: make it normal first
    x *= 0x1p54;
    scale = -54;
  }
  const LogSplit s = SplitLog(x);
  const int e = s.e + scale;
  return (e * kLn2Hi + s.t[1]) + ((Series(s.r) + s.t[2]) + e * kLn2Lo);
}

template <double (*ExpF)(double), double (*LogF)(double)>
double PowWith(double x, double y) {
  if (y == 0) return 1.0;
  if (IsNaN(x) || IsNaN(y)) return kNaN;
  double sign = 1.0;
  if (x < 0) {
    const double whole = Nearest(y);
    if (y != whole || y > 0x1p31 || y < -0x1p31) return kNaN;
    if (static_cast<std::int64_t>(whole) % 2 != 0) sign = -1.0;
    x = -x;
  }
  if (x == 0) return y > 0 ? 0.0 : kInf;
  if (x == kInf) return y > 0 ? sign * kInf : 0.0;
  if (x == 1) return sign;
  return sign * ExpF(y * LogF(x));
}

}  // namespace

double Exp(double x) {
  // Inside +-700 the result and its scale are normal: no checks.
  if (!(x < 700.0 && x > -700.0)) return ExpWith<ExpM1Small>(x);
  const ExpSplit s = SplitExp(x);
  const double* t = kExp2Table[s.j()];
  return (t[0] + (t[1] + t[0] * ExpM1Small(ReducedExpArgument(x, s)))) * TwoTo(s.n());
}
double Log(double x) { return LogWith<Log1pSmall>(x); }
double Pow(double x, double y) { return PowWith<ExpWith<ExpM1Small>, LogWith<Log1pSmall>>(x, y); }

namespace {

// exp to float accuracy. Inside +-87 the result is a normal float and the
// scale goes straight into the exponent bits of the table entry; the rest
// takes the general path.
double ExpForFloat(double x) {
  if (!(x < 87.0 && x > -87.0)) return ExpWith<ExpM1ForFloat>(x);
  const ExpSplit s = SplitExp(x);
  const double r = x - s.kd * (kLn2By64Hi + kLn2By64Lo);
  const double scaled = std::bit_cast<double>(std::bit_cast<std::uint64_t>(kExp2Table[s.j()][0]) +
                                              (static_cast<std::uint64_t>(s.k >> 6) << 52));
  return scaled + scaled * ExpM1ForFloat(r);
}

}  // namespace

float Exp(float x) { return static_cast<float>(ExpForFloat(x)); }

namespace {

// log of a positive normal float to float accuracy: no checks.
double LogOfNormalFloat(float x) {
  const LogSplit s = SplitLog(x);
  return (s.e * kLn2 + s.t[1]) + Log1pForFloat(s.r);
}

bool IsPositiveNormal(float x) { return x >= std::numeric_limits<float>::min() && x <= std::numeric_limits<float>::max(); }

double PowForFloat(double x, double y) { return PowWith<ExpForFloat, LogWith<Log1pForFloat>>(x, y); }

}  // namespace

float Log(float x) {
  return static_cast<float>(IsPositiveNormal(x) ? LogOfNormalFloat(x) : LogWith<Log1pForFloat>(x));
}

float Pow(float x, float y) {
  // The common case, a positive base and a finite exponent, goes straight to
  // exp(y log x); it is the general formula's own last step.
  if (IsPositiveNormal(x) && y != 0 && y - y == 0) {
    return static_cast<float>(ExpForFloat(static_cast<double>(y) * LogOfNormalFloat(x)));
  }
  return static_cast<float>(PowForFloat(x, y));
}

float PowToFloat(double x, double y) { return static_cast<float>(PowForFloat(x, y)); }

void PowToFloatOfWholeNumbers(double x, float* out, int count) {
  // A positive finite base other than 1 takes PowWith's last step for every
  // exponent but 0: exp(n log x), with the same logarithm each time.
  if (!(x > 0 && x < kInf && x != 1)) {
    for (int n = 0; n < count; ++n) out[n] = PowToFloat(x, n);
    return;
  }
  const double logx = LogWith<Log1pForFloat>(x);
  if (count > 0) out[0] = 1;
  for (int n = 1; n < count; ++n) out[n] = static_cast<float>(1.0 * ExpForFloat(n * logx));
}

double Sin(double x) {
  if (IsNaN(x) || x == kInf || x == -kInf) return kNaN;
  int q = 0;
  const double r = ReduceQuarterTurns(x, q);
  switch (q) {
    case 0: return SinSmall(r);
    case 1: return CosSmall(r);
    case 2: return -SinSmall(r);
    default: return -CosSmall(r);
  }
}

double Cos(double x) {
  if (IsNaN(x) || x == kInf || x == -kInf) return kNaN;
  int q = 0;
  const double r = ReduceQuarterTurns(x, q);
  switch (q) {
    case 0: return CosSmall(r);
    case 1: return -SinSmall(r);
    case 2: return -CosSmall(r);
    default: return SinSmall(r);
  }
}

double Tan(double x) {
  if (IsNaN(x) || x == kInf || x == -kInf) return kNaN;
  int q = 0;
  const double r = ReduceQuarterTurns(x, q);
  const double s = SinSmall(r), c = CosSmall(r);
  return q % 2 == 0 ? s / c : -c / s;
}

double Atan(double x) {
  if (IsNaN(x)) return x;
  const double a = x < 0 ? -x : x;
  const double t = a <= 1 ? AtanUnit(a) : kPio2 + (kPio2Tail - AtanUnit(1.0 / a));
  return x < 0 ? -t : t;
}

double Acos(double x) {
  if (IsNaN(x) || x > 1 || x < -1) return kNaN;
  if (x == 1) return 0.0;
  if (x == -1) return 2.0 * kPio2;
  // acos(x) = 2 atan(sqrt((1 - x) / (1 + x))); below zero, pi - acos(-x).
  if (x < 0) {
    const double a = 2.0 * Atan(std::sqrt((1.0 + x) / (1.0 - x)));
    return 2.0 * kPio2 + (2.0 * kPio2Tail - a);
  }
  return 2.0 * Atan(std::sqrt((1.0 - x) / (1.0 + x)));
}

}  // namespace kestrel::pm
