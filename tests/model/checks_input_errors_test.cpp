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

// Builds the job part of a deck with known line numbers: title 1, pollutant 2, site 3, receptor 4,
// link 5 and, where given, the intersection geometry 6. The messages expected below quote these
// numbers, so a record added or moved here changes them all. The defaults are one sound receptor
// and carbon monoxide; a case replaces just the record it wants to spoil.
std::string JobWith(std::string_view site, std::string_view link, std::string_view geometry = "",
                    std::string_view receptor = "30.0 0.0 1.8", std::string_view pollutant = "1CO") {
  std::string deck = Deck({Padded("Refused", 40), Padded(pollutant, 31), site, receptor, link});
  if (!geometry.empty()) deck += Deck({geometry});
  return deck;
}

// Z0 comes first; the fifth, sixth and seventh fields are NRECP, NLINK and SCALE. The two counts
// of 1 must match the single receptor and link that JobWith writes. SCALE turns positions into
// metres: with 0.3048, 3.3e7 ft is 10,058,400 m and is refused, while 32,808,000 ft is about
// 9,999,878 m and runs.
constexpr std::string_view kSite = "100.0 28.0 0.0 0.0 1 1 1.0 0 0 0.0";
// Type, then end 1 and end 2 as x and y: a road 100 m long, with WL= 10 as its seventh field. A 1
// in place of the last 0 chains the next record to this one, which then leaves out its end 1 and
// gives XL2 right after the type.
constexpr std::string_view kLink = "1 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0";
// Type 6 is the one that takes a geometry record after it. The approach is 100 m long, so a stop
// line at 80 fits and one at 100.5 lies beyond its end.
const std::string kIntersection = "6 0.0 0.0 0.0 100.0 0.0 10.0 0.0 0.0 0";
const std::string kPeak = Deck({Header("11111", "Peak"), "500.0", "10.0", "1 2 300.0 1.0 30.0 20.0",
                                "270.0 1.0 4 1000.0 5.0 0.0 10.0"});

// Each deck is meant to break one rule, so that the message can come from that rule alone. The two
// overlong approaches show it: 20,000 m at a width of 30 is over 10 km but only some 667 widths,
// while 100 m at a width of 0.05 is short but 2000 widths. A new case should keep clear of the
// other limits in the same way.
TEST(InputErrors, EachRefusalNamesLineRecordAndProblem) {
  struct Case {
    std::string deck;
    // The bare text, without the program's prefix or a line end, because the report and standard
    // error dress it differently.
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
      {JobWith("0.0 28.0 0.0 0.0 1 1 1.0 0 0 0.0", kLink), "INPUT ERROR IN LINE 3 (SITE LINE): Z0 MUST BE GREATER THAN 0."},
      {JobWith(kSite, kLink) + SampleRun("No spread", "270.0 1.0 7 1000.0 0.0 0.0 10.0"),
       "INPUT ERROR IN LINE 9 (METEOROLOGY RECORD): SIGTH= \"0.0\" MUST BE GREATER THAN 0."},
      {JobWith(kSite, kLink) + SampleRun("Negative", "270.0 1.0 7 1000.0 -5 0.0 10.0"),
       "INPUT ERROR IN LINE 9 (METEOROLOGY RECORD): SIGTH= \"-5\" MUST BE GREATER THAN 0."},
      {JobWith(kSite, kLink) + SampleRun("Zero K", "270.0 1.0 7 1000.0 5.0 0.0 -273.0"),
       "INPUT ERROR IN LINE 9 (METEOROLOGY RECORD): TEMP= \"-273.0\" MUST BE GREATER THAN -273."},
      // Nitrogen dioxide's temperature comes sixth, before the gases.
      {JobWith(kSite, kLink, "", "30.0 0.0 1.8", "2NO2") +
           SampleRun("Zero K", "270.0 1.0 7 1000.0 5.0 -300 0.05 0.1 0.03 0.004"),
       "INPUT ERROR IN LINE 9 (METEOROLOGY RECORD): TEMP= \"-300\" MUST BE GREATER THAN -273."},
      // Positions in metres within 10,000 km of the origin: in feet the
      // limit is some 32,808,399 ft.
      {JobWith(kSite, kLink, "", "1e38 0.0 1.8") + SampleRun("Far"),
       "INPUT ERROR IN LINE 4 (RECEPTOR POSITION): XR= \"1e38\" MUST BE BETWEEN -10000 KM AND 10000 KM."},
      {JobWith(kSite, kLink, "", "0.0 -10000001 1.8") + SampleRun("Far"),
       "INPUT ERROR IN LINE 4 (RECEPTOR POSITION): YR= \"-10000001\" MUST BE BETWEEN -10000 KM AND 10000 KM."},
      {JobWith("100.0 28.0 0.0 0.0 1 1 0.3048 0 0 0.0", kLink, "", "0.0 0.0 3.3e7") + SampleRun("High"),
       "INPUT ERROR IN LINE 4 (RECEPTOR POSITION): ZR= \"3.3e7\" MUST BE BETWEEN -10000 KM AND 10000 KM."},
      {JobWith(kSite, "1 -2e7 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0") + SampleRun("Far"),
       "INPUT ERROR IN LINE 5 (LINK RECORD): XL1= \"-2e7\" MUST BE BETWEEN -10000 KM AND 10000 KM."},
      {JobWith(kSite, "1 0.0 -50.0 0.0 5e7 0.0 10.0 0.0 0.0 0") + SampleRun("Far"),
       "INPUT ERROR IN LINE 5 (LINK RECORD): YL2= \"5e7\" MUST BE BETWEEN -10000 KM AND 10000 KM."},
      // A chained link's record starts at its end 2.
      {Deck({Padded("Refused", 40), Padded("1CO", 31), "100.0 28.0 0.0 0.0 1 2 1.0 0 0 0.0", "30.0 0.0 1.8",
             "1 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 1", "1 3e7 50.0 0.0 10.0 0.0 0.0 0"}) + SampleRun("Far"),
       "INPUT ERROR IN LINE 6 (LINK RECORD): XL2= \"3e7\" MUST BE BETWEEN -10000 KM AND 10000 KM."},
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
    // Comparing the whole output also proves that no part of a report came out before the refusal.
    // The report ends its lines with CR LF, standard error with LF alone.
    EXPECT_EQ(o.out, c.message + "\r\nStop - Program terminated.\r\n");
    EXPECT_EQ(o.err, "Kestrel: " + c.message + "\n");
    EXPECT_EQ(o.status, 1);
  }
}

// The accepting side of the limits above: values at or just inside them must run, so a check made
// too strict fails here. The link at 10,000 km is 1000 m long in the very corner of the allowed
// square, with the receptor 30 m beside its middle.
TEST(InputErrors, ValuesAtTheLimitsRun) {
  struct Case {
    const char* what;
    std::string deck;
  } cases[] = {
      {"a roughness of 0.01 cm", JobWith("0.01 28.0 0.0 0.0 1 1 1.0 0 0 0.0", kLink) + SampleRun("Smooth")},
      {"a wind direction deviation of 0.1 degree",
       JobWith(kSite, kLink) + SampleRun("Steady", "270.0 1.0 7 1000.0 0.1 0.0 10.0")},
      {"-272.9 C", JobWith(kSite, kLink) + SampleRun("Cold", "270.0 1.0 7 1000.0 5.0 0.0 -272.9")},
      // Particulate is reported per cubic metre and uses no temperature.
      {"particulate at -300 C", JobWith(kSite, kLink, "", "30.0 0.0 1.8", "4TSP") +
                                    SampleRun("Dust", "270.0 1.0 7 1000.0 5.0 0.0 -300.0")},
      {"positions at 10,000 km", JobWith(kSite, "1 1e7 -1e7 1e7 -9999000 0.0 10.0 0.0 0.0 0", "",
                                         "9999970 -9999500 1e7") + SampleRun("Corner")},
      {"10,000 km in feet", JobWith("100.0 28.0 0.0 0.0 1 1 0.3048 0 0 0.0", kLink, "", "32808000 0.0 1.8") +
                                SampleRun("Feet")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto o = RunDeck(c.deck);
    EXPECT_EQ(o.status, 0);
    // Empty means no warning either, not just no refusal.
    EXPECT_EQ(o.err, "");
    // The exit status alone would not show that the run got as far as its results table.
    EXPECT_NE(o.out.find("RECEPTOR LOCATIONS AND MODEL RESULTS"), std::string::npos);
  }
}

// The limit on runs is met only when the 25th header is read, after the earlier runs have been
// computed and reported. Unlike the refusals above, this one therefore follows good output, and
// the test looks at the end of the report instead of the whole.
TEST(InputErrors, TwentyFifthRunIsRefusedAfterTheReportsOfTheFirst24) {
  std::string deck = SampleJob();
  for (int r = 1; r <= 25; ++r) deck += SampleRun("Hour " + std::to_string(r));
  const auto o = RunDeck(deck);
  // Run headers at lines 8, 12, ..., the 25th at 8 + 24 * 4.
  EXPECT_TRUE(testing::EndsWith(
      o.out, "\r\nINPUT ERROR IN LINE 104 (RUN HEADER): MORE THAN 24 RUNS IN THE DECK.\r\nStop - Program terminated.\r\n"));
  // The heading stands once in each run's report, so 24 shows that none was lost and that the
  // refused run printed none.
  EXPECT_EQ(testing::Count(o.out, "I.  SITE VARIABLES"), 24);
  // The refusal decides the status, even with 24 finished reports before it.
  EXPECT_EQ(o.status, 1);
}

}  // namespace
}  // namespace kestrel
