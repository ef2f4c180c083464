// The report of a large job keeps every record's form and widens only the
// fields its counts outgrow: receptor numbers past 99, links past the 26th
// (numbered), run numbers past 99; link columns continue in blocks of ten.
#include <gtest/gtest.h>

#include "tests/model/report_test_support.h"

namespace kestrel {
namespace {

using testing::Blanks;
using testing::Dashes;
using testing::IndexOf;
using testing::ReportCase;

int CountStarting(const std::vector<std::string>& lines, const std::string& start) {
  int n = 0;
  for (const auto& l : lines)
    if (l.rfind(start, 0) == 0) ++n;
  return n;
}

ReportCase LargeCase(int links, int receptors, int reportType = 1) {
  ReportCase c(1, 1, reportType);
  c.job.large = true;
  c.job.SizeTables(receptors, links);
  c.run.SizeTables(links);
  c.results.SizeTables(receptors, links, 24);
  for (int j = 0; j < links; ++j) c.job.links[j] = Link{};
  c.job.NLINK = links;
  c.job.NRECP = receptors;
  for (int j = 0; j < links; ++j) {
    Link& l = c.job.links[j];
    l.XL2 = 100;
    l.YL1 = l.YL2 = 100.0f * j;
    l.WL = 30;
    c.run.VPHL[j] = 1000;
    c.run.EFL[j] = 10;
  }
  for (int i = 0; i < receptors; ++i) {
    c.job.receptors[i].XR = 10;
    c.job.receptors[i].YR = 20;
    c.job.receptors[i].ZR = 1.8f;
  }
  return c;
}

TEST(LargeReport, HundredsOfReceptorsWidenTheReceptorColumnOnly) {
  ReportCase c = LargeCase(2, 120);
  c.results.total[119] = 2.5f;
  const auto lines = c.Lines();
  // Three digits for 120 receptors: the label column grows by two each side.
  const int at = IndexOf(lines, "   RECEPTOR    *    X      Y      Z");
  ASSERT_NE(at, -1);
  EXPECT_EQ(lines[at - 1], Blanks(15) + "*    COORDINATES (M) ");
  EXPECT_EQ(lines[at + 1], " " + Dashes(14) + "*" + Dashes(21));
  EXPECT_EQ(lines[at + 2], "  1. RECPT   1 *     10     20   1.8");
  EXPECT_NE(IndexOf(lines, "120. RECPT 120 *     10     20   1.8"), -1);
  EXPECT_NE(IndexOf(lines, "120. RECPT 120 *   2.5 *   .0   .0 "), -1);
  EXPECT_NE(IndexOf(lines, "  RECEPTOR     * (PPM) *   A    B  "), -1);
}

TEST(LargeReport, LinksPastTheTwentySixthAreNumberedInBlocksOfTen) {
  ReportCase c = LargeCase(27, 1);
  c.results.C[0][26] = 1.5f;
  const auto lines = c.Lines();
  // Link labels keep their width: the number where the letter stood.
  EXPECT_NE(IndexOf(lines, "    1. LINK    1 *     0     0   100     0 *  AG   1000  10.0     .0  30.0"), -1);
  EXPECT_NE(IndexOf(lines, "   27. LINK   27 *     0  2600   100  2600 *  AG   1000  10.0     .0  30.0"), -1);
  // First block links 1 to 10, then blocks 11 to 20 and 21 to 27.
  std::string first = "  RECEPTOR   * (PPM) * ";
  for (int j = 1; j <= 10; ++j) first += (j < 10 ? "   " : "  ") + std::to_string(j) + " ";
  EXPECT_NE(IndexOf(lines, first), -1);
  std::string third = "  RECEPTOR   *";
  for (int j = 21; j <= 27; ++j) third += "  " + std::to_string(j) + " ";
  const int at = IndexOf(lines, third);
  ASSERT_NE(at, -1);
  EXPECT_EQ(lines[at + 2], " 1. RECPT  1 *   .0   .0   .0   .0   .0   .0  1.5 ");
  EXPECT_EQ(CountStarting(lines, "  RECEPTOR   *  "), 2);
}

TEST(LargeReport, RunGroupsPastNinetyNineRunsAndTwentyLinks) {
  ReportCase c = LargeCase(21, 1, 2);
  c.results.ReserveGroupRuns(105);
  c.state.runNames.Resize(110);
  for (std::size_t k = 0; k < c.state.runNames.size(); ++k) c.state.runNames[k].Assign("R" + std::to_string(k));
  c.MakeGroup(105);
  c.results.groupVPH[20][104] = 4321;
  const auto lines = c.Lines();
  // Run numbers take three digits; the star columns move with them.
  const std::string weather = "*  1.0    270.  4 (D)   3.0   1000.  10.00  25.0";
  EXPECT_NE(IndexOf(lines, "  1. R1" + Blanks(14) + weather), -1);
  EXPECT_NE(IndexOf(lines, "105. R105" + Blanks(12) + weather), -1);
  EXPECT_NE(IndexOf(lines, Blanks(9) + "RUN" + Blanks(9) + "* (M/S)  (DEG)         (PPM)   (M)   (DEG)   (C)"), -1);
  EXPECT_NE(IndexOf(lines, "  RUN   *    A     B     C     D     E     F     G     H     I     J     "), -1);
  // Three link blocks (1-10, 11-20, 21) of nine passes of twelve runs (the last has nine).
  EXPECT_EQ(CountStarting(lines, "  1 VPH *"), 3);
  EXPECT_EQ(CountStarting(lines, "105 VPH *"), 3);
  EXPECT_NE(IndexOf(lines, "105 VPH *  4321"), -1);
}

TEST(LargeReport, CanyonMarksOfALargeJobComeInBlocksOfTwentyLinks) {
  ReportCase c = LargeCase(22, 2);
  c.job.hasCanyonLink = true;
  c.job.links[0].MIXWA = 10;
  c.results.anyCanyonMark = true;
  c.results.canyonCode.fill(' ');
  c.results.canyonCode[1][21] = 'O';
  const auto lines = c.Lines();
  EXPECT_NE(IndexOf(lines, "  RECEPTOR   * A B C D E F G H I J K L M N O P Q R S T"), -1);
  const int second = IndexOf(lines, "  RECEPTOR   * U V");
  ASSERT_NE(second, -1);
  EXPECT_EQ(lines[second - 1], Blanks(13) + "*LINK");
  EXPECT_EQ(lines[second + 1], Dashes(13) + "*" + Dashes(4));
  EXPECT_EQ(lines[second + 3], " 2. RECPT  2 *   O");
}

}  // namespace
}  // namespace kestrel
