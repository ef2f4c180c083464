#include "model/deck/site_line.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

// A line whose text `tail` ends exactly in column `lastColumn`.
std::string EndingIn(const std::string& head, const std::string& tail, int lastColumn) {
  std::string line = head;
  line.resize(static_cast<std::size_t>(lastColumn) - tail.size(), ' ');
  return line + tail;
}

TEST(SiteLine, EditorLineGivesAllTenValues) {
  const SiteLineResult r = ParseSiteLine("100.0 28.0 0.5 0.25 3 2 0.5 1 1 250.0");
  ASSERT_TRUE(r.ok());
  EXPECT_FLOAT_EQ(r.values.Z0, 100.0f);
  EXPECT_FLOAT_EQ(r.values.MOLWT, 28.0f);
  EXPECT_FLOAT_EQ(r.values.VS, 0.5f);
  EXPECT_FLOAT_EQ(r.values.VD, 0.25f);
  EXPECT_EQ(r.values.NRECP, 3);
  EXPECT_EQ(r.values.NLINK, 2);
  EXPECT_FLOAT_EQ(r.values.SCALE, 0.5f);
  EXPECT_EQ(r.values.LNAMEF, 1);
  EXPECT_EQ(r.values.RNAMEF, 1);
  EXPECT_FLOAT_EQ(r.values.ALT, 250.0f);
}

TEST(SiteLine, ColumnEightyRule) {
  const std::string nine = "1 2 3 4 5 6 7 8 9";
  // The tenth value ends in column 79: the scan reaches column 80 inside it.
  EXPECT_EQ(ParseSiteLine(EndingIn(nine, "250", 79)).values.ALT, 0.0f);
  // Ending in column 78, the blank in column 79 completes it.
  EXPECT_EQ(ParseSiteLine(EndingIn(nine, "250", 78)).values.ALT, 250.0f);
  // Characters from column 80 on are never looked at.
  EXPECT_EQ(ParseSiteLine(EndingIn(nine, "250", 78) + " 7").values.ALT, 250.0f);
  // A ninth value cut off by column 80 is discarded as well.
  const SiteLineResult cut = ParseSiteLine(EndingIn("1 2 3 4 5 6 7 8", "1", 79));
  EXPECT_EQ(cut.values.RNAMEF, 0);
  EXPECT_EQ(cut.values.LNAMEF, 8);
}

TEST(SiteLine, MissingFieldsStayZero) {
  const SiteLineResult r = ParseSiteLine("100.0 28.0 0.1");
  ASSERT_TRUE(r.ok());
  EXPECT_FLOAT_EQ(r.values.Z0, 100.0f);
  EXPECT_FLOAT_EQ(r.values.VS, 0.1f);
  EXPECT_EQ(r.values.VD, 0.0f);
  EXPECT_EQ(r.values.NRECP, 0);
  EXPECT_EQ(r.values.SCALE, 0.0f);
  EXPECT_EQ(r.values.ALT, 0.0f);
  EXPECT_EQ(ParseSiteLine("").values.Z0, 0.0f);
}

TEST(SiteLine, DecimalsAndTruncatedCounts) {
  const SiteLineResult r = ParseSiteLine("   12.50   28. .5 0 3.9 20.99 1.0 0.7 2 10");
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.values.Z0, 12.5f);
  EXPECT_EQ(r.values.MOLWT, 28.0f);
  EXPECT_EQ(r.values.VS, 0.5f);
  EXPECT_EQ(r.values.NRECP, 3);
  EXPECT_EQ(r.values.NLINK, 20);
  EXPECT_EQ(r.values.SCALE, 1.0f);
  EXPECT_EQ(r.values.LNAMEF, 0);
  EXPECT_EQ(r.values.RNAMEF, 2);
  EXPECT_EQ(r.values.ALT, 10.0f);
}

TEST(SiteLine, CharactersOutsideTheFormatAreRefused) {
  struct Case {
    const char* line;
    int column;
  } cases[] = {
      {"100.0 28.0 0.0 0.0 1 1 1.0 1 1 -5", 32},
      {"100.0 2X.0", 8},
      {"1.2.3", 4},
      {"100.0\t28.0", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ParseSiteLine(c.line).badColumn, c.column);
  }
  // Only the columns scanned count: after the tenth value anything may follow.
  EXPECT_TRUE(ParseSiteLine("1 2 3 4 5 6 7 8 9 10 -x").ok());
}

}  // namespace
}  // namespace kestrel
