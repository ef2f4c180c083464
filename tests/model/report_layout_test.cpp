/*
 * Checks how a report is divided into sections and pages. The first test asks ChooseLayout
 * directly for the line counts of each section; the others print whole reports and compare the
 * text. Those counts decide whether a section still fits on the page, so the expected break
 * positions in the later tests follow from the numbers in the first. A section continued on a new
 * page gets a heading of its own, while one that continues on the same page does not.
 */
#include <gtest/gtest.h>

#include "model/report/report_context.h"
#include "tests/model/report_test_support.h"

namespace kestrel {
namespace {

using testing::Blanks;
using testing::CountPageBreaks;
using testing::Dashes;
using testing::IndexOf;
using testing::ReportCase;

// A section's length is its fixed count plus its variable count. In these rows, types 0 and 1 give
// layout 3 for one link, 1 for three or five and 2 for eleven; type 3 gives 8, 6 and 7 for one,
// eight and nine links; types 2 and 4 give 4 and 5 whatever their links.
TEST(ReportLayout, NumberAndSectionLines) {
  struct Case {
    int type, links;
    bool canyon;
    int intersections, ptyp, runs;
    int number;
    std::array<int, 6> fixed, variable;
  };
  // The variable counts follow runs, links and receptors. Three runs give 9 lines, three for each
  // run, while 13 and 20 runs both give 36, the lines of twelve runs. For types 0, 1 and 3 the
  // third section is 8 fixed lines with a canyon or an intersection and 0 without either.
  const Case cases[] = {
      {1, 3, false, 0, 1, 0, 1, {9, 7, 0, 7, 8, 0}, {0, 3, 3, 4, 4, 4}},
      {0, 5, true, 0, 1, 0, 1, {9, 7, 8, 7, 8, 0}, {0, 5, 5, 4, 4, 4}},
      {1, 11, false, 1, 1, 0, 2, {9, 7, 8, 7, 8, 8}, {0, 11, 11, 4, 4, 4}},
      {1, 1, false, 0, 2, 0, 3, {13, 7, 0, 8, 0, 0}, {0, 1, 1, 4, 4, 4}},
      {2, 10, true, 0, 1, 13, 4, {6, 7, 8, 7, 0, 7}, {0, 13, 10, 36, 36, 4}},
      {2, 2, false, 0, 1, 3, 4, {6, 7, 7, 7, 0, 7}, {0, 3, 2, 9, 9, 4}},
      {4, 11, false, 0, 2, 20, 5, {6, 13, 7, 7, 7, 7}, {0, 40, 11, 36, 36, 4}},
      {3, 8, false, 0, 2, 0, 6, {13, 7, 0, 7, 8, 0}, {0, 8, 8, 4, 4, 4}},
      {3, 9, false, 1, 1, 0, 7, {9, 7, 8, 7, 8, 8}, {0, 9, 9, 4, 4, 4}},
      {3, 1, false, 0, 1, 0, 8, {9, 7, 0, 8, 0, 0}, {0, 1, 1, 4, 4, 4}},
  };
  for (const Case& k : cases) {
    ReportCase c(k.links, 4, k.type);
    c.job.hasCanyonLink = k.canyon;
    c.job.nIntersections = k.intersections;
    c.job.PTYP = k.ptyp;
    c.state.groupRuns = k.runs;
    const report::Layout layout = report::ChooseLayout(c.job, c.state);
    EXPECT_EQ(layout.number, k.number) << "type " << k.type << " links " << k.links;
    EXPECT_EQ(layout.fixed, k.fixed) << "layout " << k.number;
    EXPECT_EQ(layout.variable, k.variable) << "layout " << k.number;
  }
}

// Three links, five receptors, one page: sections I, II, III and IV, with
// no link-variables continuation (no canyon, no intersection).
TEST(StandardReport, ThreeLinksWholeBody) {
  // Assigning Link{} below clears the helper's preset geometry before the fields under test are
  // set. Exact halves round away from zero in the printed rows: -200.5 shows as -201, -2.5 as -3
  // and 12.25 as 12.3.
  ReportCase c(3, 5);
  Link* l = c.job.links.data();
  l[0] = Link{};
  l[0].TYPE = kAtGrade, l[0].XL2 = 100, l[0].WL = 30;
  l[1] = Link{};
  l[1].TYPE = kDepressed, l[1].XL1 = 100, l[1].XL2 = 100, l[1].YL2 = -200.5f, l[1].HL = -2, l[1].WL = 20;
  l[2] = Link{};
  l[2].TYPE = kFill, l[2].XL1 = -2.5f, l[2].YL2 = 50, l[2].HL = 1.5f, l[2].WL = 12.25f;
  c.run.VPHL = {1000, 2500.5f, 0.4f};
  c.run.EFL = {10.5f, 2.25f, 0};
  c.job.receptors[1].XR = -2.5f;
  c.job.receptors[2].ZR = 0;
  c.results.total = {7.5f, 3, 3, 3, 3};
  // The three values print as .0, **** and 1.3: the second needs five characters and its field has
  // four.
  c.results.C[0] = {0.04f, 123.45f, 1.25f};
  c.state.continuation = true;  // left over from an earlier report

  const std::vector<std::string> body = {
      "   I.  SITE VARIABLES",
      "",
      Blanks(6) + "    U=   1.0 M/S             Z0= 100. CM            ALT=     0. (M) ",
      Blanks(6) + "  BRG= 270.0 DEGREES         VD=   .0 CM/S",
      Blanks(6) + " CLAS=     4 (D)             VS=   .0 CM/S",
      Blanks(6) + " MIXH= 1000. M              AMB=  3.0 PPM",
      Blanks(6) + "SIGTH=   10. DEGREES       TEMP= 25.0 DEGREE (C)",
      "",
      "",
      "  II.  LINK VARIABLES",
      "",
      Blanks(7) + "LINK      *  LINK COORDINATES (M)   *              EF     H     W  ",
      Blanks(4) + "DESCRIPTION  *   X1    Y1    X2    Y2  * TYPE  VPH  (G/MI)  (M)   (M) ",
      " " + Dashes(16) + "*" + Dashes(25) + "*" + Dashes(30),
      " A.  LINK A      *     0     0   100     0 *  AG   1000  10.5     .0  30.0",
      " B.  LINK B      *   100     0   100  -201 *  DP   2501   2.3   -2.0  20.0",
      " C.  LINK C      *    -3     0     0    50 *  FL      0    .0    1.5  12.3",
      "",
      "",
      " III.  RECEPTOR LOCATIONS ",
      "",
      Blanks(13) + "*    COORDINATES (M) ",
      Blanks(3) + "RECEPTOR  *    X      Y      Z",
      " " + Dashes(12) + "*" + Dashes(21),
      " 1. RECPT  1 *     10     20   1.8",
      " 2. RECPT  2 *     -3     20   1.8",
      " 3. RECPT  3 *     30     20    .0",
      " 4. RECPT  4 *     40     20   1.8",
      " 5. RECPT  5 *     50     20   1.8",
      "",
      "",
      "  IV.  MODEL RESULTS (PRED. CONC. INCLUDES AMB.)",
      "",
      Blanks(13) + "* PRED  *    CONC/LINK",
      Blanks(13) + "* CONC  *      (PPM)",
      "  RECEPTOR   * (PPM) *   A    B    C  ",
      "-------------*-------*" + Dashes(15),
      " 1. RECPT  1 *   7.5 *   .0 ****  1.3 ",
      " 2. RECPT  2 *   3.0 *   .0   .0   .0 ",
      " 3. RECPT  3 *   3.0 *   .0   .0   .0 ",
      " 4. RECPT  4 *   3.0 *   .0   .0   .0 ",
      " 5. RECPT  5 *   3.0 *   .0   .0   .0 ",
      "",
      "",
  };
  const auto lines = c.Lines();
  // The page header fills records 0 to 14, so the body starts at 15. Requiring the exact total
  // also proves that nothing follows the body.
  ASSERT_EQ(lines.size(), 15 + body.size());
  for (std::size_t i = 0; i < body.size(); ++i) EXPECT_EQ(lines[15 + i], body[i]) << "body line " << i;
  // Page 2 is the next number to print, which shows that a single header was written.
  EXPECT_EQ(c.state.page, 2);
}

TEST(StandardReport, LinkVariablesContinuedOnlyHeadedAfterABreak) {
  // Three links with a wall: section 3 follows on the same page, plain.
  ReportCase small(3, 2);
  small.job.hasCanyonLink = true;
  small.job.links[0].MIXWA = 10;
  // MIXWB prints under L and MIXWA under R, so a row with these values reads 5. and then 10.
  small.job.links[0].MIXWB = 5;
  small.state.continuation = true;
  auto lines = small.Lines();
  int at = IndexOf(lines, Blanks(7) + "*   MIXW");
  ASSERT_GT(at, 0);
  EXPECT_EQ(lines[at - 1], "");
  // Two blank records close the link table, so its last row stands three above the continued
  // columns.
  EXPECT_EQ(lines[at - 3], " C.  LINK C      *     0   200   100   200 *  AG   1000  10.0     .0  30.0");
  EXPECT_EQ(IndexOf(lines, "  II.  LINK VARIABLES CON'T."), -1);

  // Twelve links: sections 1 and 2 leave 17 lines, section 3 needs 20.
  ReportCase big(12, 2);
  big.job.hasCanyonLink = true;
  big.job.links[0].MIXWA = 10;
  big.job.links[0].MIXWB = 5;
  lines = big.Lines();
  // The header takes 15 lines, section 1 takes 9, and section 2 takes 7 fixed lines plus 12 links,
  // 19 in all. That makes 43, and the 17 lines left put the page limit at 60.
  const int pageBreak = 15 + 9 + 19;
  EXPECT_EQ(lines[pageBreak], "\f\b \r");
  EXPECT_EQ(lines[pageBreak + 9], Blanks(20) + "PAGE   2");
  const std::vector<std::string> section = {
      "  II.  LINK VARIABLES CON'T.",
      "",
      Blanks(7) + "*   MIXW",
      Blanks(7) + "*  L    R",
      "  LINK * (M)  (M) ",
      "  -----*----------",
      "   A.  *   5.  10.",
      "   B.  *   0.   0.",
  };
  // The offset of 16 skips the new-page record and the 15 records of the header.
  for (std::size_t i = 0; i < section.size(); ++i) EXPECT_EQ(lines[pageBreak + 16 + i], section[i]) << i;
}

TEST(StandardReport, LinkVariablesContinuedWithIntersection) {
  ReportCase c(2, 1);
  c.job.nIntersections = 1;
  // The list names the link of each intersection, and that link's intersection field names the
  // slot in return; both directions must agree, here link 1 and slot 0.
  c.job.intersectionLinks[0] = 1;
  Link& in = c.job.links[1];
  in.TYPE = kIntersection;
  in.intersection = 0;
  in.STPL = 50.5f, in.DCLT = 3, in.ACCT = 4, in.SPD = 30;
  // Halves round up in the printed row: 800.5 becomes 801, 3.5 becomes 4. and the 50.5 above
  // becomes 51. Link A has no intersection, so its row ends after the wall columns.
  c.run.intersection[0] = IntersectionRunData{90, 10, 800.5f, 1.25f, 2, 3.5f};
  const auto lines = c.Lines();
  const int at = IndexOf(lines, Blanks(7) + "*   MIXW");
  ASSERT_GT(at, 0);
  const std::vector<std::string> section = {
      Blanks(7) + "*   MIXW",
      Blanks(7) + "*  L    R   STPL DCLT  ACCT   SPD" + Blanks(20) + "EFI   IDT1  IDT2",
      "  LINK * (M)  (M)  (M)  (SEC) (SEC) (MPH) NCYC NDLA  VPHO (G/MIN) (SEC) (SEC)",
      "  -----*" + Dashes(70),
      "   A.  *   0.   0. ",
      "   B.  *   0.   0.   51   3.    4.   30.    90   10   801   1.25     2.    4.",
      "",
      "",
  };
  for (std::size_t i = 0; i < section.size(); ++i) EXPECT_EQ(lines[at + i], section[i]) << i;
  EXPECT_EQ(lines[at + section.size()], " III.  RECEPTOR LOCATIONS ");
}

TEST(StandardReport, ResultsContinuedHeadedOnlyAfterABreak) {
  // 11 links, 20 receptors: sections III, IV and its second block each
  // start a new page; only the second block shows the continuation heading.
  ReportCase c(11, 20);
  // The header, section 1 and the 18 lines for eleven links use 42 of 60 lines. The receptor
  // section needs 27 and each results block 28, and none of them fits below what precedes it,
  // which gives three breaks.
  const auto lines = c.Lines();
  EXPECT_EQ(CountPageBreaks(lines), 3);
  const int first = IndexOf(lines, "  IV.  MODEL RESULTS (PRED. CONC. INCLUDES AMB.)");
  ASSERT_GT(first, 0);
  EXPECT_EQ(lines[first - 16], "\f\b \r");
  const int second = IndexOf(lines, "  IV.  MODEL RESULTS (PRED. CONC. INCLUDES AMB.) (CONT.)");
  ASSERT_GT(second, first);
  EXPECT_EQ(lines[second - 16], "\f\b \r");
  EXPECT_EQ(lines[second + 1], "");
  // The second block holds only link 11 and does not repeat the total, so its column heading
  // starts right after the receptor names.
  EXPECT_EQ(lines[second + 2], Blanks(13) + "*CONC/LINK");
}

}  // namespace
}  // namespace kestrel
