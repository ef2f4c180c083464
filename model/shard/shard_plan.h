// Splitting one job into shards of about equal work. Runs are cut only
// between run units (a single run, or every run of a run group, which the
// group's report averages), receptors into tiles of consecutive receptors.
// A shard is one block of whole units times one receptor tile; the plan
// lists every (run, receptor) pair of the job exactly once, blocks in run
// order and, within a block, tiles in receptor order.
#pragma once

#include <vector>

namespace kestrel {

// A run unit of the deck: runs `first` to `last` (1-based, inclusive) and
// the work of one receptor in them, in any consistent unit.
struct RunUnit {
  int first = 0, last = 0;
  double work = 0;
};

struct ShardRanges {
  int firstRun = 0, lastRun = 0;
  int firstReceptor = 0, lastReceptor = 0;
};

// The work of one run for one receptor, in link walks: a worst-case search
// costs some 70 standard runs (measured on generated corridor decks).
inline double RunWork(int RTYP, int NLINK) { return (RTYP == 3 || RTYP == 4 ? 70.0 : 1.0) * NLINK + 1; }

// At most `wanted` shards (fewer when the job has fewer units times
// receptors), chosen so that the largest shard's work is smallest; among
// plans as good as the best, the one with the fewest receptor tiles.
// `units` are in run order, contiguous from run 1; nReceptors >= 1.
// Without `receptorTiles` every shard holds all receptors.
std::vector<ShardRanges> PlanShards(const std::vector<RunUnit>& units, int nReceptors, int wanted,
                                    bool receptorTiles = true);

}  // namespace kestrel
