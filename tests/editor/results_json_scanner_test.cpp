// The scanner the results file is indexed with: numbers straight to the
// nearest float (and past a float's range to zero or infinity), texts
// decoded, values skipped whole, and the first fault named at its byte.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "editor/results/json_scanner.h"

namespace zph {
namespace {

TEST(JsonScanner, NumbersToTheNearestFloat) {
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {"0.1", 0.1f}, {"-2.5e3", -2500.0f}, {"16777217", 16777216.0f},  // halfway: to the even float
      {"1e-50", 0.0f}, {"3.4e39", std::numeric_limits<float>::infinity()},
      {"-3.4e39", -std::numeric_limits<float>::infinity()},
  };
  for (const auto& c : cases) {
    JsonScanner s(c.text);
    EXPECT_EQ(s.Float().value_or(NAN), c.value) << c.text;
    EXPECT_TRUE(s.ok()) << c.text;
  }
  JsonScanner null("null");
  EXPECT_FALSE(null.Float().has_value());
  EXPECT_TRUE(null.ok());
}

TEST(JsonScanner, TextsSkipsAndFaults) {
  JsonScanner text(R"("a\"\\\u00e9\ud83d\ude00")");
  EXPECT_EQ(text.String().value_or(""), "a\"\\\xc3\xa9\xf0\x9f\x98\x80");

  JsonScanner skip(R"({"a": [1, {"b": "]"}], "c": null} 7)");
  skip.Skip();
  EXPECT_EQ(skip.Float().value_or(0), 7.0f);
  EXPECT_TRUE(skip.AtEnd());

  JsonScanner shares("[1, null, 2e-3]");
  EXPECT_EQ(shares.SkipNumberArray(), 3);
  JsonScanner notShares(R"([1, "x"])");
  EXPECT_EQ(notShares.SkipNumberArray(), -1);

  const struct {
    const char* text;
    const char* error;
  } faults[] = {
      {R"({"a": 1)", "the text ends early at byte 7"},
      {R"([1 2])", "a comma was expected at byte 3"},
      {R"("open)", "a text is not closed at byte 5"},
      {"[1, tru]", "an unknown word at byte 4"},
  };
  for (const auto& f : faults) {
    JsonScanner s(f.text);
    s.Skip();
    EXPECT_FALSE(s.ok()) << f.text;
    EXPECT_EQ(s.error().toStdString(), f.error) << f.text;
  }
}

}  // namespace
}  // namespace zph
