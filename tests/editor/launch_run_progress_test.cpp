// What the model says on standard error, read as the status bar shows it:
// counts and percentages in any of the forms a progress line takes, lines
// redrawn in place, bytes that arrive cut anywhere, and the other lines kept.
#include <gtest/gtest.h>

#include "editor/launch/run_progress.h"

namespace zph {
namespace {

TEST(RunProgress, ReadsHowFarTheRunHasCome) {
  const struct {
    const char* said;
    double fraction;  // < 0: none
    const char* status;
  } cases[] = {
      {"run 3 of 24\n", 0.125, "Running the model: 3 of 24 (13 %), 0:07 elapsed"},
      {"\r[#######.......] 12/24 runs, 0:03 elapsed, 0:03 left", 0.5, "Running the model: 12 of 24 (50 %), 0:07 elapsed"},
      {"40%\n", 0.4, "Running the model: 40 %, 0:07 elapsed"},
      {"Kestrel: report about 190 MB, results about 54 MB\n", -1, "Running the model, 0:07 elapsed"},
      // A large job's estimate: the time it gives beside the time taken.
      {"Kestrel: large job of 1000 receptors, 1000 links and 12 runs: report about 90 MB, time about 17 s on 15 "
       "threads\n",
       -1, "Running the model, 0:07 elapsed of about 17 s"},
      {"Kestrel: large job of 10 receptors, 2 links and 8784 runs: report about 1.4 TB, time about 3.5 h\n"
       "run 3 of 24\n",
       0.125, "Running the model: 3 of 24 (13 %), 0:07 elapsed of about 3.5 h"},
      {"25 of 24\n", -1, "Running the model, 0:07 elapsed"},  // no count past the whole
      {"", -1, "Running the model, 0:07 elapsed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    RunProgress p;
    p.Feed(c.said);
    if (c.fraction < 0)
      EXPECT_FALSE(p.Fraction().has_value());
    else
      EXPECT_DOUBLE_EQ(p.Fraction().value_or(-1), c.fraction);
    EXPECT_EQ(p.StatusText(7.2), c.status);
  }
}

// Bytes come as the pipe hands them: a line cut in two is read once whole;
// the latest progress wins; other lines are kept, warnings apart.
TEST(RunProgress, PiecesLatestLineAndWarnings) {
  RunProgress p;
  for (const char* piece : {"Kestrel: an estimate", "d 3 s\nwarn", "ing: run 2: wind below 0.5 m/s\n",
                            "\r[##..] 1/4", " runs\r[###.] 3/4 runs"})
    p.Feed(piece);
  EXPECT_DOUBLE_EQ(p.Fraction().value_or(-1), 0.75);
  EXPECT_EQ(p.Counts(), "3 of 4");
  EXPECT_EQ(p.LastWord(), "warning: run 2: wind below 0.5 m/s");
  EXPECT_EQ(p.Warnings(), QStringList{"warning: run 2: wind below 0.5 m/s"});
}

TEST(RunProgress, Clock) {
  EXPECT_EQ(RunProgress::Clock(0), "0:00");
  EXPECT_EQ(RunProgress::Clock(65.4), "1:05");
  EXPECT_EQ(RunProgress::Clock(3665), "1:01:05");
}

}  // namespace
}  // namespace zph
