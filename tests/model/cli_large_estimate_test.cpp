// A large job states, before it computes, the sizes of the files it will
// write and its time, in one line on standard error; on a terminal it then
// shows its progress. A classic job says nothing of this.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "bench/deck_generator.h"
#include "model/cli/large_job_estimate.h"
#include "model/cli/large_progress.h"
#include "tests/model/cli_test_support.h"

namespace kestrel::testing {
namespace {

using cli::DurationText;
using cli::LargeProgress;
using cli::SizeText;

// Sizes go up in steps of 1000, not 1024, and stay whole below that, so 999 is still "999 B".
// Above it two significant digits remain: 987654 becomes "990 kB" and 12345 becomes "12 kB".
TEST(LargeEstimateText, SizesAndDurationsInTwoDigits) {
  const std::pair<double, const char*> sizes[] = {
      {0, "0 B"}, {999, "999 B"}, {1000, "1.0 kB"}, {12345, "12 kB"}, {987654, "990 kB"},
      {1.449e12, "1.4 TB"}, {7.2e11, "720 GB"}, {2e18, "2.0 EB"},
  };
  for (const auto& [bytes, text] : sizes) EXPECT_EQ(SizeText(bytes), text) << bytes;
  // The unit changes are not all at one of the larger unit: 129600 s is a day and a half but still
  // reads "36 h", while 259200 s reads "3.0 days". Below one second no figure is given.
  const std::pair<double, const char*> times[] = {
      {0.3, "under a second"}, {4, "4.0 s"}, {40, "40 s"}, {61, "1.0 min"}, {720, "12 min"},
      {3600, "1.0 h"}, {12600, "3.5 h"}, {129600, "36 h"}, {259200, "3.0 days"}, {10 * 86400, "10 days"},
  };
  for (const auto& [seconds, text] : times) EXPECT_EQ(DurationText(seconds), text) << seconds;
}

TEST(LargeProgressBar, ShareDoneRunsAndTime) {
  // 31 % done after 60 s leaves 60 / 0.31 * 0.69 = 133.5 s, 2:14.
  EXPECT_EQ(LargeProgress::Bar(31, 100, 0.31, 60),
            "[#########.....................] 31%, run 31 of 100, 1:00 elapsed, 2:14 left");
  // At share 0 there is no rate to project from (the formula above would divide by zero), so the
  // time left is omitted.
  EXPECT_EQ(LargeProgress::Bar(0, 8784, 0, 0), "[..............................] 0%, run 0 of 8784, 0:00 elapsed");
  // A finished job has no time left to state either. From an hour on, elapsed time gains an hours
  // field: 3725 s = 3600 + 2 * 60 + 5 is 1:02:05.
  EXPECT_EQ(LargeProgress::Bar(8784, 8784, 1, 3725), "[##############################] 100%, run 8784 of 8784, 1:02:05 elapsed");
}

TEST(LargeProgressBar, WarningsStandAboveTheLineAndTheLastStateEndsIt) {
  std::ostringstream err;
  // The list holds the share of the work done after 0, 1, 2 and 3 runs, so four entries describe
  // three runs and the last one must give 100%.
  LargeProgress progress(err, {0, 0.25, 0.5, 1});
  progress.RunRead(1);
  progress.Warning("WARNING IN RUN 2 (Calm): U= 0.3 M/S IS BELOW 0.5 M/S");
  progress.RunRead(3);
  progress.Close();
  const std::string text = err.str();
  // The carriage return takes the cursor back to the start of the progress line, so the warning is
  // written over the bar.
  EXPECT_NE(text.find("\rKestrel: WARNING IN RUN 2 (Calm): U= 0.3 M/S IS BELOW 0.5 M/S"), std::string::npos);
  const std::string last = "\rKestrel: [##############################] 100%, run 3 of 3, 0:00 elapsed\n";
  // The sizes are unsigned: with a text shorter than the expected ending, the subtraction below
  // would wrap and substr would throw.
  ASSERT_GE(text.size(), last.size());
  EXPECT_EQ(text.substr(text.size() - last.size()), last);
  // One newline ends the warning and one ends the final state; progress redrawn in between must
  // add none.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

class LargeEstimateTest : public ScratchFolderTest {
 protected:
  // The sizes the estimate line gives, in bytes, by their names.
  static double Stated(const std::string& line, const std::string& what) {
    std::smatch m;
    // With "report about 12 kB", the groups are "12" and "kB" and the result is 12000. When
    // nothing matches, -1 makes the callers' ratios negative, so their checks fail.
    if (!std::regex_search(line, m, std::regex(what + " about ([0-9.]+) (B|kB|MB|GB)"))) return -1;
    const double scale = m[2] == "B" ? 1 : m[2] == "kB" ? 1e3 : m[2] == "MB" ? 1e6 : 1e9;
    return std::stod(m[1]) * scale;
  }
};

TEST_F(LargeEstimateTest, OneLineBeforeComputingWithSizesNearTheFilesWritten) {
  struct Case {
    const char* what;
    bench::CorridorShape shape;
    const char* results;
  };
  // The first three numbers of a shape are receptors, links and runs, the order in which the
  // estimate line names them.
  const Case cases[] = {
      {"standard runs", {300, 60, 12, 1, 5}, "r.csv"},
      {"worst-case runs", {120, 40, 3, 3, 6}, "r.json"},
      {"a run group", {200, 30, 24, 2, 7}, "r.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(dir_ / "deck.dat", bench::CorridorDeck(c.shape));
    const Outcome o = Run(std::string("--large deck.dat -o r.out --results ") + c.results);
    // Stops the whole test, since the file sizes read below mean nothing after a failed run.
    ASSERT_EQ(o.status, 0) << o.err;
    // Standard error is a file here: the one line, no progress.
    EXPECT_TRUE(std::regex_match(o.err, std::regex("Kestrel: large job of " + std::to_string(c.shape.receptors) +
                                                   " receptors, " + std::to_string(c.shape.links) + " links and " +
                                                   std::to_string(c.shape.runs) +
                                                   " runs: report about [^,]+, results about [^,]+, time [^\n]+ "
                                                   "on [0-9]+ threads?\n")))
        << o.err;
    // The report's records have fixed widths; a results file's shares vary.
    const double report = static_cast<double>(fs::file_size(dir_ / "r.out"));
    const double results = static_cast<double>(fs::file_size(dir_ / c.results));
    // Rounding to two digits alone can shift the stated size by almost 5 % (1.05 against 1.0), so
    // the tolerance has to cover that and the estimate's own error.
    EXPECT_NEAR(Stated(o.err, "report") / report, 1, 0.15) << report;
    EXPECT_GT(Stated(o.err, "results") / results, 0.5) << results;
    EXPECT_LT(Stated(o.err, "results") / results, 2) << results;
  }
}

TEST_F(LargeEstimateTest, AShardStatesItsResultsOnlyAndAClassicJobNothing) {
  WriteBytes(dir_ / "deck.dat", bench::CorridorDeck({40, 10, 6, 1, 8}));
  const Outcome shard = Run("--large --runs 2-3 --receptors 11-30 deck.dat -o - --results s.json");
  ASSERT_EQ(shard.status, 0) << shard.err;
  // The counts are those of the whole deck, not of the 2 runs and 20 receptors selected. "results"
  // must follow the colon directly, so a report size would fail the match.
  EXPECT_TRUE(std::regex_match(shard.err, std::regex("Kestrel: large job of 40 receptors, 10 links and 6 runs: "
                                                     "results about [^,]+, time [^\n]+\n")))
      << shard.err;

  const fs::path sample = fs::path(EXAMPLES_DIR) / "sample.dat";
  // The empty string stands for a call without arguments, where the deck arrives on standard input
  // instead.
  for (const std::string& args : {"'" + sample.string() + "' -o r.out --results r.json", std::string()}) {
    const Outcome o = Run(args, args.empty() ? sample : fs::path());
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.err, "") << args;
  }
}

TEST_F(LargeEstimateTest, ARefusedDeckIsRefusedAsEverWithoutAnEstimate) {
  // The deck breaks off in its second line. Status 1 marks a deck refused for its contents, unlike
  // the 2 of a usage error.
  WriteBytes(dir_ / "deck.dat", "Too short\r\n1CO\r\n");
  const Outcome o = Run("--large deck.dat -o r.out");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err.find("large job"), std::string::npos) << o.err;
}

}  // namespace
}  // namespace kestrel::testing
