/*
 * Pins how floats become text and typed text becomes numbers, mostly as tables of cases run
 * through one loop. The two formatters work from seven significant digits. The three readers
 * differ in strictness: LeadingNumber takes what it can from the front, IsNumericText judges the
 * whole text but allows outer spaces, and ParseDecimal refuses even a leading space.
 */
#include "editor/jobfile/typed_numbers.h"

#include <gtest/gtest.h>

namespace zph {
namespace {

TEST(NumberText, DisplayTextIsShortestFormWithSevenDigits) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {1000.0f, "1000"},     {0.3048f, "0.3048"},      {2.5f, "2.5"},
      {0.0f, "0"},           {-50.0f, "-50"},          {1.8f, "1.8"},
      {0.1f, "0.1"},         {123456.7f, "123456.7"},  {1234567.0f, "1234567"},
      {0.0001f, "0.0001"},   {3.1415925f, "3.141593"}, {-0.25f, "-0.25"},
      {12345678.0f, "1.234568E+07"}, {0.00001f, "1E-05"},
  };
  for (const auto& c : cases) EXPECT_EQ(DisplayText(c.value), c.text) << c.value;
}

// Rounding starts from the seven-digit value, not the stored binary one: 0.35f is held as
// 0.34999999, reads as 0.35 and so gives 0.4.
TEST(NumberText, OneDecimalRoundsSevenDigitValueHalfAwayFromZero) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {12.0f, "12.0"},   {0.25f, "0.3"},      {0.35f, "0.4"},  {-0.25f, "-0.3"},
      {2.45f, "2.5"},    {-50.0f, "-50.0"},   {0.0f, "0.0"},   {1.8f, "1.8"},
      {0.05f, "0.1"},    {0.04f, "0.0"},      {9.95f, "10.0"}, {99.96f, "100.0"},
      {0.3048f, "0.3"},  {1000.0f, "1000.0"}, {28.0f, "28.0"}, {1234567.0f, "1234567.0"},
      {12345678.0f, "12345680.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(OneDecimalText(c.value), c.text) << c.value;
}

// An exponent counts only when digits follow it, so "2e+" gives 2 while "1E-2x" gives 0.01. Text
// with no number at its front gives 0, not an error.
TEST(NumberText, LeadingNumberOfTypedText) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12abc", 12},   {"  -3.5", -3.5}, {"+7", 7},      {"1e3", 1000}, {"1E-2x", 0.01},
      {"2e", 2},       {"2e+", 2},       {".5", 0.5},    {"5.", 5},     {"", 0},
      {"abc", 0},      {"-", 0},         {".", 0},       {"1 2", 1},    {"- 3", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.value) << c.text;
}

TEST(NumberText, NumericText) {
  for (const char* yes : {"1", " 12 ", "-3.5", "+.5", "5.", "1e3", "1.5E-2", "  7e+1  "})
    EXPECT_TRUE(IsNumericText(yes)) << yes;
  for (const char* no : {"", " ", "12abc", "1e", ".", "-", "1 2", "1,5", "e3", "--1"})
    EXPECT_FALSE(IsNumericText(no)) << no;
}

TEST(NumberText, ParseDecimalTakesTheWholeFieldOnly) {
  EXPECT_EQ(ParseDecimal("12.50"), 12.5);
  EXPECT_EQ(ParseDecimal("-0.3"), -0.3);
  EXPECT_EQ(ParseDecimal("1e2"), 100.0);
  EXPECT_FALSE(ParseDecimal("12a"));
  EXPECT_FALSE(ParseDecimal(""));
  EXPECT_FALSE(ParseDecimal(" 1"));
}

}  // namespace
}  // namespace zph
