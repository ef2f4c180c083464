#include <gtest/gtest.h>

#include <string>

#include "model/report/number_format.h"

namespace kestrel {
namespace {

// Large values with many decimals must still show asterisks rather than
// digits of an overflowed intermediate.
TEST(FormatRealWide, ManyDecimalsOfLargeValues) {
  struct Case {
    float value;
    int width, decimals;
    const char* text;
  };
  const Case cases[] = {
      // 2^25 * 14843407: the scaled value wraps past 2^64 to 839666106368
      {498062090829824.0f, 13, 6, "*************"},
      {9e14f, 6, 6, "******"},
      {1.5f, 8, 6, "1.500000"},
  };
  for (const Case& c : cases) {
    std::string s(c.width, '?');
    FormatReal(c.value, c.width, c.decimals, s);
    EXPECT_EQ(s, c.text) << c.value;
  }
}

}  // namespace
}  // namespace kestrel
