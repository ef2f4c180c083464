#include "model/shard/shard_plan.h"

#include <algorithm>

namespace kestrel {

namespace {

// Blocks of consecutive units, each of work at most `limit`, as few as the
// greedy packing gives; the number of blocks.
int BlocksWithin(const std::vector<RunUnit>& units, double limit) {
  int blocks = 1;
  double sum = 0;
  for (const RunUnit& u : units) {
    if (sum > 0 && sum + u.work > limit) {
      ++blocks;
      sum = 0;
    }
    sum += u.work;
  }
  return blocks;
}

// The smallest largest-block work of a split into at most `blocks` blocks.
double SmallestLargestBlock(const std::vector<RunUnit>& units, int blocks) {
  double low = 0, high = 0;
  for (const RunUnit& u : units) {
    low = std::max(low, u.work);
    high += u.work;
  }
  for (int step = 0; step < 100 && high - low > 1e-12 * high; ++step) {
    const double mid = (low + high) / 2;
    if (BlocksWithin(units, mid) <= blocks) high = mid; else low = mid;
  }
  return high;
}

// Exactly `blocks` blocks (units.size() >= blocks) of work at most `limit`:
// as full as the limit allows while enough units remain for the rest.
std::vector<int> BlockStarts(const std::vector<RunUnit>& units, int blocks, double limit) {
  std::vector<int> starts{0};
  double sum = 0;
  const int n = static_cast<int>(units.size());
  for (int u = 0; u < n; ++u) {
    const int blocksLeft = blocks - static_cast<int>(starts.size());
    const bool full = sum > 0 && sum + units[u].work > limit * (1 + 1e-12);
    if (u > starts.back() && blocksLeft > 0 && (full || n - u == blocksLeft)) {
      starts.push_back(u);
      sum = 0;
    }
    sum += units[u].work;
  }
  return starts;
}

}  // namespace

std::vector<ShardRanges> PlanShards(const std::vector<RunUnit>& units, int nReceptors, int wanted,
                                    bool receptorTiles) {
  if (units.empty() || nReceptors < 1 || wanted < 1) return {};
  const int nUnits = static_cast<int>(units.size());
  int bestBlocks = 1, bestTiles = 1;
  double bestSpan = -1, bestLimit = 0;
  // Every tile count, with as many blocks as the shards left allow.
  const int mostTiles = receptorTiles ? std::min(wanted, nReceptors) : 1;
  for (int tiles = 1; tiles <= mostTiles; ++tiles) {
    const int blocks = std::min(wanted / tiles, nUnits);
    const double limit = SmallestLargestBlock(units, blocks);
    const int tileSize = (nReceptors + tiles - 1) / tiles;
    const double span = limit * tileSize;
    if (bestSpan < 0 || span < bestSpan * (1 - 1e-9)) {
      bestSpan = span;
      bestBlocks = blocks;
      bestTiles = tiles;
      bestLimit = limit;
    }
  }

  std::vector<int> starts = BlockStarts(units, bestBlocks, bestLimit);
  std::vector<ShardRanges> plan;
  for (std::size_t b = 0; b < starts.size(); ++b) {
    const int lastUnit = b + 1 < starts.size() ? starts[b + 1] - 1 : nUnits - 1;
    for (int t = 0; t < bestTiles; ++t) {
      ShardRanges s;
      s.firstRun = units[starts[b]].first;
      s.lastRun = units[lastUnit].last;
      // Tiles differ in size by at most one receptor, the larger ones first.
      const int base = nReceptors / bestTiles, extra = nReceptors % bestTiles;
      s.firstReceptor = 1 + t * base + std::min(t, extra);
      s.lastReceptor = s.firstReceptor + base + (t < extra ? 1 : 0) - 1;
      plan.push_back(s);
    }
  }
  return plan;
}

}  // namespace kestrel
