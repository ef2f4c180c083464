#include "model/shard/receptor_tile.h"

#include <cassert>
#include <string>

#include "model/shard/run_units.h"

namespace kestrel {

Job ReceptorTile(const Job& job, Range receptors) {
  assert(receptors.first >= 1 && receptors.first <= receptors.last);
  if (receptors.last > job.NRECP)
    throw RangeRefused("receptors " + std::to_string(receptors.first) + "-" + std::to_string(receptors.last) +
                       ": the deck holds " + std::to_string(job.NRECP) +
                       (job.NRECP == 1 ? " receptor" : " receptors"));
  // A canyon pair may snap the run's wind onto the canyon's axis for every
  // pair after it: such a deck's receptors are computed in turn, not apart.
  if (job.hasCanyonLink && (receptors.first != 1 || receptors.last != job.NRECP))
    throw RangeRefused("receptors " + std::to_string(receptors.first) + "-" + std::to_string(receptors.last) +
                       ": the deck has canyon or bluff links, whose receptors cannot be computed apart "
                       "(a canyon receptor may turn the run's wind for those after it); shard it by runs only");
  Job tile = job;
  tile.NRECP = receptors.last - receptors.first + 1;
  for (int i = 0; i < tile.NRECP; ++i) tile.receptors[i] = job.receptors[receptors.first - 1 + i];
  return tile;
}

}  // namespace kestrel
