// A large year computes each hour in blocks of receptors on several threads
// at once: its statistics and hourly table are the same bytes as those of
// one block on one thread.
#include "bench/deck_generator.h"
#include "model/met/met_file.h"
#include "model/results/hourly_csv.h"
#include "model/results/formats.h"
#include "model/results/statistics_head.h"
#include "model/results/year_file.h"
#include "model/statistics/air_quality_limit.h"
#include "model/year/year_run.h"
#include "tests/model/year_test_support.h"

namespace kestrel::testing {
namespace {

class YearBlocksTest : public ScratchFolderTest {
 protected:
  // The statistics and hourly files of the year in blocks of at most
  // `pairs` receptor-link pairs on `threads` threads.
  std::string Year(const year::YearDeck& deck, const std::vector<year::YearHour>& hours, long long pairs, int threads) {
    const std::string name = std::to_string(pairs) + "_" + std::to_string(threads);
    std::string error;
    const results::YearInputs inputs{deck.job, 0, deck.job.NRECP, "deck", "met", "", met::MetFormat::kCsv, ""};
    auto stats = results::FormatNamed("json")->openStatistics(dir_ / (name + ".json"), inputs, &error);
    auto hourly = results::OpenHourlyFile(dir_ / (name + ".csv"), deck.job, 0, {results::HourlyShares::Kind::kTop, 2},
                                          &error);
    year::YearSettings settings;
    settings.threads = threads;
    settings.pairsPerBlock = pairs;
    statistics::YearStatistics s(deck.job.NRECP, statistics::DefaultLimits(1));
    year::ComputeYear(deck, hours, settings, s, {stats.get(), hourly.get()});
    EXPECT_TRUE(stats->Commit(&error) && hourly->Commit(&error)) << error;
    return ReadBytes(dir_ / (name + ".json")) + ReadBytes(dir_ / (name + ".csv"));
  }
};

TEST_F(YearBlocksTest, BlocksOfReceptorsOnThreadsChangeNoByte) {
  bench::CorridorShape shape;
  shape.receptors = 9;
  shape.links = 4;
  shape.runs = 1;
  const year::YearDeck deck = year::ReadYearDeck(bench::CorridorDeck(shape));
  const met::MetFile met = met::ReadMetFile(GeneratedMet(MetForm::kCsvClass, 2), "met.csv", false);
  const std::vector<year::YearHour> hours = year::TimeLine(met, false);
  const std::string whole = Year(deck, hours, 1 << 20, 1);
  EXPECT_EQ(year::PlanYear(deck.job, 3, 0, 8).blocks, 5);  // 2 receptors, 8 pairs, a block
  EXPECT_TRUE(Year(deck, hours, 8, 3) == whole);
  EXPECT_TRUE(Year(deck, hours, 4, 1) == whole);
  EXPECT_TRUE(Year(deck, hours, 12, 7) == whole);
}

}  // namespace
}  // namespace kestrel::testing
