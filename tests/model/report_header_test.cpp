/*
 * Pins the bytes that PageHeader writes for a first page, a later page, several report types and
 * page numbers of growing width. Each test builds a ReportCase, sets the fields it is about and
 * passes it to Header, which returns the output as one string. Two tests compare that string
 * whole; the other two split it at its line ends and look at single records. PageHeader also moves
 * the page number in the case's state on, so the looping tests build a new case for every row.
 */
#include <gtest/gtest.h>

#include "tests/model/report_test_support.h"

namespace kestrel {
namespace {

using testing::Blanks;
using testing::Pad;
using testing::ReportCase;

// Takes the case by reference because the page number moves on in it, and two tests read that
// number afterwards.
std::string Header(ReportCase& c) {
  std::ostringstream os;
  RecordWriter out(os);
  PageHeader(out, c.job, c.run, c.state);
  return os.str();
}

}  // namespace

TEST(PageHeader, FirstPageBytes) {
  ReportCase c(1, 1, 1);
  c.job.JOB.Assign("SAMPLE");
  const std::string expected =
      std::string("\r\n\r\n\r\n\r\n\r\n") +  // six empty records, the first without a line end
      "\r\n" + Blanks(11) + "KESTREL: MERIDIONAL LINE SOURCE DISPERSION MODEL" +
      "\r\n" + Blanks(20) + "JUNE 1989 VERSION" +
      "\r\n" + Blanks(20) + "PAGE   1" +
      "\r\n" +
      "\r\n" + Blanks(15) + "JOB: " + Pad("SAMPLE", 40) +
      "\r\n" + Blanks(15) + "RUN: " + Pad("RUN ONE", 12) +
      "\r\n" + Blanks(9) + "POLLUTANT: " + Pad("CARBON MONOXIDE", 30) +
      "\r\n" + "\r\n";
  EXPECT_EQ(Header(c), expected);
  EXPECT_EQ(c.state.page, 2);
}

TEST(PageHeader, LaterPageOpensWithNewPageAndParticulateNote) {
  ReportCase c(1, 1, 3);
  c.job.PTYP = 4;
  c.state.page = 12;
  const std::string expected =
      std::string("\r\n\f\b \r") + "\r\n\r\n\r\n\r\n\r\n\r\n" +
      "\r\n" + Blanks(11) + "KESTREL: MERIDIONAL LINE SOURCE DISPERSION MODEL" +
      "\r\n" + Blanks(20) + "JUNE 1989 VERSION" +
      "\r\n" + Blanks(20) + "PAGE  12" +
      "\r\n" +
      "\r\n" + Blanks(15) + "JOB: " + Pad("TEST JOB", 40) +
      "\r\n" + Blanks(15) + "RUN: " + Pad("RUN ONE", 12) + Blanks(5) + "(WORST CASE ANGLE)" +
      "\r\n" + Blanks(9) + "POLLUTANT: " + Pad("CARBON MONOXIDE", 30) +
      "\r\n" + Blanks(9) + "(NOTE: OUTPUT IN MICRO-GRAMS/METER**3. IGNORE PPM LABEL)" +
      "\r\n";
  EXPECT_EQ(Header(c), expected);
  EXPECT_EQ(c.state.page, 13);
  // 16 records, each led by its line end
  EXPECT_EQ(testing::SplitRecords(expected).size() - 1, 16u);
}

TEST(PageHeader, RunLineByReportType) {
  struct Case {
    int type;
    std::string run;
  };
  const Case cases[] = {
      {0, "RUN: " + Pad("RUN ONE", 12)},
      {1, "RUN: " + Pad("RUN ONE", 12)},
      {2, "RUN: (MULTI-RUN) "},
      {4, "RUN: (MULTI-RUN/WORST CASE HYBRID)"},
  };
  for (const Case& k : cases) {
    ReportCase c(1, 1, k.type);
    const auto lines = testing::SplitRecords(Header(c));
    ASSERT_EQ(lines.size(), 15u) << k.type;
    // Six empty records, the title, version and page lines, another empty record and the job line
    // take indexes 0 to 10, which puts the run line at 11.
    EXPECT_EQ(lines[11], Blanks(15) + k.run) << k.type;
  }
}

TEST(PageHeader, LargeJobsWidenThePageNumberPastNineHundredNinetyNine) {
  struct Case {
    bool large;
    int page;
    std::string printed;
  };
  const Case cases[] = {
      {false, 999, "PAGE 999"},
      {false, 1000, "PAGE ***"},  // the classic field keeps its three columns
      {true, 7, "PAGE   7"},
      {true, 999, "PAGE 999"},
      {true, 1000, "PAGE 1000"},
      {true, 98793, "PAGE 98793"},
  };
  for (const Case& k : cases) {
    ReportCase c(1, 1, 1);
    c.job.large = k.large;
    c.state.page = k.page;
    const auto lines = testing::SplitRecords(Header(c));
    // Looks for the record by its whole text, since an opening new-page record shifts the page
    // line: it has index 8 on page 1 but 10 on page 12 above.
    EXPECT_NE(testing::IndexOf(lines, Blanks(20) + k.printed), -1) << k.large << " " << k.page;
  }
}

}  // namespace kestrel
