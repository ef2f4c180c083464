// A large job's report and results files, whose long tables are formatted
// on the computation's threads, are the same bytes on 1 and 8 threads, for
// every run type.
#include "bench/deck_generator.h"
#include "tests/model/cli_test_support.h"

namespace kestrel::testing {
namespace {

class ThreadsFormattingTest : public ScratchFolderTest {};

TEST_F(ThreadsFormattingTest, LongTablesAreTheSameBytesOnEveryThreadCount) {
  // Receptors enough that every long table and results file is made in
  // several blocks: 600 rows, or several blocks of continued link columns.
  const bench::CorridorShape shapes[] = {{600, 32, 2, 1, 21}, {600, 12, 2, 3, 22}, {700, 14, 4, 2, 23}};
  for (const bench::CorridorShape& shape : shapes) {
    WriteBytes(dir_ / "deck.dat", bench::CorridorDeck(shape));
    std::string first[3];
    for (int threads : {1, 8}) {
      const std::string t = " --threads " + std::to_string(threads);
      ASSERT_EQ(Run("--large" + t + " deck.dat -o report.out --results results.json").status, 0);
      ASSERT_EQ(Run("--large" + t + " deck.dat -o - --results results.csv").status, 0);
      const std::string files[3] = {ReadBytes(dir_ / "report.out"), ReadBytes(dir_ / "results.json"),
                                    ReadBytes(dir_ / "results.csv")};
      for (int f = 0; f < 3; ++f) {
        if (threads == 1) first[f] = files[f];
        else EXPECT_TRUE(files[f] == first[f]) << "run type " << shape.runType << ", file " << f;
      }
    }
  }
}

}  // namespace
}  // namespace kestrel::testing
