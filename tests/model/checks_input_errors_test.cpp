// Decks the model refuses before it uses them: unreadable records, decks
// beyond the fixed tables, and values the computation cannot work with.
// Each gives one record naming the line, the record and the problem, the
// stop line, one line on standard error and exit status 1.
#include <gtest/gtest.h>

#include <string>

#include "tests/model/fixtures/decks.h"

namespace kestrel {
namespace {

using testing::Deck;
using testing::Header;
using testing::Padded;
using testing::RunDeck;
using testing::SampleJob;
using testing::SampleRun;

std::string JobWith(std::string_view site, std::string_view link, std::string_view geometry = "") {
  std::string deck = Deck({Padded("Refused", 40), Padded("1CO", 31), site, "30.0 0.0 1.8", link});
  // An empty geometry must add nothing at all, since even a blank record would take up a line and
  // move the run header from 6 to 7.
  if (!geometry.empty()) deck += Deck({geometry});
  return deck;
}

// The fifth and sixth fields are NRECP and NLINK, the seventh is the scale. The refused variants
// change one field of this line, or cut it after the sixth so that the scale has no value and
// fails the test for being above 0.
constexpr std::string_view kSite = "100.0 28.0 0.0 0.0 1 1 1.0 0 0 0.0";
// Type, both end points, height, mixing zone width, the two wall distances and a last field kept
// at 0. This road runs from (0, -50) to (0, 50), so it is 100 long and 10 wide.
constexpr std::string_view kLink = "1 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0";
// A type 6 link 100 long. Its geometry record begins with the stop line distance, which may not
// pass the end of the link: 80 is accepted, 100.5 is refused.
const std::string kIntersection = "6 0.0 0.0 0.0 100.0 0.0 10.0 0.0 0.0 0";
const std::string kPeak = Deck({Header("11111", "Peak"), "500.0", "10.0", "1 2 300.0 1.0 30.0 20.0",
                                "270.0 1.0 4 1000.0 5.0 0.0 10.0"});

// The first refusal ends the deck, so a case needs only the records up to its bad one, and some
// carry no run. The records before the bad one have to be valid, or an earlier message would come
// out instead.
TEST(InputErrors, EachRefusalNamesLineRecordAndProblem) {
  struct Case {
    std::string deck;
    // Held without prefix or line end, because the two streams wrap the same text differently.
    std::string message;
  } cases[] = {
      // Unreadable input.
      {JobWith(kSite, "1 0.0 -50.0 0.0 50.0 0.0 1O.0 0.0 0.0 0") + SampleRun("Hour 1"),
       "INPUT ERROR IN LINE 5 (LINK RECORD): \"1O.0\" IS NOT A NUMBER."},
      {JobWith(kSite, "1.0 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0") + SampleRun("Hour 1"),
       "INPUT ERROR IN LINE 5 (LINK RECORD): \"1.0\" IS NOT A WHOLE NUMBER."},
      {JobWith(kSite, kLink) + Deck({Header("11101", "Cut"), "1000.0"}),
       "INPUT ERROR IN LINE 8 (EMISSION FACTORS): THE INPUT ENDED BEFORE THE RECORD WAS COMPLETE."},
      {JobWith("100.0 28.0 0.0 0.0 1 1 1.0 0 0 -5.0", kLink),
       "INPUT ERROR IN LINE 3 (SITE LINE): \"-\" IN COLUMN 32 IS NOT PART OF A NUMBER."},
      {JobWith(kSite, kLink) + Deck({"1X101Hour 1"}), "INPUT ERROR IN LINE 6 (RUN HEADER): \"X\" IN COLUMN 2 IS NOT A DIGIT."},
      // Beyond the tables.
      {JobWith("100.0 28.0 0.0 0.0 21 1 1.0 0 0 0.0", kLink), "INPUT ERROR IN LINE 3 (SITE LINE): NRECP= 21 MUST BE 1 TO 20."},
      {JobWith("100.0 28.0 0.0 0.0 1 0 1.0 0 0 0.0", kLink), "INPUT ERROR IN LINE 3 (SITE LINE): NLINK= 0 MUST BE 1 TO 20."},
      // Values the computation cannot use.
      {JobWith("100.0 28.0 0.0 0.0 1 1", kLink), "INPUT ERROR IN LINE 3 (SITE LINE): SCALE MUST BE GREATER THAN 0."},
      {JobWith(kSite, "1 0.0 -50.0 0.0 50.0 0.0 0.0 0.0 0.0 0") + SampleRun("Hour 1"),
       "INPUT ERROR IN LINE 5 (LINK RECORD): WL= \"0.0\" MUST BE GREATER THAN 0."},
      {JobWith(kSite, "1 5.0 5.0 5.0 5.0 0.0 10.0 0.0 0.0 0") + SampleRun("Hour 1"),
       "INPUT ERROR IN LINE 5 (LINK RECORD): LINK 1 HAS BOTH ENDS AT THE SAME POINT."},
      {JobWith(kSite, "7 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0") + SampleRun("Hour 1"),
       "INPUT ERROR IN LINE 5 (LINK RECORD): TYPE= 7 IS NOT A LINK TYPE (1 TO 6)."},
      {JobWith(kSite, kLink) + SampleRun("Still", "270.0 0.0 7 1000.0 5.0 0.0 10.0"),
       "INPUT ERROR IN LINE 9 (METEOROLOGY RECORD): U= \"0.0\" MUST BE GREATER THAN 0."},
      {JobWith(kSite, kLink) + SampleRun("Odd", "270.0 1.0 8 1000.0 5.0 0.0 10.0"),
       "INPUT ERROR IN LINE 9 (METEOROLOGY RECORD): CLAS= 8 MUST BE 1 TO 7."},
      {JobWith(kSite, kLink) + SampleRun("Five", "270.0 1.0 7 1000.0 5.0 0.0 10.0", "51101"),
       "INPUT ERROR IN LINE 6 (RUN HEADER): RTYP= 5 IS NOT A RUN TYPE."},
      {JobWith(kSite, kLink) + Deck({Header("11100", "No met"), "1000.0", "10.0"}),
       "INPUT ERROR IN LINE 6 (RUN HEADER): NO METEOROLOGY RECORD HAS BEEN READ YET."},
      {JobWith(kSite, kIntersection, "80.0 5.0 0.0 20.0") + kPeak,
       "INPUT ERROR IN LINE 6 (INTERSECTION GEOMETRY): ACCT= \"0.0\" MUST BE GREATER THAN 0."},
      {JobWith(kSite, kIntersection, "80.0 5.0 2.0 -1") + kPeak,
       "INPUT ERROR IN LINE 6 (INTERSECTION GEOMETRY): SPD= \"-1\" MUST BE GREATER THAN 0."},
      {JobWith(kSite, kIntersection, "80.0 5.0 2.0 20.0") +
           Deck({Header("11111", "Peak"), "500.0", "10.0", "0 2 300.0 1.0 30.0 20.0", "270.0 1.0 4 1000.0 5.0 0.0 10.0"}),
       "INPUT ERROR IN LINE 10 (INTERSECTION RUN RECORD): NCYC= 0 MUST BE GREATER THAN 0."},
      {JobWith(kSite, kIntersection, "80.0 5.0 2.0 20.0") +
           Deck({Header("11101", "Peak"), "500.0", "10.0", "270.0 1.0 4 1000.0 5.0 0.0 10.0"}),
       "INPUT ERROR IN LINE 7 (RUN HEADER): NO INTERSECTION RUN RECORD HAS BEEN READ YET."},
      // An intersection approach costs one element per mixing-zone width and
      // one term per queued vehicle: its length and its stop line are bounded.
      {JobWith(kSite, "6 0.0 0.0 0.0 20000.0 0.0 30.0 0.0 0.0 0", "80.0 5.0 2.0 20.0") + kPeak,
       "INPUT ERROR IN LINE 5 (LINK RECORD): LINK 1: AN INTERSECTION APPROACH MAY BE AT MOST 10 KM AND 1000 MIXING ZONE WIDTHS LONG."},
      {JobWith(kSite, "6 0.0 0.0 0.0 100.0 0.0 0.05 0.0 0.0 0", "80.0 5.0 2.0 20.0") + kPeak,
       "INPUT ERROR IN LINE 5 (LINK RECORD): LINK 1: AN INTERSECTION APPROACH MAY BE AT MOST 10 KM AND 1000 MIXING ZONE WIDTHS LONG."},
      {JobWith(kSite, kIntersection, "100.5 5.0 2.0 20.0") + kPeak,
       "INPUT ERROR IN LINE 6 (INTERSECTION GEOMETRY): LINK 1: THE STOP LINE LIES BEYOND THE END OF THE LINK."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const auto o = RunDeck(c.deck);
    // Comparing the whole output shows that no part of a report comes before the refusal, even
    // when the bad value is in the run's last record.
    EXPECT_EQ(o.out, c.message + "\r\nStop - Program terminated.\r\n");
    // Standard error ends its line with a bare newline, while the report stream uses CR LF.
    EXPECT_EQ(o.err, "Kestrel: " + c.message + "\n");
    EXPECT_EQ(o.status, 1);
  }
}

TEST(InputErrors, TwentyFifthRunIsRefusedAfterTheReportsOfTheFirst24) {
  // SampleJob takes seven lines and each SampleRun four; the line number in the expected message
  // depends on both.
  std::string deck = SampleJob();
  for (int r = 1; r <= 25; ++r) deck += SampleRun("Hour " + std::to_string(r));
  const auto o = RunDeck(deck);
  // Run headers at lines 8, 12, ..., the 25th at 8 + 24 * 4.
  EXPECT_TRUE(testing::EndsWith(
      o.out, "\r\nINPUT ERROR IN LINE 104 (RUN HEADER): MORE THAN 24 RUNS IN THE DECK.\r\nStop - Program terminated.\r\n"));
  // The heading stands once in each report, so 24 shows that the earlier runs were all reported
  // and the refused one was not.
  EXPECT_EQ(testing::Count(o.out, "I.  SITE VARIABLES"), 24);
  EXPECT_EQ(o.status, 1);
}

}  // namespace
}  // namespace kestrel
