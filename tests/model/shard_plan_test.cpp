#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/shard/shard_plan.h"

namespace kestrel {
namespace {

// "runs receptors" per shard, e.g. "2-9 1-3".
std::vector<std::string> Plan(const std::vector<RunUnit>& units, int nReceptors, int wanted) {
  std::vector<std::string> lines;
  for (const ShardRanges& s : PlanShards(units, nReceptors, wanted))
    lines.push_back(std::to_string(s.firstRun) + "-" + std::to_string(s.lastRun) + " " +
                    std::to_string(s.firstReceptor) + "-" + std::to_string(s.lastReceptor));
  return lines;
}

// Units of one run each, run k having work w[k-1].
std::vector<RunUnit> SingleRuns(const std::vector<double>& w) {
  std::vector<RunUnit> units;
  for (std::size_t k = 0; k < w.size(); ++k)
    units.push_back({static_cast<int>(k + 1), static_cast<int>(k + 1), w[k]});
  return units;
}

struct PlanCase {
  const char* what;
  std::vector<RunUnit> units;
  int receptors, wanted;
  std::vector<std::string> expected;
};

TEST(ShardPlan, SplitsWholeUnitsAndReceptorTiles) {
  const PlanCase cases[] = {
      // Blocks of 1 run (largest shard 1 x 10) tie with 2 x 2 tiles (2 x 5): fewer tiles win.
      {"four equal runs", SingleRuns({1, 1, 1, 1}), 10, 4, {"1-1 1-10", "2-2 1-10", "3-3 1-10", "4-4 1-10"}},
      // One group cannot be cut: 4 tiles of 3, 3, 2, 2 receptors (largest 8 x 3).
      {"one group", {{1, 8, 8}}, 10, 4, {"1-8 1-3", "1-8 4-6", "1-8 7-8", "1-8 9-10"}},
      // Two blocks would be 9 x 6 = 54 at most; one block in two tiles 10 x 3 = 30.
      {"a group between runs", {{1, 1, 1}, {2, 9, 8}, {10, 10, 1}}, 6, 2, {"1-10 1-3", "1-10 4-6"}},
      // A worst-case run 20 times a standard run's work stands alone.
      {"heavy run", SingleRuns({1, 1, 1, 1, 20, 1, 1}), 1, 3, {"1-4 1-1", "5-5 1-1", "6-7 1-1"}},
      // Five equal runs in four blocks: the largest holds two, the rest one each.
      {"every block used", SingleRuns({1, 1, 1, 1, 1}), 1, 4, {"1-2 1-1", "3-3 1-1", "4-4 1-1", "5-5 1-1"}},
      // No more shards than units times receptors.
      {"fewer pairs than shards", SingleRuns({1, 1}), 1, 5, {"1-1 1-1", "2-2 1-1"}},
      // Dropped runs cost nothing but still belong to a block.
      {"runs without work", SingleRuns({0, 0, 5, 0}), 1, 2, {"1-3 1-1", "4-4 1-1"}},
      {"one shard", {{1, 3, 3}, {4, 4, 1}}, 7, 1, {"1-4 1-7"}},
  };
  for (const PlanCase& c : cases) EXPECT_EQ(Plan(c.units, c.receptors, c.wanted), c.expected) << c.what;
}

TEST(ShardPlan, NothingToPlan) {
  EXPECT_TRUE(PlanShards({}, 5, 4).empty());
  EXPECT_TRUE(PlanShards(SingleRuns({1}), 0, 4).empty());
  EXPECT_TRUE(PlanShards(SingleRuns({1}), 5, 0).empty());
}

}  // namespace
}  // namespace kestrel
