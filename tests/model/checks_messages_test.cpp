// The model's checks: each one's records byte for byte, and the exit status
// (1 after a fatal stop, 0 when only a run was dropped).
#include <gtest/gtest.h>

#include <string>

#include "tests/model/fixtures/decks.h"

namespace kestrel {
namespace {

using testing::Deck;
using testing::Header;
using testing::kNewPage;
using testing::kStop;
using testing::Padded;
using testing::RunDeck;
using testing::SampleJob;
using testing::SampleRun;

std::string Job(std::string_view pollutant, std::string_view site, std::string_view link,
                std::string_view extra = "") {
  std::string deck = Deck({Padded("Checks", 40), Padded(pollutant, 31), site, "30.0 0.0 1.8", link});
  if (!extra.empty()) deck += Deck({extra});
  return deck;
}

constexpr std::string_view kSite = "100.0 28.0 0.0 0.0 1 1 1.0 0 0 0.0";
constexpr std::string_view kLink = "1 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0";

// The link-reading stops: termination line, then the reason. The control
// character of a record is not printed.
std::string LinkStop(std::string_view reason) {
  return "\r\n\r\nPROGRAM RUN TERMINATED.\r\n\r\n\r\n" + std::string(reason) + "\r\n" + std::string(kStop);
}

TEST(Checks, FatalChecksWhileReadingTheJob) {
  struct Case {
    const char* name;
    std::string deck;
    std::string expected;
  } cases[] = {
      {"pollutant type 5", Job("5Lead", kSite, kLink) + SampleRun("Hour 1"),
       "\r\n\r\nPOLLUTANT TYPE (PTYP) OUT OF RANGE.\r\n\r\n\r\nPROGRAM RUN TERMINATED.\r\n\r\n\r\n\r\n" +
           std::string(kStop)},
      // 33000 ft is 10058.4 m; the message shows the altitude as read.
      {"altitude", Job("1CO", "100.0 28.0 0.0 0.0 1 1 0.3048 0 0 33000.0", kLink) + SampleRun("Hour 1"),
       "\r\n\r\nALTITUDE OUT OF RANGE.  ALTITUDE= 33000.\r\n" + std::string(kStop)},
      {"intersection with inert gas", Job("3Inert", kSite, "6 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0", "100 2 2 30"),
       LinkStop("* * INTERSECTION LINK COMPATIBLE WITH PTYP=1 (CO) ONLY.")},
      {"intersection with pollutant 0", Job("0CO", kSite, "6 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0", "100 2 2 30"),
       LinkStop("* * INTERSECTION LINK COMPATIBLE WITH PTYP=1 (CO) ONLY.")},
      {"width above length", Job("1CO", kSite, "1 0.0 -5.0 0.0 5.0 0.0 10.1 0.0 0.0 0") + SampleRun("Hour 1"),
       LinkStop("* * LINK LENGTH MUST BE GREATER THAN OR EQUAL TO LINK WIDTH.")},
      {"source too high", Job("1CO", kSite, "1 0.0 -50.0 0.0 50.0 10.5 10.0 0.0 0.0 0") + SampleRun("Hour 1"),
       LinkStop("* * SOURCE MUST BE WITHIN 10 METERS OF DATUM.")},
      {"source too high in feet", Job("1CO", "100.0 28.0 0.0 0.0 1 1 0.3048 0 0 0.0",
                                      "1 0.0 -500.0 0.0 500.0 -33.0 30.0 0.0 0.0 0") + SampleRun("Hour 1"),
       LinkStop("* * SOURCE MUST BE WITHIN 10 METERS OF DATUM.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto o = RunDeck(c.deck);
    EXPECT_EQ(o.out, c.expected);
    EXPECT_EQ(o.status, 1);
  }
}

TEST(Checks, BoundaryValuesPass) {
  // Width equal to the length, and a source exactly 10 m below the datum.
  for (const char* link : {"1 0.0 -5.0 0.0 5.0 0.0 10.0 0.0 0.0 0", "1 0.0 -50.0 0.0 50.0 -10.0 10.0 0.0 0.0 0"}) {
    SCOPED_TRACE(link);
    const auto o = RunDeck(Job("1CO", kSite, link) + SampleRun("Hour 1"));
    EXPECT_EQ(o.status, 0);
    EXPECT_TRUE(testing::EndsWith(o.out, kNewPage));
  }
}

TEST(Checks, StopLineBeforeQueueAndDeceleration) {
  // Deceleration length 20/2 * 5 s * 0.44704 = 22.352 m.
  const std::string geometry = "6 0.0 0.0 0.0 100.0 0.0 10.0 0.0 0.0 0";
  const std::string run = Deck({Header("11111", "Peak"), "500.0", "10.0", "1 10 300.0 1.0 30.0 20.0",
                                "270.0 1.0 4 1000.0 5.0 0.0 10.0"});
  const std::string block = "\r\n\r\nPROGRAM RUN TERMINATED.\r\n\r\n\r\n\r\n\r\n\r\nSTOP LINE DIST. LESS THAN QUE + DECEL.\r\n";
  // Metres: 80 - 70 - 22.352 < 0.
  auto o = RunDeck(Job("1CO", kSite, geometry, "80.0 5.0 2.0 20.0") + run);
  EXPECT_EQ(o.out, block + "LINK  1 STPL=   80. LQU=   70. LDCL=   22.\r\n" + std::string(kStop));
  EXPECT_EQ(o.status, 1);
  // Feet: the lengths are shown in feet (42 m = 137.8 ft, 22.352 m = 73.3 ft).
  const std::string feetRun = Deck({Header("11111", "Peak"), "500.0", "10.0", "1 6 300.0 1.0 30.0 20.0",
                                    "270.0 1.0 4 1000.0 5.0 0.0 10.0"});
  o = RunDeck(Job("1CO", "100.0 28.0 0.0 0.0 1 1 0.3048 0 0 0.0", "6 0.0 0.0 0.0 400.0 0.0 30.0 0.0 0.0 0",
                  "200.0 5.0 2.0 20.0") + feetRun);
  EXPECT_EQ(o.out, block + "LINK  1 STPL=  200. LQU=  138. LDCL=   73.\r\n" + std::string(kStop));
  // A unit neither metres nor feet: the report shows metres, and so does the
  // message (STPL 160 * 0.5 = 80 m; the rest as in the metre case).
  o = RunDeck(Job("1CO", "100.0 28.0 0.0 0.0 1 1 0.5 0 0 0.0", "6 0.0 0.0 0.0 200.0 0.0 20.0 0.0 0.0 0",
                  "160.0 5.0 2.0 20.0") + run);
  EXPECT_EQ(o.out, block + "LINK  1 STPL=   80. LQU=   70. LDCL=   22.\r\n" + std::string(kStop));
}

// A canyon link running east, walled 20 m on both sides, a receptor inside.
std::string CanyonJob() {
  return Job("1CO", kSite, "1 -50.0 0.0 50.0 0.0 0.0 10.0 20.0 20.0 0");
}

TEST(Checks, CanyonLinkInAWorstCaseRunStopsAfterEarlierReports) {
  const auto o = RunDeck(CanyonJob() + SampleRun("Along", "90.0 1.0 4 1000.0 5.0 0.0 10.0") +
                         SampleRun("Worst", "90.0 1.0 4 1000.0 5.0 0.0 10.0", "31101"));
  EXPECT_NE(o.out.find("PAGE   1"), std::string::npos);
  EXPECT_TRUE(testing::EndsWith(
      o.out, "\r\n\r\n\r\nRTYP= 3 INCOMPATIBLE WITH CANYON LINK.\r\n\r\nPROGRAM RUN TERMINATED.\r\n" +
                 std::string(kStop)));
  EXPECT_EQ(o.status, 1);
}

TEST(Checks, WindAcrossACanyonLink) {
  const auto o = RunDeck(CanyonJob() + SampleRun("Across", "45.0 1.0 4 1000.0 5.0 0.0 10.0"));
  EXPECT_EQ(o.out, "\r\n\r\nWIND BEARING OF  45. NOT COMPATIBLE\r\nWITH CANYON LINK BEARING OF  90. (DEGREES)\r\n"
                   "IN RUN Across      .\r\n" + std::string(kStop));
  EXPECT_EQ(o.status, 1);
}

const std::string kDropMessage =
    "\r\n\r\nWIND SPEED OF  5.0 NOT COMPATIBLE\r\nWITH AMBIENT STABILITY CLASS  1 (A)\r\nIN RUN Windy       ." +
    std::string(kNewPage);

TEST(Checks, WindSpeedDropsTheRunAndTheNextReportStartsAFreshPage) {
  const auto o = RunDeck(SampleJob() + SampleRun("Windy", "270.0 5.0 1 1000.0 5.0 0.0 10.0") + SampleRun("Calm"));
  ASSERT_EQ(o.out.substr(0, kDropMessage.size()), kDropMessage);
  // The next report is the first page: six empty records, then the title.
  EXPECT_EQ(o.out.substr(kDropMessage.size(), 15), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n ");
  EXPECT_NE(o.out.find("PAGE   1"), std::string::npos);
  EXPECT_NE(o.out.find("RUN: Calm"), std::string::npos);
  EXPECT_TRUE(testing::EndsWith(o.out, kNewPage));
  EXPECT_EQ(o.status, 0);
}

TEST(Checks, OnlyRunDroppedEndsWithTheEndOfFileMessage) {
  const auto o = RunDeck(SampleJob() + SampleRun("Windy", "270.0 5.0 1 1000.0 5.0 0.0 10.0"));
  EXPECT_EQ(o.out, kDropMessage + "\r\nFOUND UNEXPECTED END OF FILE WHILE READING !\r\n" + std::string(kStop));
  EXPECT_EQ(o.status, 1);
}

TEST(Checks, DeckWithoutRuns) {
  const auto o = RunDeck(SampleJob());
  EXPECT_EQ(o.out, "FOUND UNEXPECTED END OF FILE WHILE READING !\r\n" + std::string(kStop));
  EXPECT_EQ(o.status, 1);
}

}  // namespace
}  // namespace kestrel
