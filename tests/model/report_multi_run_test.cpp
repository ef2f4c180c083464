/*
 * Renders reports for groups of runs, types 2 and 4, and compares the records with exact expected
 * text, trailing blanks included. Each test builds a ReportCase, fills it through MakeGroup,
 * alters single values and calls Lines(), which writes the report and splits it into records.
 * Edits to run values, volumes and emission factors come after MakeGroup, because it overwrites
 * them. Many expectations use absolute indexes: page 1 has 15 heading records, a later page 16
 * counting the page break, and a page body holds 45 lines. One line more or less in a section
 * therefore moves the indexes of what follows.
 */
#include <gtest/gtest.h>

#include "tests/model/report_test_support.h"

namespace kestrel {
namespace {

using testing::Blanks;
using testing::CountPageBreaks;
using testing::Dashes;
using testing::IndexOf;
using testing::Pad;
using testing::ReportCase;

// Compares block with the records from index at onward. A failed ASSERT leaves only this helper,
// not the calling test, so later expectations still run, while the EXPECT in the loop reports each
// differing record with its offset. The block must not be empty, since its first record labels the
// failures.
void ExpectBlock(const std::vector<std::string>& lines, int at, const std::vector<std::string>& block) {
  // IndexOf gives -1 for an absent record; stopping here keeps that value out of the unsigned
  // arithmetic below.
  ASSERT_GE(at, 0) << block.front();
  ASSERT_LE(at + block.size(), lines.size()) << block.front();
  for (std::size_t i = 0; i < block.size(); ++i) EXPECT_EQ(lines[at + i], block[i]) << block.front() << " +" << i;
}

// Three runs closed by run 5: their names are those of runs 3, 4 and 5.
ReportCase ThreeRunGroup(int type) {
  ReportCase c(2, 1, type);
  c.MakeGroup(3);
  // Must follow MakeGroup(3), which sets runNumber to 3. ReportCase names entry k "RUN k", so the
  // printed names show which entries were read.
  c.state.runNumber = 5;
  // The printed average is this sum over the number of runs: 7.5 / 3 = 2.5.
  c.results.groupSum[0] = 7.5f;
  return c;
}

TEST(MultiRunReport, WholeReport) {
  ReportCase c = ThreeRunGroup(2);
  // 100.0 takes five characters where the field has four, so the second row shows ****.
  c.results.groupRuns[1].U = 100;  // too wide for its field
  // The first index is the link and the second the run, both from 0: this is link B in the third
  // run.
  c.results.groupVPH[1][2] = 25;
  // Printed without decimals, 2.5 rounds its half away from zero and shows as 3.
  c.results.groupEF[1][2] = 2.5f;
  const std::string met = "    *  1.0    270.  4 (D)   3.0   1000.  10.00  25.0";
  const std::vector<std::string> page1 = {
      "   I.  SITE VARIABLES",
      "",
      Blanks(6) + "  VD=   .0 CM/S             Z0= 100. CM            ALT=     0. (M) ",
      Blanks(6) + "  VS=   .0 CM/S",
      "",
      "",
      "  II.  METEOROLOGICAL CONDITIONS",
      "",
      Blanks(20) + "*   U     BRG   CLASS   AMB   MIXH   SIGTH  TEMP",
      Blanks(9) + "RUN        * (M/S)  (DEG)" + Blanks(9) + "(PPM)   (M)   (DEG)   (C)",
      " " + Dashes(19) + "*" + Dashes(48),
      " 1. " + Pad("RUN 3", 12) + met,
      " 2. " + Pad("RUN 4", 12) + "    * ****    270.  4 (D)   3.0   1000.  10.00  25.0",
      " 3. " + Pad("RUN 5", 12) + met,
      "",
      "",
      " III.  LINK GEOMETRY ",
      "",
      Blanks(7) + "LINK      *  LINK COORDINATES (M)  *       H     W",
      Blanks(4) + "DESCRIPTION  *  X1    Y1    X2    Y2  * TYPE (M)   (M) ",
      " " + Dashes(16) + "*" + Dashes(24) + "*" + Dashes(16),
      " A.  LINK A      *    0     0   100     0 *  AG    .0  30.0",
      " B.  LINK B      *    0   100   100   100 *  AG    .0  30.0",
      "",
      "",
      "  IV.  EMISSIONS AND VEHICLE VOLUMES ",
      "",
      Blanks(7) + "*      LINK",
      "  RUN  *    A     B     ",
      " ------*" + Dashes(15),
      Blanks(7) + "*",
      " 1 VPH *  1000  1000",
      "   EF  *   10.   10.",
      Blanks(7) + "*",
      " 2 VPH *  1000  1000",
      "   EF  *   10.   10.",
      Blanks(7) + "*",
      " 3 VPH *  1000    25",
      "   EF  *   10.    3.",
      "",
      "",
  };
  const auto lines = c.Lines();
  EXPECT_EQ(lines[11], Blanks(15) + "RUN: (MULTI-RUN) ");
  ExpectBlock(lines, 15, page1);
  // 41 lines used: the averages (8) no longer fit on page 1.
  EXPECT_EQ(lines[15 + 41], "\f\b \r");
  // The 16 steps over the page break record and the rest of the heading on page 2.
  ExpectBlock(lines, 15 + 41 + 16,
              {
                  "   V.  RECEPTOR LOCATIONS AND MULTI-RUN AVERAGE CONCENTRATIONS",
                  "",
                  Blanks(3) + "          *     COORDINATES (M)    *  AVG",
                  Blanks(3) + "RECEPTOR  *     X      Y      Z    * (PPM)",
                  " " + Dashes(12) + "*" + Dashes(24) + "*" + Dashes(7),
                  " 1. RECPT  1 *     10     20    1.8   *   2.5",
                  "",
                  "",
              });
  EXPECT_EQ(lines.size(), 15u + 41 + 16 + 8);
}

TEST(MultiRunReport, HybridMeteorologyShowsWorst) {
  ReportCase c = ThreeRunGroup(4);
  const auto lines = c.Lines();
  EXPECT_EQ(lines[11], Blanks(15) + "RUN: (MULTI-RUN/WORST CASE HYBRID)");
  EXPECT_EQ(lines[26], " 1. " + Pad("RUN 3", 12) + "    *  1.0   WORST  4 (D)   3.0   1000.  10.00  25.0");
}

TEST(MultiRunReport, AveragesNameFormShiftsCoordinates) {
  ReportCase c = ThreeRunGroup(2);
  // With 1 the row shows RNAME instead of the numbered default label.
  c.job.RNAMEF = 1;
  c.job.receptors[0].RNAME.Assign("NORTH");
  const auto lines = c.Lines();
  // One column further right than " 1. RECPT  1 *     10     20    1.8   *   2.5".
  EXPECT_NE(IndexOf(lines, " 1. NORTH    *      10     20    1.8   *   2.5"), -1);
}

TEST(MultiRunReport, GeometryWithWallsAndLinkNames) {
  ReportCase c = ThreeRunGroup(2);
  // The two widths print in the opposite order to their names: MIXWB under L as 5, MIXWA under R
  // as 10.
  c.job.links[0].MIXWA = 10;
  c.job.links[0].MIXWB = 5;
  c.job.hasCanyonLink = true;
  // Link A gets no LNAME, so in this form its name field prints as blanks.
  c.job.LNAMEF = 1;
  c.job.links[1].LNAME.Assign("MAIN STREET");
  auto lines = c.Lines();
  ExpectBlock(lines, IndexOf(lines, " III.  LINK GEOMETRY "),
              {
                  " III.  LINK GEOMETRY ",
                  "",
                  " " + Pad("", 63) + "MIXW",
                  Blanks(7) + "LINK      *  LINK COORDINATES (M)  *       H     W      L    R",
                  Blanks(4) + "DESCRIPTION  *  X1Y1      X2      Y2  * TYPE (M)   (M)    (M)  (M) ",
                  " " + Dashes(16) + "*" + Dashes(24) + "*" + Dashes(27),
                  " A. " + Pad("", 12) + " *    0     0   100     0 *  AG    .0  30.0    5.  10.",
                  " B. MAIN STREET  *    0   100   100   100 *  AG    .0  30.0    0.   0.",
                  "",
                  "",
              });
  // Without walls the name form ends with two blanks.
  c.job.hasCanyonLink = false;
  // Only the flag changes and link A keeps its widths, so the flag alone decides whether the wall
  // columns appear. The row is looked up by its text, which does not depend on where the second
  // report places it.
  lines = c.Lines();
  EXPECT_NE(IndexOf(lines, " B. MAIN STREET  *    0   100   100   100 *  AG    .0  30.0  "), -1);
}

TEST(MultiRunReport, ThirteenRunsContinueEmissionsOnANewPage) {
  ReportCase c(2, 1, 2);
  c.MakeGroup(13);
  // A volume of its own marks link A in run 13, the one run that does not fit in the first part of
  // the table.
  c.results.groupVPH[0][12] = 1313;
  const auto lines = c.Lines();
  // Sections I to III take 35 lines; the emission table (43) moves to page 2.
  EXPECT_EQ(lines[50], "\f\b \r");
  EXPECT_EQ(lines[66], "  IV.  EMISSIONS AND VEHICLE VOLUMES ");
  // Each run takes three lines, a separator, VPH and EF, after five heading lines. The VPH line of
  // run 12 is therefore at 5 + 3 * 11 + 1 = 39.
  EXPECT_EQ(lines[66 + 5 + 34], "12 VPH *  1000  1000");
  // Twelve runs fill 5 + 36 + 2 = 43 lines, so the break comes at 66 + 43 = 109.
  EXPECT_EQ(lines[109], "\f\b \r");
  EXPECT_EQ(lines[109 + 9], Blanks(20) + "PAGE   3");
  ExpectBlock(lines, 125,
              {
                  "  IV.  EMISSIONS AND VEHICLE VOLUMES (CONT.)",
                  "",
                  Blanks(7) + "*      LINK",
                  "  RUN  *    A     B     ",
                  " ------*" + Dashes(15),
                  Blanks(7) + "*",
                  "13 VPH *  1313  1000",
                  "   EF  *   10.   10.",
                  "",
                  "",
                  "   V.  RECEPTOR LOCATIONS AND MULTI-RUN AVERAGE CONCENTRATIONS",
              });
  // The continued part takes 10 lines from 125 and the averages 8 more: 143 records.
  EXPECT_EQ(lines.size(), 143u);
}

// An emission table has room for ten links, A to J; link K goes into a second table under the
// first.
TEST(MultiRunReport, EleventhLinkInSecondEmissionTable) {
  ReportCase c(11, 1, 2);
  c.MakeGroup(2);
  // Link K in its second run; 0.4 without decimals prints as "0.", with the zero kept.
  c.results.groupEF[10][1] = 0.4f;
  const auto lines = c.Lines();
  const int first = IndexOf(lines, "  IV.  EMISSIONS AND VEHICLE VOLUMES ");
  ASSERT_GT(first, 0);
  EXPECT_EQ(lines[first + 2], Blanks(7) + "*" + Blanks(30) + "LINK");
  EXPECT_EQ(CountPageBreaks(lines), 1);
  // On the same page the second table opens with a one-blank record and has no section heading of
  // its own.
  ExpectBlock(lines, first + 13,
              {
                  " ",
                  Blanks(7) + "*   LINK",
                  "  RUN  *    K     ",
                  " ------*" + Dashes(9),
                  Blanks(7) + "*",
                  " 1 VPH *  1000",
                  "   EF  *   10.",
                  Blanks(7) + "*",
                  " 2 VPH *  1000",
                  "   EF  *    0.",
                  "",
                  "",
                  "   V.  RECEPTOR LOCATIONS AND MULTI-RUN AVERAGE CONCENTRATIONS",
              });
}

// Eleven links, eight runs: page 1 holds sections I to III (39 lines), the
// first emission table (31) fills page 2 to 31 lines, and the second (31)
// no longer fits. The page break falls directly before it, so it opens with
// the continuation heading although it is its first pass.
TEST(MultiRunReport, SecondEmissionTableAfterAPageBreakIsHeadedContinued) {
  ReportCase c(11, 1, 2);
  c.MakeGroup(8);
  const auto lines = c.Lines();
  EXPECT_EQ(lines[54], "\f\b \r");
  EXPECT_EQ(lines[70], "  IV.  EMISSIONS AND VEHICLE VOLUMES ");
  // The first table has 5 + 3 * 8 + 2 = 31 lines: 70 + 31 = 101.
  EXPECT_EQ(lines[101], "\f\b \r");
  EXPECT_EQ(lines[101 + 9], Blanks(20) + "PAGE   3");
  ExpectBlock(lines, 117,
              {
                  "  IV.  EMISSIONS AND VEHICLE VOLUMES (CONT.)",
                  "",
                  Blanks(7) + "*   LINK",
                  "  RUN  *    K     ",
                  " ------*" + Dashes(9),
                  Blanks(7) + "*",
                  " 1 VPH *  1000",
                  "   EF  *   10.",
              });
  // The averages (8 lines) fit below it on page 3.
  EXPECT_EQ(lines[148], "   V.  RECEPTOR LOCATIONS AND MULTI-RUN AVERAGE CONCENTRATIONS");
  EXPECT_EQ(lines.size(), 156u);
  EXPECT_EQ(CountPageBreaks(lines), 2);
}

// A nitrogen dioxide group of 20 runs: its meteorology section (53 lines)
// is longer than a page body and runs on from page 1 to page 2.
TEST(MultiRunReport, TwentyRunNitrogenDioxideGroupAcrossPages) {
  ReportCase c(1, 1, 2);
  c.job.PTYP = 2;
  c.job.twoDecimals = true;
  c.MakeGroup(20);
  for (int k = 0; k < 20; ++k) {
    // MakeGroup leaves the four nitrogen oxide values alone, so they are filled in here for each
    // run.
    GroupRun& g = c.results.groupRuns[k];
    g.NO2 = 0.05f, g.NO = 0.1f, g.O3 = 0.04f, g.KR = 0.02f;
    c.results.groupEF[0][k] = 2.5f;
  }
  // The average 2.5 / 20 = 0.125 prints with two decimals as .13.
  c.results.groupSum[0] = 2.5f;
  const auto lines = c.Lines();
  const std::string nox = "    *  .05     .10     .04        .020";
  ExpectBlock(lines, 21,
              {
                  "  II.  METEORLOGICAL CONDITIONS",
                  "",
                  Blanks(20) + "*   U     BRG   CLASS  MIXH   SIGTH  TEMP ",
                  Blanks(9) + "RUN        * (M/S)  (DEG)" + Blanks(10) + "(M)   (DEG)   (C)",
                  " " + Dashes(19) + "*" + Dashes(43),
                  " 1. " + Pad("RUN 1", 12) + "    *  1.0    270.  4 (D)  1000.  10.00  25.0",
              });
  EXPECT_EQ(lines[45], "20. " + Pad("RUN 20", 12) + "    *  1.0    270.  4 (D)  1000.  10.00  25.0");
  // The second table of the section repeats all 20 runs, which makes 5 + 20 + 6 + 20 + 2 = 53
  // lines in total.
  ExpectBlock(lines, 46,
              {
                  " ",
                  Blanks(7) + "NOX VARIABLES",
                  "",
                  Blanks(9) + "           *   NO2     NO      O3          KR",
                  Blanks(9) + "RUN        *  (PPM)   (PPM)   (PPM)     (1/SEC)",
                  " " + Dashes(19) + "*" + Dashes(40),
                  " 1. " + Pad("RUN 1", 12) + nox,
              });
  // Page 1 is full after the eighth nitrogen oxides row.
  EXPECT_EQ(lines[59], " 8. " + Pad("RUN 8", 12) + nox);
  // Inside this section the break falls between two rows, and the rows go on below the page
  // heading without a repeated table heading.
  EXPECT_EQ(lines[60], "\f\b \r");
  EXPECT_EQ(lines[69], Blanks(20) + "PAGE   2");
  ExpectBlock(lines, 76, {" 9. " + Pad("RUN 9", 12) + nox});
  ExpectBlock(lines, 87, {"20. " + Pad("RUN 20", 12) + nox, "", "", " III.  LINK GEOMETRY "});
  // 22 lines are used on page 2, 23 left: the emission table moves on, and
  // its runs past the twelfth continue on page 4.
  EXPECT_EQ(lines[98], "\f\b \r");
  EXPECT_EQ(lines[114], "  IV.  EMISSIONS AND VEHICLE VOLUMES ");
  EXPECT_EQ(lines[114 + 7], "   EF  *  2.50");
  EXPECT_EQ(lines[157], "\f\b \r");
  EXPECT_EQ(lines[173], "  IV.  EMISSIONS AND VEHICLE VOLUMES (CONT.)");
  // Five heading lines and one separator come before the first VPH line of the continued part.
  EXPECT_EQ(lines[173 + 6], "13 VPH *  1000");
  ExpectBlock(lines, 204, {"   V.  RECEPTOR LOCATIONS AND MULTI-RUN AVERAGE CONCENTRATIONS"});
  EXPECT_EQ(lines[209], " 1. RECPT  1 *     10     20    1.8   *   .13");
  EXPECT_EQ(lines.size(), 212u);
  EXPECT_EQ(CountPageBreaks(lines), 3);
  // Three breaks make four pages; the counter ends at the number the next page would get.
  EXPECT_EQ(c.state.page, 5);
}

}  // namespace
}  // namespace kestrel
