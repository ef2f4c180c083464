// Whole decks through RunKestrel: the run loop, run groups, reuse of run
// values, the wind-speed drops and the end of the report.
#include <gtest/gtest.h>

#include <string>

#include "tests/model/fixtures/decks.h"

namespace kestrel {
namespace {

using testing::Count;
using testing::Deck;
using testing::EndsWith;
using testing::Header;
using testing::kNewPage;
using testing::RunDeck;
using testing::SampleJob;
using testing::SampleRun;

// Meteorology of the sample job with the given ambient value, class and speed.
std::string Met(std::string_view amb, std::string_view clas = "7", std::string_view u = "1.0") {
  // The order is bearing, wind speed, stability class, two fixed values, ambient value and one
  // more fixed value. The defaults, class 7 at 1 m/s, are a pair the model accepts; class 1 at 5
  // m/s is one it drops.
  return "270.0 " + std::string(u) + " " + std::string(clas) + " 1000.0 5.0 " + std::string(amb) + " 10.0";
}

// A run without traffic: its receptor total is its ambient value.
std::string QuietRun(std::string_view digits, std::string_view name, std::string_view met) {
  // The first digit selects the kind of run: 1 standard, 2 multi-run, 3 worst case, 4 hybrid, 9
  // the run that closes a group. The digits 1101 after it announce new traffic, emission and
  // weather records; 0000 announces none.
  return Deck({Header(digits, name), "0.0", "10.0", met});
}

// The records (control characters stripped) of a report, one per line.
std::string Records(const std::string& out) {
  std::string text;
  // Line feeds stay, since callers use them to find the end of a row. The other control characters
  // would get in the way of patterns that reach up to the line end.
  for (char c : out)
    if (c != '\r' && c != '\f' && c != '\b') text += c;
  return text;
}

TEST(DriverRuns, NormalEndWritesTheFinalNewPage) {
  const auto o = RunDeck(testing::ReadFile(EXAMPLES_DIR "/sample.dat"));
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  EXPECT_TRUE(EndsWith(o.out, "\r\n\r\n\r\n\f\b \r")) << "two empty records, then the new page";
  EXPECT_EQ(o.out.substr(0, 2), "\r\n") << "six empty records open the first page";
  EXPECT_EQ(Count(o.out, "RUN: Hour 1"), 1);
}

TEST(DriverRuns, SecondReportContinuesThePageNumbers) {
  const auto o = RunDeck(SampleJob() + SampleRun("Hour 1") + SampleRun("Hour 2"));
  EXPECT_EQ(o.status, 0);
  const auto page1 = o.out.find("PAGE   1");
  const auto page2 = o.out.find("PAGE   2");
  // A failed find gives npos, the largest value of its type, so a missing second page would
  // satisfy the order checks below. These assertions rule that out first.
  ASSERT_NE(page1, std::string::npos);
  ASSERT_NE(page2, std::string::npos);
  EXPECT_LT(page1, page2);
  EXPECT_LT(o.out.find("RUN: Hour 1"), page2);
  EXPECT_GT(o.out.find("RUN: Hour 2"), page2);
  // The second report opens with a new-page record.
  EXPECT_EQ(Count(o.out, kNewPage), 2);
}

TEST(DriverRuns, GroupOfEightPrintsOneReportOfTheAverage) {
  std::string deck = SampleJob();
  for (int r = 1; r <= 7; ++r)
    deck += QuietRun("21101", "Hour " + std::to_string(r), Met(std::to_string(r) + ".0"));
  // The leading 9 ends the group, which keeps the type of the run before it. The average is
  // printed at this point, so the site variables appear once for eight runs.
  deck += QuietRun("91101", "Hour 8", Met("8.0"));
  const auto o = RunDeck(deck);
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(Count(o.out, "I.  SITE VARIABLES"), 1);
  EXPECT_NE(o.out.find("RUN: (MULTI-RUN) "), std::string::npos);
  // (1 + 2 + ... + 8) / 8 ppm.
  EXPECT_NE(o.out.find("   *   4.5"), std::string::npos);
  // The group tables name all eight runs, in order.
  EXPECT_LT(o.out.find(" 1. Hour 1"), o.out.find(" 8. Hour 8"));
}

TEST(DriverRuns, GroupTablesHoldWholeVehiclesAndTheSnappedBearing) {
  // A canyon link running east: a wind from 90.5 degrees is snapped to 90.
  const std::string job = Deck({"Canyon group", "1CO", "100.0 28.0 0.0 0.0 1 1 1.0 0 0 0.0", "30.0 0.0 1.8",
                                "1 -50.0 0.0 50.0 0.0 0.0 10.0 20.0 20.0 0"});
  const std::string met = "90.5 1.0 4 1000.0 5.0 0.0 10.0";
  // 1499.9 tells the two conversions apart: cutting off the fraction gives 1499, rounding would
  // give 1500. In the same way a bearing left at 90.5 could print as 91.
  const auto o = RunDeck(job + Deck({Header("21101", "Hour 1"), "1499.9", "10.0", met}) +
                         Deck({Header("91101", "Hour 2"), "1499.9", "10.0", met}));
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("  1499"), std::string::npos);
  EXPECT_EQ(o.out.find("1500"), std::string::npos);
  EXPECT_EQ(Count(o.out, "*  1.0     90."), 2);
  EXPECT_EQ(o.out.find("91."), std::string::npos);
}

TEST(DriverRuns, MultiRunGroupWithADroppedRunIsStillReadButNotReported) {
  std::string deck = SampleJob();
  for (int r = 1; r <= 7; ++r) {
    const bool windy = r == 4 || r == 6;
    // Class 1 does not allow 4 m/s or more even without traffic, so 5 m/s makes runs 4 and 6 drop
    // out of the group.
    deck += QuietRun("21101", "Hour " + std::to_string(r), windy ? Met("1.0", "1", "5.0") : Met("1.0"));
  }
  // Run 8 closes the spoiled group without a report. Hour 9 is a standard run behind it and gives
  // the one report expected below, which shows that the reader kept its place in the deck.
  deck += QuietRun("91101", "Hour 8", Met("1.0")) + SampleRun("Hour 9");
  const auto o = RunDeck(deck);
  EXPECT_EQ(o.status, 0);
  // Run 6 after the spoiling run 4 is still computed: it reports its own drop.
  EXPECT_EQ(Count(o.out, "WIND SPEED OF"), 2);
  // Run names are padded to twelve characters, hence the six blanks before the full stop.
  EXPECT_NE(o.out.find("IN RUN Hour 6      ."), std::string::npos);
  EXPECT_EQ(o.out.find("MULTI-RUN"), std::string::npos);
  EXPECT_EQ(Count(o.out, "I.  SITE VARIABLES"), 1);
  EXPECT_NE(o.out.find("RUN: Hour 9"), std::string::npos);
}

TEST(DriverRuns, HybridGroupIsDroppedAtOnceAndTheNextRunsStartANewGroup) {
  // Unlike a multi-run group, which is read on to its closing run, a hybrid group ends with the
  // dropped run. Run 3 takes runs 1 and 2 with it, and run 4 opens a fresh group.
  const auto o = RunDeck(SampleJob() + QuietRun("41101", "Hour 1", Met("1.0")) +
                         QuietRun("41101", "Hour 2", Met("1.0")) +
                         QuietRun("41101", "Hour 3", Met("1.0", "1", "5.0")) +
                         QuietRun("41101", "Hour 4", Met("2.0")) + QuietRun("91101", "Hour 5", Met("4.0")));
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(Count(o.out, "WIND SPEED OF"), 1);
  EXPECT_NE(o.out.find("RUN: (MULTI-RUN/WORST CASE HYBRID)"), std::string::npos);
  // The new group holds runs 4 and 5 only, averaging (2 + 4) / 2.
  EXPECT_NE(o.out.find(" 1. Hour 4"), std::string::npos);
  EXPECT_NE(o.out.find(" 2. Hour 5"), std::string::npos);
  EXPECT_EQ(o.out.find(" 3. Hour"), std::string::npos);
  EXPECT_EQ(o.out.find("Hour 1"), std::string::npos);
  // Had runs 1 and 2 stayed in, the average would be (1 + 1 + 2 + 4) / 4 = 2.0.
  EXPECT_NE(o.out.find("   *   3.0"), std::string::npos);
}

TEST(DriverRuns, ClosingRunDroppedForWindSpeedDropsItsGroupAtOnce) {
  // Run 2 is both the closing run and the dropped one, so it must still end its group. If the
  // spoiled group stayed open, runs 3 and 4 would be taken as part of it and no report would
  // appear.
  const auto o = RunDeck(SampleJob() + QuietRun("21101", "Hour 1", Met("1.0")) +
                         QuietRun("91101", "Hour 2", Met("1.0", "1", "5.0")) +
                         QuietRun("21101", "Hour 3", Met("2.0")) + QuietRun("91101", "Hour 4", Met("4.0")));
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(Count(o.out, "WIND SPEED OF"), 1);
  EXPECT_NE(o.out.find("IN RUN Hour 2      ."), std::string::npos);
  // One report, of the new group: runs 3 and 4, averaging (2 + 4) / 2.
  EXPECT_EQ(Count(o.out, "I.  SITE VARIABLES"), 1);
  EXPECT_NE(o.out.find("RUN: (MULTI-RUN) "), std::string::npos);
  EXPECT_NE(o.out.find(" 1. Hour 3"), std::string::npos);
  EXPECT_NE(o.out.find(" 2. Hour 4"), std::string::npos);
  EXPECT_EQ(o.out.find("Hour 1"), std::string::npos);
  EXPECT_NE(o.out.find("   *   3.0"), std::string::npos);
}

TEST(DriverRuns, StandardRunInsideAGroupDropsTheGroupSoFar) {
  // The standard run 2 discards the open group, so run 1 never gets a report. Run 3 carries the
  // closing digit but has no group left to close, and is reported by itself like run 2.
  const auto o = RunDeck(SampleJob() + QuietRun("21101", "Hour 1", Met("1.0")) + SampleRun("Hour 2") +
                         SampleRun("Hour 3", Met("0.0"), "91101"));
  EXPECT_EQ(o.status, 0);
  // The closing run takes the type of the run before it: standard.
  EXPECT_EQ(Count(o.out, "I.  SITE VARIABLES"), 2);
  EXPECT_EQ(o.out.find("MULTI-RUN"), std::string::npos);
  EXPECT_NE(o.out.find("RUN: Hour 3"), std::string::npos);
}

TEST(DriverRuns, RunHeadersWithoutNewValuesReuseTheLatest) {
  // The first added header has the digits 0000 and so no value records behind it. The empty line
  // after it is read as a header too, with blanks for digits and name.
  const auto o = RunDeck(SampleJob() + SampleRun("Hour 1") + Deck({Header("10000", "Again"), ""}));
  EXPECT_EQ(o.status, 0);
  const std::string text = Records(o.out);
  const auto second = text.find("RUN: Again");
  const auto third = text.find("RUN:             \n");  // the empty line: a standard run, no name
  ASSERT_NE(second, std::string::npos);
  ASSERT_NE(third, std::string::npos);
  // Each report shows the same site values and the same result row.
  for (const char* row : {"BRG= 270.0 DEGREES", "U=   1.0 M/S", "1. Recpt 1  *"}) {
    SCOPED_TRACE(row);
    // Exactly three matches, one for each report, also make sure that the three searches below
    // find something.
    ASSERT_EQ(Count(text, row), 3);
    const auto a = text.find(row);
    const auto b = text.find(row, second);
    const auto c = text.find(row, third);
    const auto end = text.find('\n', a);
    // A search that starts at a report's RUN line lands in that report, because its values follow
    // that line. The comparison runs from the pattern to the end of the first report's line.
    EXPECT_EQ(text.substr(a, end - a), text.substr(b, end - a));
    EXPECT_EQ(text.substr(a, end - a), text.substr(c, end - a));
  }
}

TEST(DriverRuns, FreeFormRecordsSplitOverLinesReadTheSame) {
  const auto whole = RunDeck(SampleJob() + SampleRun("Hour 1"));
  // The weather record needs seven values. The reader takes commas as separators, goes on over
  // line ends and the empty line until it has them, and then ignores the rest of the last line,
  // here "99 extra".
  const auto split = RunDeck(SampleJob() + Deck({Header("11101", "Hour 1"), "1000.0", "10.0", "270.0, 1.0",
                                                 "", "7 1000.0,5.0", "0.0 10.0 99 extra"}));
  EXPECT_EQ(split.status, 0);
  EXPECT_EQ(split.out, whole.out);
}

// The canyon/bluff page comes only with the report of run number 1; a
// dropped run leaves its number to the next run.
TEST(DriverRuns, DroppedRunDoesNotAdvanceTheRunNumber) {
  const std::string job = Deck({"Canyon", "1CO", "100.0 28.0 0.0 0.0 2 1 1.0 0 0 0.0", "0.0 5.0 1.8",
                                "0.0 40.0 1.8", "1 -50.0 0.0 50.0 0.0 0.0 10.0 20.0 20.0 0"});
  const std::string calm = "90.0 1.0 4 1000.0 5.0 0.0 10.0";
  const std::string windy = "90.0 5.0 1 1000.0 5.0 0.0 10.0";
  // If the dropped run used up number 1, the calm run would be number 2 and the canyon page would
  // be missing, giving a count of 0.
  const auto dropped = RunDeck(job + SampleRun("Windy", windy) + SampleRun("Calm", calm));
  EXPECT_EQ(dropped.status, 0);
  EXPECT_EQ(Count(dropped.out, "CANYON/BLUFF  RECEPTOR-LINK INFORMATION"), 1);
  // With two reported runs the page still comes once, ahead of the first report, so the count
  // above does not simply follow the number of runs.
  const auto second = RunDeck(job + SampleRun("First", calm) + SampleRun("Second", calm));
  EXPECT_EQ(Count(second.out, "CANYON/BLUFF  RECEPTOR-LINK INFORMATION"), 1);
  EXPECT_LT(second.out.find("CANYON/BLUFF"), second.out.find("RUN: First"));
}

TEST(DriverRuns, BearingAfterAWorstCaseRunIsTheOneRead) {
  // A worst-case run may settle on a bearing other than the 270 it was given. The next header
  // brings no new values and must fall back on the bearing read, not on the one found.
  const auto o = RunDeck(SampleJob() + SampleRun("Worst", Met("0.0"), "31101") + Deck({Header("10000", "Next")}));
  EXPECT_EQ(o.status, 0);
  const auto next = o.out.find("RUN: Next");
  ASSERT_NE(next, std::string::npos);
  // The search starts at the second report, as a match in the worst-case report would prove
  // nothing.
  EXPECT_NE(o.out.find("BRG= 270.0 DEGREES", next), std::string::npos);
}

TEST(DriverRuns, DeckEndingInsideAGroupReportsNothingForIt) {
  // No run with a leading 9 follows, so runs 2 and 3 are never averaged. The end of the deck still
  // counts as a normal end with status 0.
  const auto o = RunDeck(SampleJob() + SampleRun("Hour 1") + QuietRun("21101", "Hour 2", Met("1.0")) +
                         QuietRun("21101", "Hour 3", Met("1.0")));
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(Count(o.out, "I.  SITE VARIABLES"), 1);
  EXPECT_TRUE(EndsWith(o.out, kNewPage));
}

TEST(DriverRuns, ReceptorNamesShownOnlyForFlagOne) {
  // The name flag is the 2 before the altitude. The name record must still be taken from the deck,
  // or the receptor's coordinates would be read from the wrong line; the report shows a numbered
  // default name instead.
  const std::string job = Deck({"Names", "1CO", "100.0 28.0 0.0 0.0 1 1 1.0 0 2 0.0", "Corner  ",
                                "30.0 0.0 1.8", "1 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0"});
  const auto o = RunDeck(job + SampleRun("Hour 1"));
  EXPECT_EQ(o.status, 0);
  EXPECT_NE(o.out.find("1. RECPT  1"), std::string::npos);
  EXPECT_EQ(o.out.find("Corner"), std::string::npos);
}

TEST(DriverRuns, HalfMetreUnitIsReportedInMetres) {
  const std::string job = Deck({"Half", "1CO", "100.0 28.0 0.0 0.0 1 1 0.5 0 0 200.0", "60.0 0.0 3.6",
                                "1 0.0 -100.0 0.0 100.0 0.0 20.0 0.0 0.0 0"});
  const auto o = RunDeck(job + SampleRun("Hour 1"));
  EXPECT_EQ(o.status, 0);
  // 200 units of half a metre are 100 m, and the link ends at -100 and 100 become -50 and 50 in
  // the table.
  EXPECT_NE(o.out.find("ALT=   100. (M) "), std::string::npos);
  EXPECT_NE(o.out.find("*     0   -50     0    50 *"), std::string::npos);
  EXPECT_EQ(o.out.find("(FT)"), std::string::npos);
}

}  // namespace
}  // namespace kestrel
