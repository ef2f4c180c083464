// Vector forms of the elementary functions of portable_math.h, for Highway's
// targets: each lane performs exactly the scalar function's operations in
// the same order (separate multiplies and adds, the same table entries, a
// select where the scalar code branches), so every lane's result has the
// bits the scalar function gives for that lane's argument.
//
// Double functions take and return vectors of d's lanes; float functions
// vectors of Rebind<float, D>, the same number of lanes, computed in double
// as the scalar ones are. Include once per target, after hwy/highway.h
// (Highway's foreach_target); the functions live in kestrel::pm::HWY_NAMESPACE.
#ifndef KESTREL_MATH_PORTABLE_MATH_TABLES_ONCE
#define KESTREL_MATH_PORTABLE_MATH_TABLES_ONCE
#include <cstdint>
#include <limits>
namespace kestrel::pm::tables {
#include "model/math/portable_math_tables.inc"
}  // namespace kestrel::pm::tables
#endif

#if defined(KESTREL_MATH_PORTABLE_MATH_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef KESTREL_MATH_PORTABLE_MATH_INL_H_
#undef KESTREL_MATH_PORTABLE_MATH_INL_H_
#else
#define KESTREL_MATH_PORTABLE_MATH_INL_H_
#endif

#include <hwy/highway.h>

HWY_BEFORE_NAMESPACE();
namespace kestrel::pm::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

template <class D>
using VD = hn::Vec<D>;
template <class D>
using DF32 = hn::Rebind<float, D>;
template <class D>
using VF = hn::Vec<DF32<D>>;
template <class D>
using DI64 = hn::RebindToSigned<D>;
template <class D>
using VI = hn::Vec<DI64<D>>;
template <class D>
using MD = hn::Mask<D>;

namespace detail {

inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kLn2 = 0x1.62e42fefa39efp-1;
inline constexpr double kLn2Hi = 0x1.62e42ff000000p-1;
inline constexpr double kLn2Lo = -0x1.718432a1b0e26p-35;
inline constexpr double kPio2Hi = 0x1.921fb54400000p+0;
inline constexpr double kPio2Mid = 0x1.0b4611a600000p-34;
inline constexpr double kPio2Lo = 0x1.3198a2e037073p-69;
inline constexpr double kPio2 = 1.5707963267948966;
inline constexpr double kPio2Tail = 6.123233995736766e-17;

template <class D>
HWY_INLINE VD<D> C(D d, double c) {
  return hn::Set(d, c);
}

// a != b as C++ has it, true when either is not a number (Highway's Ne is
// the ordered comparison on some targets).
template <class V>
HWY_INLINE auto NotEqual(V a, V b) {
  return hn::Not(hn::Eq(a, b));
}

template <class D>
HWY_INLINE MD<D> IsNaN(D, VD<D> x) {
  return NotEqual(x, x);
}

// The scalar select a < b ? b : a (std::max), which keeps a when either is
// not a number; and std::min's b < a ? b : a.
template <class V>
HWY_INLINE V StdMax(V a, V b) {
  return hn::IfThenElse(hn::Lt(a, b), b, a);
}
template <class V>
HWY_INLINE V StdMin(V a, V b) {
  return hn::IfThenElse(hn::Lt(b, a), b, a);
}

// A double converted to a 64-bit integer and back, as the processor's
// truncating conversion does it: a value out of the integer's range (or not
// a number) becomes -2^63.
template <class D>
HWY_INLINE VD<D> TruncateAsInt64(D d, VD<D> x) {
  const auto inRange = hn::Lt(hn::Abs(x), C(d, 0x1p63));
  return hn::IfThenElse(inRange, hn::Trunc(x), C(d, -0x1p63));
}

// Nearest whole number, ties away from zero (as a double).
template <class D>
HWY_INLINE VD<D> Nearest(D d, VD<D> x) {
  const auto shifted = hn::IfThenElse(hn::Lt(x, hn::Zero(d)), hn::Sub(x, C(d, 0.5)), hn::Add(x, C(d, 0.5)));
  return TruncateAsInt64(d, shifted);
}

// A whole-numbered double of magnitude below 2^63 as an integer.
template <class D>
HWY_INLINE VI<D> ToInt(D d, VD<D> whole) {
  return hn::ConvertTo(DI64<D>(), hn::IfThenElseZero(hn::Lt(hn::Abs(whole), C(d, 0x1p63)), whole));
}

// 2^k for a normal result, -1022 <= k <= 1023.
template <class D>
HWY_INLINE VD<D> TwoToNormal(D d, VI<D> k) {
  const DI64<D> di;
  return hn::BitCast(d, hn::ShiftLeft<52>(hn::Add(k, hn::Set(di, 1023))));
}

template <class D>
HWY_INLINE VD<D> ExpM1Small(D d, VD<D> r) {
  using hn::Add;
  using hn::Mul;
  const auto p = Add(C(d, 1.0 / 120), Mul(r, C(d, 1.0 / 720)));
  const auto q = Add(C(d, 0.5), Mul(r, Add(C(d, 1.0 / 6), Mul(r, Add(C(d, 1.0 / 24), Mul(r, p))))));
  return Add(r, Mul(Mul(r, r), q));
}

template <class D>
HWY_INLINE VD<D> ExpM1ForFloat(D d, VD<D> r) {
  using hn::Add;
  using hn::Mul;
  const auto q = Add(C(d, 0.5), Mul(r, Add(C(d, 1.0 / 6), Mul(r, C(d, 1.0 / 24)))));
  return Add(r, Mul(Mul(r, r), q));
}

template <class D>
HWY_INLINE VD<D> Log1pSmall(D d, VD<D> r) {
  using hn::Add;
  using hn::Mul;
  auto p = Add(C(d, -1.0 / 6), Mul(r, C(d, 1.0 / 7)));
  p = Add(C(d, 0.2), Mul(r, p));
  p = Add(C(d, -0.25), Mul(r, p));
  p = Add(C(d, 1.0 / 3), Mul(r, p));
  p = Add(C(d, -0.5), Mul(r, p));
  return Add(r, Mul(Mul(r, r), p));
}

template <class D>
HWY_INLINE VD<D> Log1pForFloat(D d, VD<D> r) {
  using hn::Add;
  using hn::Mul;
  const auto p = Add(C(d, -0.5), Mul(r, Add(C(d, 1.0 / 3), Mul(r, C(d, -0.25)))));
  return Add(r, Mul(Mul(r, r), p));
}

template <class D>
HWY_INLINE VD<D> SinSmall(D d, VD<D> r) {
  constexpr double kTerms[] = {1.0 / 51090942171709440000.0, -1.0 / 121645100408832000.0,
                               1.0 / 355687428096000.0,      -1.0 / 1307674368000.0,
                               1.0 / 6227020800.0,           -1.0 / 39916800.0,
                               1.0 / 362880.0,               -1.0 / 5040.0,
                               1.0 / 120.0,                  -1.0 / 6.0};
  const auto z = hn::Mul(r, r);
  auto p = hn::Zero(d);
  for (double c : kTerms) p = hn::Add(hn::Mul(p, z), C(d, c));
  return hn::Add(r, hn::Mul(hn::Mul(r, z), p));
}

template <class D>
HWY_INLINE VD<D> CosSmall(D d, VD<D> r) {
  constexpr double kTerms[] = {-1.0 / 6402373705728000.0, 1.0 / 20922789888000.0,
                               -1.0 / 87178291200.0,      1.0 / 479001600.0,
                               -1.0 / 3628800.0,          1.0 / 40320.0,
                               -1.0 / 720.0,              1.0 / 24.0};
  const auto z = hn::Mul(r, r);
  auto p = C(d, 1.0 / 2432902008176640000.0);
  for (double c : kTerms) p = hn::Add(hn::Mul(p, z), C(d, c));
  const auto half = hn::Mul(C(d, 0.5), z);
  const auto one = C(d, 1.0);
  const auto big = hn::Sub(one, half);
  return hn::Add(big, hn::Add(hn::Sub(hn::Sub(one, big), half), hn::Mul(hn::Mul(z, z), p)));
}

// x minus the nearest multiple k of pi/2; k modulo 4 as 0..3 (a double).
template <class D>
HWY_INLINE VD<D> ReduceQuarterTurns(D d, VD<D> x, VD<D>& quadrant) {
  const auto k = Nearest(d, hn::Div(x, C(d, kPio2)));
  // k & 3 of the integer k: k - 4 floor(k / 4), exact for whole k.
  const auto four = C(d, 4.0);
  quadrant = hn::Sub(k, hn::Mul(four, hn::Floor(hn::Div(k, four))));
  return hn::Sub(hn::Sub(hn::Sub(x, hn::Mul(k, C(d, kPio2Hi))), hn::Mul(k, C(d, kPio2Mid))), hn::Mul(k, C(d, kPio2Lo)));
}

template <class D>
HWY_INLINE VD<D> AtanUnit(D d, VD<D> x) {
  using hn::Add;
  using hn::Mul;
  const auto i = hn::Trunc(Add(Mul(x, C(d, 8.0)), C(d, 0.5)));
  const auto c = hn::Mul(i, C(d, 0.125));  // i / 8 exactly
  const auto t = hn::Div(hn::Sub(x, c), Add(C(d, 1.0), Mul(x, c)));
  const auto z = Mul(t, t);
  auto p = Add(C(d, -1.0 / 11), Mul(z, C(d, 1.0 / 13)));
  p = Add(C(d, 1.0 / 9), Mul(z, p));
  p = Add(C(d, -1.0 / 7), Mul(z, p));
  p = Add(C(d, 1.0 / 5), Mul(z, p));
  p = Add(C(d, -1.0 / 3), Mul(z, p));
  // Lanes outside [0, 1] (selected away by the caller) read entry 0.
  const auto index = hn::IfThenElseZero(hn::And(hn::Ge(i, hn::Zero(d)), hn::Le(i, C(d, 8.0))), i);
  const auto twice = hn::Add(ToInt(d, index), ToInt(d, index));
  const auto hi = hn::GatherIndex(d, &tables::kAtanTable[0][0], twice);
  const auto lo = hn::GatherIndex(d, &tables::kAtanTable[0][1], twice);
  return Add(hi, Add(t, Add(Mul(Mul(t, z), p), lo)));
}

// exp(x) = 2^n 2^(j/64) exp(r): k = 64 n + j, kd = k as a double.
template <class D>
HWY_INLINE void SplitExp(D d, VD<D> x, VI<D>& k, VD<D>& kd) {
  const DI64<D> di;
  const auto shifter = C(d, 0x1.8p52);
  const auto z = hn::Add(hn::Mul(x, C(d, tables::k64ByLn2)), shifter);
  k = hn::Sub(hn::And(hn::BitCast(di, z), hn::Set(di, 0xfffffffffffffLL)), hn::Set(di, std::int64_t{1} << 51));
  kd = hn::Sub(z, shifter);
}

template <class D>
HWY_INLINE VD<D> ReducedExpArgument(D d, VD<D> x, VD<D> kd) {
  return hn::Sub(hn::Sub(x, hn::Mul(kd, C(d, tables::kLn2By64Hi))), hn::Mul(kd, C(d, tables::kLn2By64Lo)));
}

// 2^(j/64) as its high and low parts (gathered only where used: a gather
// is not left out by the compiler when its value is not).
template <class D>
HWY_INLINE VI<D> Exp2Index(VI<D> k) {
  const DI64<D> di;
  const auto j = hn::And(k, hn::Set(di, 63));
  return hn::Add(j, j);
}
template <class D>
HWY_INLINE void Exp2Entry(D d, VI<D> k, VD<D>& hi, VD<D>& lo) {
  const auto twice = Exp2Index<D>(k);
  hi = hn::GatherIndex(d, &tables::kExp2Table[0][0], twice);
  lo = hn::GatherIndex(d, &tables::kExp2Table[0][1], twice);
}

template <class D, class Series>
HWY_INLINE VD<D> ExpWith(D d, VD<D> x, Series series) {
  const DI64<D> di;
  // Arguments outside the range (selected away below) are split as 0.
  const auto special = hn::Or(IsNaN(d, x), hn::Or(hn::Gt(x, C(d, 709.782712893384)), hn::Lt(x, C(d, -745.1332191019412))));
  const auto xs = hn::IfThenZeroElse(special, x);
  VI<D> k;
  VD<D> kd;
  SplitExp(d, xs, k, kd);
  VD<D> t0, t1;
  Exp2Entry(d, k, t0, t1);
  const auto e = hn::Add(t0, hn::Add(t1, hn::Mul(t0, series(d, ReducedExpArgument(d, xs, kd)))));
  const auto n = hn::ShiftRight<6>(k);
  const auto low = hn::Lt(n, hn::Set(di, -1021));
  const auto high = hn::Gt(n, hn::Set(di, 1023));
  const auto nMid = hn::IfThenElse(hn::Or(low, high), hn::Zero(di), n);
  const auto nLow = hn::IfThenElse(low, hn::Add(n, hn::Set(di, 600)), hn::Zero(di));
  const auto nHigh = hn::IfThenElse(high, hn::Sub(n, hn::Set(di, 1)), hn::Zero(di));
  auto result = hn::Mul(e, TwoToNormal(d, nMid));
  result = hn::IfThenElse(hn::RebindMask(d, low), hn::Mul(hn::Mul(e, TwoToNormal(d, nLow)), C(d, 0x1p-600)), result);
  result = hn::IfThenElse(hn::RebindMask(d, high), hn::Mul(hn::Mul(e, C(d, 2.0)), TwoToNormal(d, nHigh)), result);
  result = hn::IfThenElse(hn::Lt(x, C(d, -745.1332191019412)), hn::Zero(d), result);
  result = hn::IfThenElse(hn::Gt(x, C(d, 709.782712893384)), C(d, kInf), result);
  return hn::IfThenElse(IsNaN(d, x), x, result);
}

// x = 2^e c (1 + r) for positive normal x (other lanes give garbage); the
// table row of c as an index, its 1/c gathered for r.
template <class D>
HWY_INLINE void SplitLog(D d, VD<D> x, VD<D>& e, VI<D>& row, VD<D>& r) {
  const DI64<D> di;
  const auto bits = hn::BitCast(di, x);
  const auto exponent = hn::Sub(hn::ShiftRight<52>(bits), hn::Set(di, 1023));
  auto m = hn::BitCast(d, hn::Or(hn::And(bits, hn::Set(di, 0x000fffffffffffffLL)), hn::Set(di, 0x3ff0000000000000LL)));
  const auto over = hn::Gt(m, C(d, 1.4142135623730951));
  m = hn::IfThenElse(over, hn::Mul(m, C(d, 0.5)), m);
  e = hn::ConvertTo(d, exponent);
  e = hn::IfThenElse(over, hn::Add(e, C(d, 1.0)), e);
  auto j = hn::Trunc(hn::Add(hn::Mul(hn::Sub(m, C(d, 0.703125)), C(d, 256.0)), C(d, 0.5)));
  j = hn::IfThenElseZero(hn::And(hn::Ge(j, hn::Zero(d)), hn::Le(j, C(d, 183.0))), j);
  const auto c = hn::Add(C(d, 0.703125), hn::Mul(j, C(d, 1.0 / 256)));  // j / 256 exactly
  const auto ji = ToInt(d, j);
  row = hn::Add(hn::Add(ji, ji), ji);
  r = hn::Mul(hn::Sub(m, c), hn::GatherIndex(d, &tables::kLogTable[0][0], row));
}

template <class D, class Series>
HWY_INLINE VD<D> LogWith(D d, VD<D> x, Series series) {
  const auto subnormal = hn::And(hn::Gt(x, hn::Zero(d)), hn::Lt(x, C(d, 0x1p-1022)));
  const auto xs = hn::IfThenElse(subnormal, hn::Mul(x, C(d, 0x1p54)), x);
  VD<D> e, r;
  VI<D> row;
  SplitLog(d, xs, e, row, r);
  const auto t1 = hn::GatherIndex(d, &tables::kLogTable[0][1], row);
  const auto t2 = hn::GatherIndex(d, &tables::kLogTable[0][2], row);
  e = hn::IfThenElse(subnormal, hn::Add(e, C(d, -54.0)), e);
  auto result = hn::Add(hn::Add(hn::Mul(e, C(d, kLn2Hi)), t1), hn::Add(hn::Add(series(d, r), t2), hn::Mul(e, C(d, kLn2Lo))));
  result = hn::IfThenElse(hn::Eq(x, C(d, kInf)), x, result);
  result = hn::IfThenElse(hn::Eq(x, hn::Zero(d)), C(d, -kInf), result);
  return hn::IfThenElse(hn::Or(IsNaN(d, x), hn::Lt(x, hn::Zero(d))), C(d, kNaN), result);
}

struct SmallExp {
  template <class D>
  VD<D> operator()(D d, VD<D> r) const { return ExpM1Small(d, r); }
};
struct FloatExpSeries {
  template <class D>
  VD<D> operator()(D d, VD<D> r) const { return ExpM1ForFloat(d, r); }
};
struct SmallLog {
  template <class D>
  VD<D> operator()(D d, VD<D> r) const { return Log1pSmall(d, r); }
};
struct FloatLogSeries {
  template <class D>
  VD<D> operator()(D d, VD<D> r) const { return Log1pForFloat(d, r); }
};

template <class D>
HWY_INLINE VD<D> ExpForFloat(D d, VD<D> x) {
  const DI64<D> di;
  const auto fast = hn::And(hn::Lt(x, C(d, 87.0)), hn::Gt(x, C(d, -87.0)));
  const auto xs = hn::IfThenElseZero(fast, x);
  VI<D> k;
  VD<D> kd;
  SplitExp(d, xs, k, kd);
  const auto r = hn::Sub(xs, hn::Mul(kd, C(d, tables::kLn2By64Hi + tables::kLn2By64Lo)));
  const auto t0 = hn::GatherIndex(d, &tables::kExp2Table[0][0], Exp2Index<D>(k));
  const auto scaled = hn::BitCast(d, hn::Add(hn::BitCast(di, t0), hn::ShiftLeft<52>(hn::ShiftRight<6>(k))));
  const auto quick = hn::Add(scaled, hn::Mul(scaled, ExpM1ForFloat(d, r)));
  if (hn::AllTrue(d, fast)) return quick;
  return hn::IfThenElse(fast, quick, ExpWith(d, x, FloatExpSeries()));
}

template <class D>
HWY_INLINE MD<D> IsPositiveNormalFloat(D d, VD<D> x) {
  return hn::And(hn::Ge(x, C(d, std::numeric_limits<float>::min())), hn::Le(x, C(d, std::numeric_limits<float>::max())));
}

// log of a positive normal float (given as a double) to float accuracy.
template <class D>
HWY_INLINE VD<D> LogOfNormalFloat(D d, VD<D> x) {
  VD<D> e, r;
  VI<D> row;
  SplitLog(d, x, e, row, r);
  const auto t1 = hn::GatherIndex(d, &tables::kLogTable[0][1], row);
  return hn::Add(hn::Add(hn::Mul(e, C(d, kLn2)), t1), Log1pForFloat(d, r));
}

// PowWith of the scalar code with the given exp and log.
template <class D, class ExpF, class LogF>
HWY_INLINE VD<D> PowWith(D d, VD<D> x, VD<D> y, ExpF expF, LogF logF) {
  const auto zero = hn::Zero(d);
  const auto one = C(d, 1.0);
  const auto negative = hn::Lt(x, zero);
  const auto whole = Nearest(d, y);
  const auto notWhole = hn::Or(NotEqual(y, whole), hn::Or(hn::Gt(y, C(d, 0x1p31)), hn::Lt(y, C(d, -0x1p31))));
  // (int64) whole % 2 != 0: whole is within 2^31 where it matters.
  const auto odd = NotEqual(hn::Sub(whole, hn::Mul(C(d, 2.0), hn::Trunc(hn::Div(whole, C(d, 2.0))))), zero);
  const auto sign = hn::IfThenElse(hn::And(negative, odd), C(d, -1.0), one);
  const auto ax = hn::IfThenElse(negative, hn::Neg(x), x);
  const auto general = hn::Mul(sign, expF(d, hn::Mul(y, logF(d, ax))));
  auto result = general;
  result = hn::IfThenElse(hn::Eq(ax, one), sign, result);
  result = hn::IfThenElse(hn::Eq(ax, C(d, kInf)), hn::IfThenElse(hn::Gt(y, zero), hn::Mul(sign, C(d, kInf)), zero), result);
  result = hn::IfThenElse(hn::Eq(ax, zero), hn::IfThenElse(hn::Gt(y, zero), zero, C(d, kInf)), result);
  result = hn::IfThenElse(hn::And(negative, notWhole), C(d, kNaN), result);
  result = hn::IfThenElse(hn::Or(IsNaN(d, x), IsNaN(d, y)), C(d, kNaN), result);
  return hn::IfThenElse(hn::Eq(y, zero), one, result);
}

struct ExpForFloatF {
  template <class D>
  VD<D> operator()(D d, VD<D> x) const { return ExpForFloat(d, x); }
};
struct ExpWithSmall {
  template <class D>
  VD<D> operator()(D d, VD<D> x) const { return ExpWith(d, x, SmallExp()); }
};
struct LogWithSmall {
  template <class D>
  VD<D> operator()(D d, VD<D> x) const { return LogWith(d, x, SmallLog()); }
};
struct LogWithFloat {
  template <class D>
  VD<D> operator()(D d, VD<D> x) const { return LogWith(d, x, FloatLogSeries()); }
};

template <class D>
HWY_INLINE VD<D> PowForFloat(D d, VD<D> x, VD<D> y) {
  return PowWith(d, x, y, ExpForFloatF(), LogWithFloat());
}

template <class D>
HWY_INLINE VD<D> ToFloatAndBack(D d, VD<D> x) {
  return hn::PromoteTo(d, hn::DemoteTo(DF32<D>(), x));
}

}  // namespace detail

template <class D>
HWY_INLINE VD<D> Exp(D d, VD<D> x) {
  using namespace detail;
  const auto fast = hn::And(hn::Lt(x, C(d, 700.0)), hn::Gt(x, C(d, -700.0)));
  const auto xs = hn::IfThenElseZero(fast, x);
  VI<D> k;
  VD<D> kd;
  SplitExp(d, xs, k, kd);
  VD<D> t0, t1;
  Exp2Entry(d, k, t0, t1);
  const auto quick = hn::Mul(hn::Add(t0, hn::Add(t1, hn::Mul(t0, ExpM1Small(d, ReducedExpArgument(d, xs, kd))))),
                             TwoToNormal(d, hn::ShiftRight<6>(k)));
  if (hn::AllTrue(d, fast)) return quick;
  return hn::IfThenElse(fast, quick, ExpWith(d, x, SmallExp()));
}

template <class D>
HWY_INLINE VD<D> Log(D d, VD<D> x) {
  return detail::LogWith(d, x, detail::SmallLog());
}

template <class D>
HWY_INLINE VD<D> Pow(D d, VD<D> x, VD<D> y) {
  return detail::PowWith(d, x, y, detail::ExpWithSmall(), detail::LogWithSmall());
}

namespace detail {

// sin and cos of the reduced argument and its quarter turn, for Sin, Cos
// and Tan; `special` marks the arguments whose result is not a number.
template <class D>
struct QuarterTurns {
  MD<D> special;
  VD<D> q, s, c;
  QuarterTurns(D d, VD<D> x) {
    special = hn::Or(IsNaN(d, x), hn::Eq(hn::Abs(x), C(d, kInf)));
    const auto r = ReduceQuarterTurns(d, hn::IfThenZeroElse(special, x), q);
    s = SinSmall(d, r);
    c = CosSmall(d, r);
  }
  MD<D> At(D d, double quadrant) const { return hn::Eq(q, C(d, quadrant)); }
};

}  // namespace detail

template <class D>
HWY_INLINE VD<D> Sin(D d, VD<D> x) {
  const detail::QuarterTurns<D> t(d, x);
  auto result = t.s;
  result = hn::IfThenElse(t.At(d, 1.0), t.c, result);
  result = hn::IfThenElse(t.At(d, 2.0), hn::Neg(t.s), result);
  result = hn::IfThenElse(t.At(d, 3.0), hn::Neg(t.c), result);
  return hn::IfThenElse(t.special, detail::C(d, detail::kNaN), result);
}

template <class D>
HWY_INLINE VD<D> Cos(D d, VD<D> x) {
  const detail::QuarterTurns<D> t(d, x);
  auto result = t.c;
  result = hn::IfThenElse(t.At(d, 1.0), hn::Neg(t.s), result);
  result = hn::IfThenElse(t.At(d, 2.0), hn::Neg(t.c), result);
  result = hn::IfThenElse(t.At(d, 3.0), t.s, result);
  return hn::IfThenElse(t.special, detail::C(d, detail::kNaN), result);
}

template <class D>
HWY_INLINE VD<D> Tan(D d, VD<D> x) {
  const detail::QuarterTurns<D> t(d, x);
  const auto even = hn::Or(t.At(d, 0.0), t.At(d, 2.0));
  const auto result = hn::IfThenElse(even, hn::Div(t.s, t.c), hn::Div(hn::Neg(t.c), t.s));
  return hn::IfThenElse(t.special, detail::C(d, detail::kNaN), result);
}

template <class D>
HWY_INLINE VD<D> Atan(D d, VD<D> x) {
  using namespace detail;
  const auto a = hn::Abs(x);
  const auto unit = hn::Le(a, C(d, 1.0));
  const auto u = AtanUnit(d, hn::IfThenElse(unit, a, hn::Div(C(d, 1.0), a)));
  const auto t = hn::IfThenElse(unit, u, hn::Add(C(d, kPio2), hn::Sub(C(d, kPio2Tail), u)));
  const auto result = hn::IfThenElse(hn::Lt(x, hn::Zero(d)), hn::Neg(t), t);
  return hn::IfThenElse(IsNaN(d, x), x, result);
}

template <class D>
HWY_INLINE VD<D> Acos(D d, VD<D> x) {
  using namespace detail;
  const auto one = C(d, 1.0);
  const auto negative = hn::Lt(x, hn::Zero(d));
  const auto num = hn::IfThenElse(negative, hn::Add(one, x), hn::Sub(one, x));
  const auto den = hn::IfThenElse(negative, hn::Sub(one, x), hn::Add(one, x));
  const auto a = hn::Mul(C(d, 2.0), Atan(d, hn::Sqrt(hn::Div(num, den))));
  auto result = hn::IfThenElse(negative, hn::Add(C(d, 2.0 * kPio2), hn::Sub(C(d, 2.0 * kPio2Tail), a)), a);
  result = hn::IfThenElse(hn::Eq(x, hn::Neg(one)), C(d, 2.0 * kPio2), result);
  result = hn::IfThenElse(hn::Eq(x, one), hn::Zero(d), result);
  return hn::IfThenElse(hn::Or(IsNaN(d, x), hn::Or(hn::Gt(x, one), hn::Lt(x, hn::Neg(one)))), C(d, kNaN), result);
}

// Float forms: the arguments widened, the double computation of the scalar
// function, one rounding to float.
// Where the scalar function hands a float argument that is not a number back
// unchanged, the compiler drops the widening and the rounding around it: so
// do these, or a signalling pattern would come back quieted.
template <class D>
HWY_INLINE VF<D> ExpF(D d, VF<D> x) {
  const auto result = hn::DemoteTo(DF32<D>(), detail::ExpForFloat(d, hn::PromoteTo(d, x)));
  return hn::IfThenElse(detail::IsNaN(DF32<D>(), x), x, result);
}

template <class D>
HWY_INLINE VF<D> LogF(D d, VF<D> x) {
  using namespace detail;
  const auto xd = hn::PromoteTo(d, x);
  const auto normal = IsPositiveNormalFloat(d, xd);
  auto result = LogOfNormalFloat(d, xd);
  if (!hn::AllTrue(d, normal)) result = hn::IfThenElse(normal, result, LogWith(d, xd, FloatLogSeries()));
  return hn::DemoteTo(DF32<D>(), result);
}

namespace detail {

// The power of a positive normal base, given the base's logarithm (as
// LogOfNormalFloat forms it) and a finite exponent: the scalar function's
// common case, and 1 for a zero exponent as its general one gives.
template <class D>
HWY_INLINE VD<D> PowOfNormalFloat(D d, VD<D> logx, VD<D> y) {
  return hn::IfThenElse(hn::Eq(y, hn::Zero(d)), C(d, 1.0), ExpForFloat(d, hn::Mul(y, logx)));
}

template <class D>
HWY_INLINE MD<D> IsFinite(D d, VD<D> y) {
  return hn::Eq(hn::Sub(y, y), hn::Zero(d));
}

}  // namespace detail

template <class D>
HWY_INLINE VF<D> PowF(D d, VF<D> x, VF<D> y) {
  using namespace detail;
  const auto xd = hn::PromoteTo(d, x);
  const auto yd = hn::PromoteTo(d, y);
  const auto normal = IsPositiveNormalFloat(d, xd);
  const auto common = hn::Or(hn::And(normal, IsFinite(d, yd)), hn::Eq(yd, hn::Zero(d)));
  const auto xq = hn::IfThenElse(normal, xd, C(d, 1.0));
  auto result = PowOfNormalFloat(d, LogOfNormalFloat(d, xq), yd);
  if (!hn::AllTrue(d, common)) result = hn::IfThenElse(common, result, PowForFloat(d, xd, yd));
  return hn::DemoteTo(DF32<D>(), result);
}

// PowF(x, c * LogF(x)) with the logarithm formed once: for a positive
// normal x, LogF(x) is the power's own logarithm rounded to float.
template <class D>
HWY_INLINE VF<D> PowOfOwnLogF(D d, VF<D> x, VF<D> c) {
  using namespace detail;
  const DF32<D> df;
  const auto xd = hn::PromoteTo(d, x);
  const auto normal = IsPositiveNormalFloat(d, xd);
  const auto logx = LogOfNormalFloat(d, hn::IfThenElse(normal, xd, C(d, 1.0)));
  const auto yd = hn::PromoteTo(d, hn::Mul(c, hn::DemoteTo(df, logx)));
  const auto common = hn::And(normal, IsFinite(d, yd));
  auto result = hn::DemoteTo(df, PowOfNormalFloat(d, logx, yd));
  if (!hn::AllTrue(d, common)) {
    const auto general = PowF(d, x, hn::Mul(c, LogF(d, x)));
    // The mask from double lanes to float ones, through 1 and 0.
    const auto commonF = hn::Eq(hn::DemoteTo(df, hn::IfThenElseZero(common, C(d, 1.0))), hn::Set(df, 1.0f));
    result = hn::IfThenElse(commonF, result, general);
  }
  return result;
}

template <class D>
HWY_INLINE VF<D> PowToFloat(D d, VD<D> x, VD<D> y) {
  return hn::DemoteTo(DF32<D>(), detail::PowForFloat(d, x, y));
}

// PowToFloat(x, n) for n = 0 .. count - 1 into out (count a whole number
// of vectors), as the scalar PowToFloatOfWholeNumbers forms them.
template <class D>
HWY_INLINE void PowToFloatOfWholeNumbers(D d, double x, float* out, int count) {
  using namespace detail;
  const std::size_t N = hn::Lanes(d);
  const auto base = hn::Set(d, x);
  const bool common = x > 0 && x < kInf && x != 1;
  const auto logx = LogWith(d, base, FloatLogSeries());
  auto n = hn::Iota(d, 0.0);
  for (int k = 0; k < count; k += static_cast<int>(N)) {
    const auto power = common ? hn::Mul(C(d, 1.0), ExpForFloat(d, hn::Mul(n, logx))) : PowForFloat(d, base, n);
    hn::StoreU(hn::DemoteTo(DF32<D>(), power), DF32<D>(), out + k);
    n = hn::Add(n, C(d, static_cast<double>(N)));
  }
  if (common && count > 0) out[0] = 1;
}

template <class D>
HWY_INLINE VF<D> SinF(D d, VF<D> x) {
  return hn::DemoteTo(DF32<D>(), Sin(d, hn::PromoteTo(d, x)));
}
template <class D>
HWY_INLINE VF<D> CosF(D d, VF<D> x) {
  return hn::DemoteTo(DF32<D>(), Cos(d, hn::PromoteTo(d, x)));
}
template <class D>
HWY_INLINE VF<D> TanF(D d, VF<D> x) {
  return hn::DemoteTo(DF32<D>(), Tan(d, hn::PromoteTo(d, x)));
}
template <class D>
HWY_INLINE VF<D> AtanF(D d, VF<D> x) {
  const auto result = hn::DemoteTo(DF32<D>(), Atan(d, hn::PromoteTo(d, x)));
  return hn::IfThenElse(detail::IsNaN(DF32<D>(), x), x, result);
}

}  // namespace kestrel::pm::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif  // KESTREL_MATH_PORTABLE_MATH_INL_H_
