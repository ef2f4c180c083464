// The 98th percentile of daily values by the rank rule of the standards: the
// highest of up to 50 values, the second of 51 to 100, ..., the eighth of
// 365 and 366.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/statistics/percentile.h"

namespace kestrel::statistics {
namespace {

TEST(Percentile98, RankFromTheTopByTheCountOfDays) {
  const std::pair<int, int> cases[] = {{1, 1},   {50, 1},  {51, 2},  {100, 2}, {101, 3},
                                       {150, 3}, {151, 4}, {300, 6}, {301, 7}, {350, 7},
                                       {351, 8}, {365, 8}, {366, 8}};
  for (const auto& [n, rank] : cases) {
    EXPECT_EQ(Percentile98RankFromTop(n), rank) << n;
    // Days valued 1..n in a shuffled order: the value of that rank is n - rank + 1.
    std::vector<float> values(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) values[static_cast<std::size_t>(k)] = static_cast<float>((k * 37) % n + 1);
    EXPECT_EQ(Percentile98(values), static_cast<float>(n - rank + 1)) << n;
  }
  std::vector<float> none;
  EXPECT_TRUE(std::isnan(Percentile98(none)));
}

}  // namespace
}  // namespace kestrel::statistics
