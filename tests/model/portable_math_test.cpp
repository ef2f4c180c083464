// The portable elementary functions against the C library (an independent
// implementation) and against values known exactly.
#include "model/math/portable_math.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace kestrel::pm {
namespace {

// Neighbouring doubles of one sign have neighbouring bit patterns when read as integers, so the
// difference of the patterns counts the steps between two values: 1.0 and the next double above it
// are 1 apart. The equality test comes first because +0.0 and -0.0 compare equal while their
// patterns differ in the sign bit.
std::int64_t UlpsApart(double a, double b) {
  if (a == b) return 0;
  return std::llabs(std::bit_cast<std::int64_t>(a) - std::bit_cast<std::int64_t>(b));
}

// The pointers take plain functions, so each row supplies lambdas without captures; their double
// parameter also picks the double overload of names such as std::exp.
struct Sampled {
  const char* name;
  double (*ours)(double);
  double (*library)(double);
  double lo, hi;
  std::int64_t maxUlps;
};

TEST(PortableMath, DoubleFunctionsStayWithinAFewUnitsOfTheLibrary) {
  const Sampled cases[] = {
      {"exp", [](double x) { return Exp(x); }, [](double x) { return std::exp(x); }, -700, 700, 1},
      {"exp near 0", [](double x) { return Exp(x); }, [](double x) { return std::exp(x); }, -1e-3, 1e-3, 1},
      {"exp subnormal", [](double x) { return Exp(x); }, [](double x) { return std::exp(x); }, -745, -709, 1},
      {"log", [](double x) { return Log(x); }, [](double x) { return std::log(x); }, 1e-300, 1e300, 1},
      {"log near 1", [](double x) { return Log(x); }, [](double x) { return std::log(x); }, 0.99, 1.01, 1},
      {"sin", [](double x) { return Sin(x); }, [](double x) { return std::sin(x); }, -20, 20, 1},
      {"cos", [](double x) { return Cos(x); }, [](double x) { return std::cos(x); }, -20, 20, 1},
      {"tan", [](double x) { return Tan(x); }, [](double x) { return std::tan(x); }, -1.5706, 1.5706, 3},
      {"atan", [](double x) { return Atan(x); }, [](double x) { return std::atan(x); }, -1e6, 1e6, 2},
      {"atan small", [](double x) { return Atan(x); }, [](double x) { return std::atan(x); }, -2, 2, 2},
      {"acos", [](double x) { return Acos(x); }, [](double x) { return std::acos(x); }, -1, 1, 2},
      {"pow", [](double x) { return Pow(x, 0.83); }, [](double x) { return std::pow(x, 0.83); }, 0, 1e4, 16},
  };
  // The fixed seed repeats the engine's sequence on each run. The rows share this one engine, so
  // inserting or moving a row changes the samples drawn for the rows after it.
  std::mt19937_64 random(20261224);
  for (const Sampled& c : cases) {
    // The draw is even over values, not over exponents: between 1e-300 and 1e300 about nine
    // samples in ten exceed 1e299. Narrow rows such as 0.99 to 1.01 reach regions that the wide
    // ones practically miss.
    std::uniform_real_distribution<double> pick(c.lo, c.hi);
    std::int64_t worst = 0;
    for (int i = 0; i < 20000; ++i) {
      const double x = pick(random);
      worst = std::max(worst, UlpsApart(c.ours(x), c.library(x)));
    }
    // EXPECT, not ASSERT, lets the remaining functions be measured after one exceeds its limit.
    EXPECT_LE(worst, c.maxUlps) << c.name;
  }
}

TEST(PortableMath, FloatFunctionsGiveTheCorrectlyRoundedFloat) {
  // The library's double functions are accurate far beyond a float: rounding
  // them once gives the correctly rounded float.
  std::mt19937_64 random(7);
  // The exponential of 87 is about 6e37 and that of -87 about 1.6e-38, so both ends stay within
  // the normal floats. The positive range starts above zero, where the logarithm is finite.
  std::uniform_real_distribution<float> wide(-87, 87), positive(1e-6f, 1e6f), angle(-7, 7);
  for (int i = 0; i < 20000; ++i) {
    const float x = wide(random), p = positive(random), a = angle(random);
    ASSERT_EQ(Exp(x), static_cast<float>(std::exp(static_cast<double>(x)))) << x;
    ASSERT_EQ(Log(p), static_cast<float>(std::log(static_cast<double>(p)))) << p;
    // Both sides need the same exponent, the float widened to double; 1.0 / 3 is a different
    // number.
    ASSERT_EQ(Pow(p, 0.33333334f), static_cast<float>(std::pow(static_cast<double>(p), static_cast<double>(0.33333334f)))) << p;
    ASSERT_EQ(Sin(a), static_cast<float>(std::sin(static_cast<double>(a)))) << a;
    ASSERT_EQ(Cos(a), static_cast<float>(std::cos(static_cast<double>(a)))) << a;
    ASSERT_EQ(Atan(a), static_cast<float>(std::atan(static_cast<double>(a)))) << a;
    ASSERT_EQ(PowToFloat(1.1, i % 300), static_cast<float>(std::pow(1.1, i % 300))) << i;
  }
}

// A double exponential overflows just above 709.78 and rounds to zero below about -745.13, so 710
// and -746 lie just past the two ends.
TEST(PortableMath, ExactValuesAndEdges) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double got, want;
  } cases[] = {
      {Exp(0.0), 1.0},          {Log(1.0), 0.0},           {Log(0.0), -inf},
      {Log(inf), inf},          {Exp(710.0), inf},         {Exp(-746.0), 0.0},
      {Exp(-inf), 0.0},
      {Pow(0.0, 0.07), 0.0},    {Pow(0.0, -1.0), inf},     {Pow(5.0, 0.0), 1.0},
      {Pow(1.0, 1e300), 1.0},   {Sin(0.0), 0.0},           {Cos(0.0), 1.0},
      {Atan(0.0), 0.0},         {Acos(1.0), 0.0},          {Atan(inf), 1.5707963267948966},
      {Acos(-1.0), 3.141592653589793},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
  // The nearest doubles to pi/2, pi/4, e, ln 2 and ln 10.
  const Case nearest[] = {
      {Acos(0.0), 1.5707963267948966}, {Atan(1.0), 0.7853981633974483}, {Exp(1.0), 2.718281828459045},
      {Log(2.0), 0.6931471805599453},  {Log(10.0), 2.302585092994046},
  };
  for (const Case& c : nearest) EXPECT_LE(UlpsApart(c.got, c.want), 1) << c.want;
  EXPECT_LE(UlpsApart(Pow(2.0, 10.0), 1024.0), 4);
  EXPECT_LE(UlpsApart(Pow(-2.0, 3.0), -8.0), 4);
  // NaN compares unequal even to itself, so an equality check could not confirm these results.
  EXPECT_TRUE(std::isnan(Log(-1.0)));
  EXPECT_TRUE(std::isnan(Pow(-2.0, 0.5)));
  EXPECT_TRUE(std::isnan(Acos(1.5)));
  EXPECT_TRUE(std::isnan(Sin(inf)));
  EXPECT_TRUE(std::isnan(Exp(std::nan(""))));
  EXPECT_EQ(Log(0x1p-1074), -744.4400719213812);  // the smallest subnormal
}

}  // namespace
}  // namespace kestrel::pm
