// Large jobs and threads: every report is the same bytes for 1, 2 and 8
// threads; decks beyond the classic limits are refused as ever without
// --large and run with it; decks beyond the large limits are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/deck_generator.h"
#include "model/driver/kestrel.h"
#include "tests/model/large_job_support.h"

namespace kestrel {
namespace {

using bench::CorridorDeck;
using bench::CorridorShape;
using testing::JobOutput;
using testing::RunJob;

// Compares whole reports across thread counts and across two ways of running a job: RunKestrel on
// plain streams, the classic reference, and RunJob, which also takes the large switch and a thread
// count. Decks are read from the examples folder or generated by CorridorDeck from a shape of
// receptors, links, runs and run type. The limit tests go exactly one past a limit, so they pin
// the limit itself as well as the message.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The search resumes one character after each hit, so overlapping matches would count separately.
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The single-thread job is the yardstick for status, report and messages. The reports are compared
// inside EXPECT_TRUE so that a failure does not print two whole reports.
void ExpectSameForEveryThreadCount(const std::string& deck, bool large, const std::string& what) {
  const JobOutput one = RunJob(deck, large, 1);
  for (int threads : {2, 8}) {
    const JobOutput many = RunJob(deck, large, threads);
    EXPECT_EQ(many.status, one.status) << what << ", " << threads << " threads";
    EXPECT_TRUE(many.out == one.out) << what << ", " << threads << " threads";
    EXPECT_EQ(many.err, one.err) << what << ", " << threads << " threads";
  }
}

TEST(Threads, ExampleDecksGiveTheClassicReportOnEveryThreadCount) {
  int decks = 0;
  for (const auto& entry : std::filesystem::directory_iterator(EXAMPLES_DIR)) {
    if (entry.path().extension() != ".dat") continue;
    ++decks;
    const std::string deck = ReadFile(entry.path());
    std::istringstream in(deck);
    std::ostringstream classic, err;
    RunKestrel(in, classic, err);
    // Six jobs per deck: the large switch must not change a single byte of a deck that already
    // fits the classic limits.
    for (int threads : {1, 2, 8})
      for (bool large : {false, true})
        EXPECT_TRUE(RunJob(deck, large, threads).out == classic.str())
            << entry.path().filename() << ", " << threads << " threads" << (large ? ", large" : "");
  }
  // Without a minimum, an empty or misplaced examples folder would pass with nothing compared.
  EXPECT_GE(decks, 10);
}

TEST(Threads, GeneratedDecksOfEveryRunTypeAreTheSameOnEveryThreadCount) {
  struct Case {
    CorridorShape shape;
    bool large;
  } cases[] = {
      {{20, 20, 6, 1, 1}, false},  {{20, 20, 6, 2, 2}, false},  {{20, 20, 3, 3, 3}, false},
      {{20, 20, 4, 4, 4}, false},  {{7, 3, 2, 3, 5}, false},    {{120, 45, 3, 1, 6}, true},
      {{150, 30, 30, 2, 7}, true}, {{60, 35, 2, 3, 8}, true},   {{40, 12, 30, 4, 9}, true},
      {{3, 2, 2, 3, 10}, true},  // fewer receptors than threads
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.shape.receptors) + "x" + std::to_string(c.shape.links) + "x" +
                             std::to_string(c.shape.runs) + " type " + std::to_string(c.shape.runType);
    const std::string deck = CorridorDeck(c.shape);
    const JobOutput one = RunJob(deck, c.large, 1);
    // A deck refused on every thread count would also compare equal, so the job must first
    // succeed. A failure shows the last 300 characters; the size test keeps the unsigned
    // subtraction from wrapping round on a shorter report.
    ASSERT_EQ(one.status, 0) << what << one.out.substr(one.out.size() > 300 ? one.out.size() - 300 : 0);
    ExpectSameForEveryThreadCount(deck, c.large, what);
  }
}

TEST(LargeJobs, DecksBeyondTheClassicLimitsAreRefusedAsEverAndRunWhenLarge) {
  struct Case {
    CorridorShape shape;
    std::string classicError;
  } cases[] = {
      {{21, 2, 1, 1}, "INPUT ERROR IN LINE 3 (SITE LINE): NRECP= 21 MUST BE 1 TO 20."},
      {{2, 21, 1, 3}, "INPUT ERROR IN LINE 3 (SITE LINE): NLINK= 21 MUST BE 1 TO 20."},
      // Run headers at lines 6, 10, ...: the 25th at 6 + 24 * 4.
      {{1, 1, 25, 1}, "INPUT ERROR IN LINE 102 (RUN HEADER): MORE THAN 24 RUNS IN THE DECK."},
  };
  for (const Case& c : cases) {
    const std::string deck = CorridorDeck(c.shape);
    std::istringstream in(deck);
    std::ostringstream out, err;
    EXPECT_EQ(RunKestrel(in, out, err), 1);
    EXPECT_EQ(err.str(), "Kestrel: " + c.classicError + "\n");
    // The same refusal must come through RunJob with the switch off, whatever the thread count
    // asked for.
    const JobOutput classic = RunJob(deck, false, 4);
    EXPECT_EQ(classic.err, err.str());
    EXPECT_TRUE(classic.out == out.str());

    const JobOutput large = RunJob(deck, true, 4);
    EXPECT_EQ(large.status, 0) << c.classicError;
    EXPECT_EQ(large.err, "");
    // The runs here are not grouped, so each prints its own location table; the 25-run deck must
    // show 25, which proves that none was cut off at the classic limit.
    EXPECT_EQ(Count(large.out, "RECEPTOR LOCATIONS"), c.shape.runs) << c.classicError;
  }
}

TEST(LargeJobs, RunGroupOfMoreThan24RunsAveragesEveryRun) {
  // Thirty runs of one receptor and one link: the group table lists all.
  const std::string deck = CorridorDeck({1, 1, 30, 2, 3});
  const JobOutput o = RunJob(deck, true, 2);
  ASSERT_EQ(o.status, 0);
  // A single heading shows that the thirty runs were averaged as one group, not split at 24.
  EXPECT_EQ(Count(o.out, "AVERAGE CONCENTRATIONS"), 1);
  // Looks for the last run, the first one past the classic limit and the very first; the numbers
  // are padded to two places, hence the blank before 1.
  for (const char* row : {"30. HOUR 30 ", "25. HOUR 25 ", " 1. HOUR 1  "}) EXPECT_NE(o.out.find(row), std::string::npos) << row;
  EXPECT_EQ(Count(o.out, " VPH *"), 30);

  std::istringstream in(deck);
  std::ostringstream out, err;
  EXPECT_EQ(RunKestrel(in, out, err), 1);
  EXPECT_EQ(err.str(), "Kestrel: INPUT ERROR IN LINE 102 (RUN HEADER): MORE THAN 24 RUNS IN THE DECK.\n");
}

TEST(LargeJobs, DecksBeyondTheLargeLimitsAreRefused) {
  struct Case {
    CorridorShape shape;
    std::string error;
  } cases[] = {
      {{10001, 1, 1, 1}, "INPUT ERROR IN LINE 3 (SITE LINE): NRECP= 10001 MUST BE 1 TO 10000."},
      {{1, 2001, 1, 1}, "INPUT ERROR IN LINE 3 (SITE LINE): NLINK= 2001 MUST BE 1 TO 2000."},
      // One group of 8785 runs: headers at 6, 10, ...; the 8785th at 6 + 8784 * 4.
      {{1, 1, 8785, 2}, "INPUT ERROR IN LINE 35142 (RUN HEADER): MORE THAN 8784 RUNS IN THE DECK."},
  };
  for (const Case& c : cases) {
    const JobOutput o = RunJob(CorridorDeck(c.shape), true, 2);
    EXPECT_EQ(o.status, 1);
    // Standard error carries the program's name and a bare line feed, while the report repeats the
    // message without the name and ends its lines with CR LF.
    EXPECT_EQ(o.err, "Kestrel: " + c.error + "\n");
    // Nothing is printed before the refusal: no report has been completed.
    EXPECT_EQ(o.out, c.error + "\r\nStop - Program terminated.\r\n");
  }
}

}  // namespace
}  // namespace kestrel
