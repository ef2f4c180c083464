/*
 * Checks the page of canyon/bluff marks that a report prints ahead of its first page header. A
 * shared helper builds a small job with one walled link and hand-set marks; each test adjusts that
 * case, prints the whole report and looks at the text. The first test compares the page record by
 * record, and the others cover its width, its receptor names and the conditions under which it
 * appears.
 */
#include <gtest/gtest.h>

#include "tests/model/report_test_support.h"

namespace kestrel {
namespace {

using testing::Blanks;
using testing::Dashes;
using testing::IndexOf;
using testing::ReportCase;

// Three links and two receptors. The marks are indexed by receptor, then link, and the two flags
// are set by hand because no model run fills them here.
ReportCase MarkedJob() {
  ReportCase c(3, 2);
  c.job.hasCanyonLink = true;
  c.job.links[0].MIXWA = 10;
  c.results.anyCanyonMark = true;
  c.results.canyonCode[0] = {'.', 'X'};  // the third link is never marked
  c.results.canyonCode[1] = {'O', ' '};
  return c;
}

const char kTitle[] = "CANYON/BLUFF  RECEPTOR-LINK INFORMATION";

TEST(CanyonPage, OpensTheOutputBeforeThePageHeader) {
  ReportCase c = MarkedJob();
  const std::string bytes = c.Bytes();
  // A search for the last match limited to position 0 is a starts-with test. After the new-page
  // bytes come five line ends: four blank records and the one that leads the title.
  EXPECT_EQ(bytes.rfind("\r\n\f\b \r\r\n\r\n\r\n\r\n\r\n" + Blanks(19) + kTitle, 0), 0u);
  const auto lines = testing::SplitRecords(bytes);
  const std::vector<std::string> page = {
      "",
      "\f\b \r",
      "", "", "", "",
      Blanks(19) + kTitle,
      "", "", "", "",
      Blanks(5) + "NOTE:",
      Blanks(5) + "COLINEAR LINKS MUST BE ASSIGNED COMPATIBLE CANYON/BLUFF",
      Blanks(5) + "WALL SPECIFICATIONS.  THE MODEL CANNOT ACCURATELY HANDLE",
      Blanks(5) + "TRANSITIONS FROM CANYON/BLUFF LINKS TO FLAT TERRAIN, NOR",
      Blanks(5) + "CONVERGING OR DIVERGING WALLS.  MODEL RESULTS ARE BASED",
      Blanks(5) + "ON THE FOLLOWING:",
      "", "", "",
      Blanks(13) + "* LINK",
      "  RECEPTOR   * A B C",
      Dashes(13) + "*" + Dashes(6),
      " 1. RECPT  1 * . X  ",
      " 2. RECPT  2 * O    ",
      "", "",
      Blanks(4) + "(O) - OMITTED. ",
      Blanks(10) + "WARNING! RECEPTOR IS OUTSIDE OF LINK WALL OR EXTENTION OF",
      Blanks(10) + "WALL. CONCENTRATION FOR THIS LINK AT THIS RECEPTOR HAS   ",
      Blanks(10) + "BEEN SET TO 0.",
      "",
      Blanks(4) + "(X) - EXTENDED.",
      Blanks(10) + "CAUTION. CALCULATIONS ASSUME EXTENTION OF LINK WALL(S) TO",
      Blanks(10) + "RECEPTOR. CHECK YOUR GEOMETRY TO VERIFY THAT THIS",
      Blanks(10) + "ASSUMPTION IS VALID.",
      "",
      Blanks(4) + "(.) - NORMAL.",
      Blanks(10) + "RECEPTOR IS PROPERLY POSITIONED WITHIN CANYON/BLUFF AND",
      Blanks(10) + "NO ACTION IS NECESSARY.",
      "",
      Blanks(4) + "( ) - N/A",
      Blanks(10) + "NO CANYON/BLUFF CALCULATIONS FOR THIS LINK.",
      "\f\b \r",
      // page 1's header: no new-page record of its own
      "", "", "", "", "", "",
      Blanks(11) + "KESTREL: MERIDIONAL LINE SOURCE DISPERSION MODEL",
      Blanks(20) + "JUNE 1989 VERSION",
      Blanks(20) + "PAGE   1",
  };
  // The report body follows this page, so only the front is compared, and the size check keeps the
  // index below in range.
  ASSERT_GE(lines.size(), page.size());
  for (std::size_t i = 0; i < page.size(); ++i) EXPECT_EQ(lines[i], page[i]) << i;
}

TEST(CanyonPage, NameLabelsAndWiderLinkHeading) {
  ReportCase c = MarkedJob();
  // Each link takes two characters, so five links give ten after the star where three gave six,
  // and the LINK heading moves right by two.
  c.job.NLINK = 5;
  c.job.RNAMEF = 1;
  c.job.receptors[0].RNAME.Assign("NORTH");
  const auto lines = c.Lines();
  EXPECT_NE(IndexOf(lines, Blanks(13) + "*   LINK"), -1);
  EXPECT_NE(IndexOf(lines, " 1. NORTH    * . X      "), -1);
}

// Printing needs both the walled link and a mark, and a run number of 0 or 1.
TEST(CanyonPage, OnlyWhenDue) {
  struct Case {
    bool canyonLink, marked;
    int runNumber;
    bool printed;
  };
  const Case cases[] = {
      {true, true, 1, true},
      {true, true, 0, true},
      {true, true, 2, false},  // a later report, or a group closing at run 2
      {true, false, 1, false},
      {false, true, 1, false},
  };
  for (const Case& k : cases) {
    // Starts afresh for each row, since printing a report changes its state, such as the page
    // counter.
    ReportCase c = MarkedJob();
    c.job.hasCanyonLink = k.canyonLink;
    c.results.anyCanyonMark = k.marked;
    c.state.runNumber = k.runNumber;
    // The flags print as digits, so a failure at the third row ends in 112.
    EXPECT_EQ(IndexOf(c.Lines(), Blanks(19) + kTitle) != -1, k.printed) << k.canyonLink << k.marked << k.runNumber;
  }
}

}  // namespace
}  // namespace kestrel
