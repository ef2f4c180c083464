// The vector forms of the elementary functions against the scalar ones, lane
// by lane and bit for bit, on every vector target this processor has: a
// million arguments per function (random bit patterns, which reach every
// class of number, arguments of the model's ranges, and the special values
// and branch boundaries).
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "tests/model/portable_math_simd_test.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "model/math/portable_math-inl.h"

#include <cstddef>
#include <cstdint>

#ifndef KESTREL_TESTS_PORTABLE_MATH_SIMD_FUNCTIONS
#define KESTREL_TESTS_PORTABLE_MATH_SIMD_FUNCTIONS
namespace kestrel::testing_simd {
enum Function { kExp, kLog, kPow, kSin, kCos, kTan, kAtan, kAcos, kExpF, kLogF, kPowF, kPowToFloat, kSinF, kAtanF };
}  // namespace kestrel::testing_simd
#endif

HWY_BEFORE_NAMESPACE();
namespace kestrel::testing_simd::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;
namespace pmv = kestrel::pm::HWY_NAMESPACE;

// Applies function f to n (a multiple of the lane count) arguments: double
// functions read x and y and write out; float ones read xf and yf (and
// PowToFloat x and y) and write outf.
void Apply(int f, const double* x, const double* y, const float* xf, const float* yf, double* out, float* outf,
           std::size_t n) {
#if HWY_TARGET == HWY_SCALAR
  (void)f, (void)x, (void)y, (void)xf, (void)yf, (void)out, (void)outf, (void)n;
#else
  const hn::ScalableTag<double> d;
  const hn::Rebind<float, decltype(d)> df;
  const std::size_t N = hn::Lanes(d);
  for (std::size_t i = 0; i < n; i += N) {
    const auto vx = hn::LoadU(d, x + i), vy = hn::LoadU(d, y + i);
    const auto fx = hn::LoadU(df, xf + i), fy = hn::LoadU(df, yf + i);
    switch (f) {
      case kExp: hn::StoreU(pmv::Exp(d, vx), d, out + i); break;
      case kLog: hn::StoreU(pmv::Log(d, vx), d, out + i); break;
      case kPow: hn::StoreU(pmv::Pow(d, vx, vy), d, out + i); break;
      case kSin: hn::StoreU(pmv::Sin(d, vx), d, out + i); break;
      case kCos: hn::StoreU(pmv::Cos(d, vx), d, out + i); break;
      case kTan: hn::StoreU(pmv::Tan(d, vx), d, out + i); break;
      case kAtan: hn::StoreU(pmv::Atan(d, vx), d, out + i); break;
      case kAcos: hn::StoreU(pmv::Acos(d, vx), d, out + i); break;
      case kExpF: hn::StoreU(pmv::ExpF(d, fx), df, outf + i); break;
      case kLogF: hn::StoreU(pmv::LogF(d, fx), df, outf + i); break;
      case kPowF: hn::StoreU(pmv::PowF(d, fx, fy), df, outf + i); break;
      case kPowToFloat: hn::StoreU(pmv::PowToFloat(d, vx, vy), df, outf + i); break;
      case kSinF: hn::StoreU(pmv::SinF(d, fx), df, outf + i); break;
      case kAtanF: hn::StoreU(pmv::AtanF(d, fx), df, outf + i); break;
    }
  }
#endif
}

}  // namespace kestrel::testing_simd::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "model/dispersion/simd_target.h"
#include "model/math/portable_math.h"

namespace kestrel::testing_simd {
namespace {

using ApplyFn = void (*)(int, const double*, const double*, const float*, const float*, double*, float*,
                         std::size_t);

struct Target {
  SimdTarget target;
  const char* name;
  ApplyFn apply;
};

std::vector<Target> TargetsHere() {
  std::vector<Target> targets;
#if HWY_TARGETS & HWY_SSE4
  targets.push_back({SimdTarget::kSse4, "SSE4", &N_SSE4::Apply});
#endif
#if HWY_TARGETS & HWY_AVX2
  targets.push_back({SimdTarget::kAvx2, "AVX2", &N_AVX2::Apply});
#endif
#if HWY_TARGETS & HWY_AVX3
  targets.push_back({SimdTarget::kAvx512, "AVX3", &N_AVX3::Apply});
#endif
  const std::vector<SimdTarget> available = AvailableSimdTargets();
  std::vector<Target> supported;
  for (const Target& t : targets)
    if (std::find(available.begin(), available.end(), t.target) != available.end()) supported.push_back(t);
  return supported;
}

constexpr std::size_t kCount = 1 << 20;  // a multiple of every lane count
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Special values and the boundaries where the scalar code changes branch.
const std::vector<double>& Specials() {
  static const std::vector<double> v = {
      0.0, -0.0, 1.0, -1.0, 0.5, -0.5, 2.0, -2.0, 3.0, 10.0, kInf, -kInf, kNaN, -kNaN,
      std::bit_cast<double>(std::uint64_t{0x7ff4000000000001}),  // a signalling pattern
      std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(), 0x1p-1060,
      std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
      std::numeric_limits<float>::min(), std::numeric_limits<float>::max(), std::numeric_limits<float>::denorm_min(),
      709.782712893384, 709.7827128933841, -745.1332191019412, -745.1332191019413, 700.0, -700.0, 699.9999999,
      87.0, -87.0, 86.99999, -86.99999, 88.7, -103.9, -150.0, 1.4142135623730951, 1.4142135623730954,
      0.7071067811865476, 0x1p31, -0x1p31, 0x1p31 + 1, 0x1p52, 0x1p53 + 2, 0x1p63, -0x1p63, 0x1p64, 1e300, -1e300,
      1.5707963267948966, 3.141592653589793, -3.141592653589793, 0.7853981633974483, 0.0625, 0.9375, 1e-300,
      0.33333334, 0.83, 0.07, 1.1, 1e4, 1e-8};
  return v;
}

struct Arguments {
  std::vector<double> x, y;
  std::vector<float> xf, yf;
};

// A third random bit patterns, a third in [-lo, hi] (or [0, hi] for
// positive ranges) and their float roundings, a third pairs of specials; the
// specials also come first, each against every other.
Arguments MakeArguments(double lo, double hi, std::uint64_t seed) {
  Arguments a;
  a.x.resize(kCount);
  a.y.resize(kCount);
  a.xf.resize(kCount);
  a.yf.resize(kCount);
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> range(lo, hi), exponent(-3, 3);
  const std::vector<double>& s = Specials();
  std::size_t i = 0;
  for (double p : s)
    for (double q : s) {
      a.x[i] = p;
      a.y[i] = q;
      ++i;
    }
  for (; i < kCount; ++i) {
    switch (i % 3) {
      case 0:
        a.x[i] = std::bit_cast<double>(rng());
        a.y[i] = std::bit_cast<double>(rng());
        break;
      case 1:
        a.x[i] = range(rng);
        a.y[i] = exponent(rng);
        break;
      default:
        a.x[i] = s[rng() % s.size()] * (rng() % 2 ? 1.0 : 1.0000001);
        a.y[i] = rng() % 4 == 0 ? std::floor(range(rng)) : s[rng() % s.size()];
    }
  }
  for (std::size_t k = 0; k < kCount; ++k) {
    a.xf[k] = static_cast<float>(a.x[k]);
    a.yf[k] = static_cast<float>(a.y[k]);
    // Every third float argument a random float bit pattern.
    if (k % 3 == 0) a.xf[k] = std::bit_cast<float>(static_cast<std::uint32_t>(a.x[k] == a.x[k] ? rng() : 0));
  }
  return a;
}

std::string Show(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%a (0x%016llx)", v, static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)));
  return text;
}
std::string Show(float v) { return Show(static_cast<double>(v)) + " float 0x" + std::to_string(std::bit_cast<std::uint32_t>(v)); }

// Bit for bit, but any NaN equals any NaN: which payload an operation on a NaN
// passes on depends on the order the compiler puts its operands in (it does
// differ between the optimised and the sanitizer builds), and no output shows it.
bool Same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) || (std::isnan(a) && std::isnan(b));
}
bool Same(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) || (std::isnan(a) && std::isnan(b));
}

struct Case {
  Function f;
  const char* name;
  double lo, hi;
  double (*scalar)(double, double);
  float (*scalarF)(float, float, double, double);
};

const Case kCases[] = {
    {kExp, "Exp", -800, 800, [](double x, double) { return pm::Exp(x); }, nullptr},
    {kLog, "Log", 0, 1e5, [](double x, double) { return pm::Log(x); }, nullptr},
    {kPow, "Pow", 0, 1e4, [](double x, double y) { return pm::Pow(x, y); }, nullptr},
    {kSin, "Sin", -20, 20, [](double x, double) { return pm::Sin(x); }, nullptr},
    {kCos, "Cos", -20, 20, [](double x, double) { return pm::Cos(x); }, nullptr},
    {kTan, "Tan", -20, 20, [](double x, double) { return pm::Tan(x); }, nullptr},
    {kAtan, "Atan", -30, 30, [](double x, double) { return pm::Atan(x); }, nullptr},
    {kAcos, "Acos", -1.2, 1.2, [](double x, double) { return pm::Acos(x); }, nullptr},
    {kExpF, "Exp float", -110, 100, nullptr, [](float x, float, double, double) { return pm::Exp(x); }},
    {kLogF, "Log float", 0, 1e5, nullptr, [](float x, float, double, double) { return pm::Log(x); }},
    {kPowF, "Pow float", 0, 1e4, nullptr, [](float x, float y, double, double) { return pm::Pow(x, y); }},
    {kPowToFloat, "PowToFloat", 0, 30, nullptr,
     [](float, float, double x, double y) { return pm::PowToFloat(x, y); }},
    {kSinF, "Sin float", -20, 20, nullptr, [](float x, float, double, double) { return pm::Sin(x); }},
    {kAtanF, "Atan float", -30, 30, nullptr, [](float x, float, double, double) { return pm::Atan(x); }},
};

TEST(VectorMath, EveryLaneHasTheScalarFunctionsBits) {
  const std::vector<Target> targets = TargetsHere();
  ASSERT_FALSE(targets.empty()) << "no vector target on this processor";
  std::vector<double> out(kCount);
  std::vector<float> outf(kCount);
  std::uint64_t seed = 1;
  for (const Case& c : kCases) {
    const Arguments a = MakeArguments(c.lo, c.hi, seed++);
    for (const Target& t : targets) {
      t.apply(c.f, a.x.data(), a.y.data(), a.xf.data(), a.yf.data(), out.data(), outf.data(), kCount);
      int shown = 0;
      std::size_t wrong = 0;
      for (std::size_t i = 0; i < kCount; ++i) {
        if (c.scalar) {
          const double want = c.scalar(a.x[i], a.y[i]);
          if (Same(want, out[i])) continue;
          ++wrong;
          if (shown++ < 5)
            ADD_FAILURE() << c.name << " on " << t.name << " at x " << Show(a.x[i]) << ", y " << Show(a.y[i])
                          << ": " << Show(out[i]) << ", scalar " << Show(want);
        } else {
          const float want = c.scalarF(a.xf[i], a.yf[i], a.x[i], a.y[i]);
          if (Same(want, outf[i])) continue;
          ++wrong;
          if (shown++ < 5)
            ADD_FAILURE() << c.name << " on " << t.name << " at x " << Show(a.xf[i]) << " / " << Show(a.x[i])
                          << ", y " << Show(a.yf[i]) << " / " << Show(a.y[i]) << ": " << Show(outf[i])
                          << ", scalar " << Show(want);
        }
      }
      EXPECT_EQ(wrong, 0u) << c.name << " on " << t.name;
    }
  }
}

}  // namespace
}  // namespace kestrel::testing_simd
#endif  // HWY_ONCE
