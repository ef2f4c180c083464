/*
 * Checks reports on a single run, standard (type 1) and worst case (type 3), against exact
 * records. Each test fills a ReportCase with chosen results, renders it through Lines() and finds
 * a section by its heading or by a fixed index after the 15 heading records. The number of links
 * decides the form: one link puts the concentration into the receptor table, while more links give
 * a separate matrix that is split into blocks. The last tests cover the name forms and the layout
 * with two decimals for nitrogen dioxide.
 */
#include <gtest/gtest.h>

#include "tests/model/report_test_support.h"

namespace kestrel {
namespace {

using testing::Blanks;
using testing::CountPageBreaks;
using testing::Dashes;
using testing::IndexOf;
using testing::ReportCase;

// Checks consecutive records from at onward and names the block by its first record, so block
// needs at least one. A failed ASSERT returns from this helper alone and the calling test goes on.
void ExpectBlock(const std::vector<std::string>& lines, int at, const std::vector<std::string>& block) {
  // A heading that was not found arrives as -1 and must not reach the unsigned sum in the next
  // check.
  ASSERT_GE(at, 0) << block.front();
  ASSERT_LE(at + block.size(), lines.size()) << block.front();
  for (std::size_t i = 0; i < block.size(); ++i) EXPECT_EQ(lines[at + i], block[i]) << block.front() << " +" << i;
}

TEST(ReceptorResults, OneLinkStandardHasConcentrationColumnAndNoMatrix) {
  ReportCase c(1, 2);
  // 4.25 rounds its half away from zero to 4.3, and 0.5 prints without a leading zero.
  c.results.total = {4.25f, 0.5f};
  const auto lines = c.Lines();
  ExpectBlock(lines, IndexOf(lines, " III.  RECEPTOR LOCATIONS AND MODEL RESULTS"),
              {
                  " III.  RECEPTOR LOCATIONS AND MODEL RESULTS",
                  "",
                  Blanks(13) + "*" + Blanks(23) + "* PRED ",
                  Blanks(13) + "*    COORDINATES (M)    * CONC",
                  Blanks(3) + "RECEPTOR  *    X      Y      Z    * (PPM)",
                  " " + Dashes(12) + "*" + Dashes(23) + "*" + Dashes(6),
                  " 1. RECPT  1 *     10     20   1.8   *  4.3",
                  " 2. RECPT  2 *     20     20   1.8   *   .5",
                  "",
                  "",
              });
  EXPECT_EQ(lines.size(), 15u + 9 + 8 + 10);  // the table is the last section
}

TEST(ReceptorResults, OneLinkWorstCase) {
  ReportCase c(1, 1, 3);
  // Both values sit on a half: the bearing 45.5 prints as 46. and the concentration 12.25 as 12.3.
  c.results.worst[0].brg = 45.5f;
  c.results.worst[0].conc = 12.25f;
  const auto lines = c.Lines();
  // The run still has BRG 270, but a worst case report prints words in its place.
  EXPECT_EQ(lines[18], Blanks(6) + "  BRG= WORST CASE            VD=   .0 CM/S");
  ExpectBlock(lines, IndexOf(lines, " III. RECEPTOR LOCATIONS AND MODEL RESULTS (WORST CASE WIND ANGLE) "),
              {
                  " III. RECEPTOR LOCATIONS AND MODEL RESULTS (WORST CASE WIND ANGLE) ",
                  "",
                  Blanks(13) + "*" + Blanks(23) + "       * PRED",
                  Blanks(3) + "          *    COORDINATES (M)    *  BRG  * CONC",
                  Blanks(3) + "RECEPTOR  *    X      Y      Z    * (DEG) * (PPM)",
                  " " + Dashes(12) + "*" + Dashes(23) + "*" + Dashes(7) + "*" + Dashes(7),
                  " 1. RECPT  1 *     10     20    1.8 *   46. *  12.3",
                  "",
                  "",
              });
}

TEST(ModelResults, TenLinksMakeOneBlock) {
  ReportCase c(10, 1);
  const auto lines = c.Lines();
  const int at = IndexOf(lines, "  IV.  MODEL RESULTS (PRED. CONC. INCLUDES AMB.)");
  ExpectBlock(lines, at + 2,
              {
                  Blanks(13) + "* PRED  *" + Blanks(21) + "CONC/LINK",
                  Blanks(13) + "* CONC  *" + Blanks(23) + "(PPM)",
                  "  RECEPTOR   * (PPM) *   A    B    C    D    E    F    G    H    I    J  ",
                  "-------------*-------*" + Dashes(50),
              });
  // Six heading lines, one receptor row and two blank lines make 9, so the report ends here and no
  // second block follows.
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(at + 8 + 1));
}

TEST(ModelResults, EleventhLinkMakesSecondBlockOfOneColumn) {
  ReportCase c(11, 2);
  // The first index is the receptor, the second the link. Links 10 and 9 are K and J, the two
  // sides of the split between blocks.
  c.results.C[0][10] = 2.5f;
  c.results.C[0][9] = 9.75f;
  const auto lines = c.Lines();
  const int at = IndexOf(lines, "  IV.  MODEL RESULTS (PRED. CONC. INCLUDES AMB.)");
  ASSERT_GT(at, 0);
  EXPECT_EQ(lines[at + 6], " 1. RECPT  1 *    .0 *   .0   .0   .0   .0   .0   .0   .0   .0   .0  9.8 ");
  // Section IV moved to page 2; its second block follows on the same page.
  EXPECT_EQ(CountPageBreaks(lines), 1);
  // Six heading lines and two rows, closed by two blank lines, put the second block at offset 10.
  ExpectBlock(lines, at + 10,
              {
                  " ",
                  Blanks(13) + "*CONC/LINK",
                  Blanks(13) + "* (PPM)",
                  "  RECEPTOR   *   K ",
                  " ------------*-----",
                  " 1. RECPT  1 *  2.5 ",
                  " 2. RECPT  2 *   .0 ",
                  "",
                  "",
              });
}

// The bearing column leaves room for eight links in the first block, A to H, against ten in a
// standard report.
TEST(ModelResults, WorstCaseNineLinksSplitEightAndOne) {
  ReportCase c(9, 1, 3);
  WorstCase& w = c.results.worst[0];
  w.brg = 270;
  w.conc = 5.5f;
  w.link = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f};
  const auto lines = c.Lines();
  ExpectBlock(lines, IndexOf(lines, "  IV.  MODEL RESULTS (WORST CASE WIND ANGLE )"),
              {
                  "  IV.  MODEL RESULTS (WORST CASE WIND ANGLE )",
                  "",
                  Blanks(13) + "*       * PRED  *" + Blanks(16) + "CONC/LINK",
                  Blanks(13) + "*  BRG  * CONC  *" + Blanks(18) + "(PPM)",
                  "  RECEPTOR   * (DEG) * (PPM) *   A    B    C    D    E    F    G    H  ",
                  Dashes(13) + "*" + Dashes(7) + "*" + Dashes(7) + "*" + Dashes(40),
                  " 1. RECPT  1 *  270. *   5.5 *   .1   .2   .3   .4   .5   .6   .7   .8 ",
                  "",
                  "",
              });
  // Three lines are left on page 1, so the ninth link's block opens page 2.
  const int cont = IndexOf(lines, "  IV.  MODEL RESULTS (WORST CASE WIND ANGLE)     (CONT.)");
  ASSERT_GT(cont, 0);
  // The break record is the first of the 16 records that come before the body of a later page.
  EXPECT_EQ(lines[cont - 16], "\f\b \r");
  // A block that opens a page gets the section title with (CONT.) instead of the one-blank record.
  // Bearing and total concentration are not repeated in it.
  ExpectBlock(lines, cont + 1,
              {"", Blanks(13) + "*CONC/LINK", Blanks(13) + "* (PPM)", "  RECEPTOR   *   I ", " ------------*-----",
               " 1. RECPT  1 *   .9 ", "", ""});
}

// Names are stored in every case, so the rows for forms 0 and 2 show that the stored names are
// ignored there; only form 1 prints them. With two links the receptor row ends after the
// coordinates, which lets IndexOf match the whole record.
TEST(ReportLabels, ReceptorAndLinkNameForms) {
  struct Case {
    int rnamef, lnamef;
    std::string receptorRow, linkRow;
  };
  const std::string coords = " *     10     20   1.8";
  const std::string linkRest = "    0     0   100     0 *  AG   1000  10.0     .0  30.0";
  const Case cases[] = {
      {0, 0, " 1. RECPT  1" + coords, " A.  LINK A      * " + linkRest},
      {1, 1, " 1. NORTH   " + coords, " A. MAIN STREET  * " + linkRest},
      {2, 2, " 1. RECPT  1" + coords, " A.  LINK A      * " + linkRest},
  };
  for (const Case& k : cases) {
    ReportCase c(2, 1);
    c.job.RNAMEF = k.rnamef;
    c.job.LNAMEF = k.lnamef;
    c.job.receptors[0].RNAME.Assign("NORTH");
    c.job.links[0].LNAME.Assign("MAIN STREET");
    const auto lines = c.Lines();
    EXPECT_NE(IndexOf(lines, k.receptorRow), -1) << k.rnamef;
    EXPECT_NE(IndexOf(lines, k.linkRow), -1) << k.lnamef;
  }
}

TEST(TwoDecimalForms, NitrogenDioxideStandardReport) {
  ReportCase c(2, 1);
  // The job is built by hand, so the pollutant type and the flag for two decimals are both set
  // here.
  c.job.PTYP = 2;
  c.job.twoDecimals = true;
  c.job.POLLUTANT.Assign("NITROGEN DIOXIDE");
  c.run.NO2 = 0.05f, c.run.NO = 0.1f, c.run.O3 = 0.04f, c.run.KR = 0.02f;
  c.run.EFL[0] = 2.25f;
  c.results.total[0] = 0.125f;
  // As a float, 0.005 is slightly below the half and prints as .00, while the total 0.125 is exact
  // and rounds up to .13.
  c.results.C[0] = {0.005f, 1.5f};
  const auto lines = c.Lines();
  ExpectBlock(lines, 15,
              {
                  "   I.  SITE VARIABLES",
                  "",
                  Blanks(6) + "    U=   1.0 M/S             Z0= 100. CM            ALT=     0. (M) ",
                  Blanks(6) + "  BRG= 270.0 DEGREES         VD=   .0 CM/S      ",
                  Blanks(6) + " CLAS=     4 (D)             VS=   .0 CM/S ",
                  Blanks(6) + " MIXH= 1000. M             TEMP= 25.0 DEGREE (C)",
                  Blanks(6) + "SIGTH=   10. DEGREES",
                  "",
                  Blanks(6) + "NOX VARIABLES",
                  "",
                  Blanks(6) + "  NO2=  .05 PPM      NO=  .10 PPM     O3=  .04 PPM        KR=  .020 1/SEC",
                  "",
                  "",
                  "  II.  LINK VARIABLES",
              });
  // Section II starts at 15 + 13 = 28 and has five heading lines, so link A is at 33. Link B keeps
  // the factor 10 from ReportCase and shows as 10.00.
  EXPECT_EQ(lines[33], " A.  LINK A      *     0     0   100     0 *  AG   1000  2.25     .0  30.0");
  EXPECT_EQ(lines[34], " B.  LINK B      *     0   100   100   100 *  AG   1000 10.00     .0  30.0");
  EXPECT_NE(IndexOf(lines, " 1. RECPT  1 *   .13 *  .00 1.50 "), -1);
}

TEST(TwoDecimalForms, NitrogenDioxideWorstCaseSiteLines) {
  ReportCase c(2, 1, 3);
  c.job.PTYP = 2;
  c.job.twoDecimals = true;
  // The initializer gives the concentration first and the bearing second; the printed row has them
  // the other way round.
  c.results.worst[0] = WorstCase{0.125f, 90, {0.005f, 1.5f}};
  const auto lines = c.Lines();
  // Trailing blanks count: here the VD line ends with six of them, unlike the same line in
  // OneLinkWorstCase.
  EXPECT_EQ(lines[18], Blanks(6) + "  BRG= WORST CASE            VD=   .0 CM/S      ");
  EXPECT_EQ(lines[19], Blanks(6) + " CLAS=     4 (D)             VS=   .0 CM/S");
  EXPECT_NE(IndexOf(lines, " 1. RECPT  1 *   90. *   .13 *  .00 1.50 "), -1);
}

}  // namespace
}  // namespace kestrel
