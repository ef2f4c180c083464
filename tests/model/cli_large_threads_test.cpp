// --large and --threads on the command line: the usage errors, a deck over
// the classic limits refused without --large and run with it, and the same
// report and results files for every thread count.
#include <sys/wait.h>

#include "bench/deck_generator.h"
#include "tests/model/cli_test_support.h"

namespace kestrel::testing {
namespace {

// Adds nothing to the base; its name keeps these tests in a suite of their own, and the suite name
// becomes part of each scratch folder's name.
class CliLargeThreadsTest : public ScratchFolderTest {};

TEST_F(CliLargeThreadsTest, UsageErrors) {
  WriteBytes(dir_ / "sample.dat", ReadBytes(fs::path(EXAMPLES_DIR) / "sample.dat"));
  const std::string range = "Kestrel: --threads needs a whole number of threads from 1 to 1024, not ";
  // 0 and 1025 lie just outside the range on either side. '2x' shows that the whole value must be
  // a number, not just its beginning.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"--threads 0 sample.dat", range + "'0'\n"},
      {"--threads 1025 sample.dat", range + "'1025'\n"},
      {"--threads=four sample.dat", range + "'four'\n"},
      {"--threads 2x sample.dat", range + "'2x'\n"},
      {"sample.dat --threads", "Kestrel: option '--threads' needs a value (see Kestrel --help)\n"},
      {"--large=yes sample.dat", "Kestrel: option '--large' takes no value\n"},
  };
  for (const auto& [args, message] : cases) {
    const Outcome o = Run(args);
    EXPECT_EQ(o.status, 2) << args;
    EXPECT_EQ(o.err, message) << args;
  }
}

TEST_F(CliLargeThreadsTest, LargeDeckRunsWithLargeAndGivesTheSameFilesOnEveryThreadCount) {
  // 45 receptors exceed the classic limit of 20, so the same deck serves for the refusal and for
  // the runs with --large.
  WriteBytes(dir_ / "corridor.dat", bench::CorridorDeck({45, 24, 3, 3, 21}));
  const Outcome classic = Run("corridor.dat -o classic.out");
  EXPECT_EQ(classic.status, 1);
  EXPECT_EQ(classic.err, "Kestrel: INPUT ERROR IN LINE 3 (SITE LINE): NRECP= 45 MUST BE 1 TO 20.\n");

  for (const char* threads : {"1", "2", "8"}) {
    const std::string n = threads;
    const Outcome o =
        Run("corridor.dat --large --threads " + n + " -o t" + n + ".out --results t" + n + ".json");
    ASSERT_EQ(o.status, 0) << o.err;
    // --results names one file per run, so the CSV needs a second run; its report goes to standard
    // output and is dropped.
    Run("corridor.dat --large --threads " + n + " -o - --results t" + n + ".csv");
  }
  const std::string report = ReadBytes(dir_ / "t1.out");
  EXPECT_NE(report.find("MODEL RESULTS (WORST CASE WIND ANGLE )"), std::string::npos);
  for (const char* n : {"2", "8"}) {
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing two whole files; the thread
    // count is enough to find it.
    EXPECT_TRUE(ReadBytes(dir_ / ("t" + std::string(n) + ".out")) == report) << n;
    EXPECT_TRUE(ReadBytes(dir_ / ("t" + std::string(n) + ".json")) == ReadBytes(dir_ / "t1.json")) << n;
    EXPECT_TRUE(ReadBytes(dir_ / ("t" + std::string(n) + ".csv")) == ReadBytes(dir_ / "t1.csv")) << n;
  }
  // ReadBytes returns an empty string for a file that does not exist, so missing CSV files would
  // compare equal above. This bound rules that out, as the status of the CSV runs is not looked
  // at.
  EXPECT_GT(ReadBytes(dir_ / "t1.csv").size(), 1000u);
}

TEST_F(CliLargeThreadsTest, ExampleDecksGiveTheSameReportAndResultsOnEveryThreadCount) {
  // These decks run without --large, so --threads is also covered for classic jobs.
  for (const fs::path& deck : ExampleDeckPaths()) {
    const std::string name = deck.stem().string();
    WriteBytes(dir_ / (name + ".dat"), ReadBytes(deck));
    for (const char* n : {"1", "2", "8"}) {
      // For sample.dat on 2 threads the stem is sample_2, giving sample_2.out, sample_2.json and
      // sample_2.csv, so no run overwrites another's files.
      const std::string stem = name + "_" + n;
      const Outcome o = Run(name + ".dat --threads " + n + " -o " + stem + ".out --results " + stem + ".json");
      EXPECT_EQ(o.status, 0) << stem << ": " << o.err;
      Run(name + ".dat --threads " + n + " -o - --results " + stem + ".csv");
    }
    for (const char* ext : {".out", ".json", ".csv"}) {
      const std::string one = ReadBytes(dir_ / (name + "_1" + ext));
      // The single-thread file is the reference for the other two; were it missing or empty, equal
      // but empty files would pass.
      EXPECT_FALSE(one.empty()) << name << ext;
      for (const char* n : {"_2", "_8"}) EXPECT_TRUE(ReadBytes(dir_ / (name + n + ext)) == one) << name << n << ext;
    }
  }
}

}  // namespace
}  // namespace kestrel::testing
