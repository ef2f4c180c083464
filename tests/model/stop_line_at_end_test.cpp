// A stop line typed exactly at the end of an intersection link in a feet
// deck: the conversion to metres rounds it a few micrometres past the end,
// where it was refused. It is at the end, and computes as at the end.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/driver/kestrel.h"

namespace kestrel {
namespace {

// One receptor and one intersection approach, lengths in feet.
std::string FeetDeck(const std::string& ends, const std::string& STPL) {
  return "Stop line at the end, feet\r\n"
         "1Carbon Monoxide\r\n"
         "100.0 28.0 0.0 0.0 1 1 0.3048 1 1 50.0\r\n"
         "Corner\r\n"
         "150.0 250.0 6.0\r\n"
         "Approach\r\n"
         "6 " + ends + " 0.0 30.0 0 0 0\r\n" +
         STPL + " 8 10 30\r\n"
         "11111Peak hour\r\n"
         "1200\r\n"
         "15.0\r\n"
         "40 10 1100 0.8 35 5\r\n"
         "225.0 1.0 6 1000.0 10.0 1.0 10.0\r\n";
}

struct Outcome {
  int status;
  std::string report, err;
};

Outcome RunDeck(const std::string& deck) {
  std::istringstream in(deck);
  std::ostringstream out, err;
  const int status = RunKestrel(in, out, err);
  return {status, out.str(), err.str()};
}

TEST(StopLineAtEndTest, AStopLineAtTheEndOfAFeetLinkRuns) {
  // In float metres each of these stop lines lies past its link's length
  // (e.g. 500 ft is 152.400009 m on a link of 152.4 m).
  const struct {
    std::string ends, STPL;
  } cases[] = {
      {"0.0 0.0 300.0 400.0", "500"},
      {"0.0 0.0 600.0 800.0", "1000"},
      {"100.0 200.0 400.0 600.0", "500"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ends + " STPL " + c.STPL);
    const Outcome o = RunDeck(FeetDeck(c.ends, c.STPL));
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_NE(o.report.find("MODEL RESULTS"), std::string::npos);
  }
}

TEST(StopLineAtEndTest, ItComputesAsAStopLineAtTheEnd) {
  // 499.999969 ft is the stop line whose float metre value is the link's
  // end, 152.399994 m (worked out apart); it was always accepted, prints as
  // 500 and must give the same report.
  const Outcome atEnd = RunDeck(FeetDeck("0.0 0.0 300.0 400.0", "500"));
  const Outcome inside = RunDeck(FeetDeck("0.0 0.0 300.0 400.0", "499.999969"));
  ASSERT_EQ(inside.status, 0);
  EXPECT_EQ(atEnd.report, inside.report);
}

TEST(StopLineAtEndTest, AStopLineBeyondTheEndIsStillRefused) {
  for (const std::string STPL : {"500.01", "501", "600"}) {
    SCOPED_TRACE(STPL);
    const Outcome o = RunDeck(FeetDeck("0.0 0.0 300.0 400.0", STPL));
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.err,
              "Kestrel: INPUT ERROR IN LINE 8 (INTERSECTION GEOMETRY): LINK 1: THE STOP LINE LIES BEYOND THE END OF "
              "THE LINK.\n");
  }
}

}  // namespace
}  // namespace kestrel
