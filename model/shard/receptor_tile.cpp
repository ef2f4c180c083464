#include "model/shard/receptor_tile.h"

#include <string>

#include "model/shard/run_units.h"

namespace kestrel {

Job ReceptorTile(const Job& job, Range receptors) {
  if (receptors.last > job.NRECP)
    throw RangeRefused("receptors " + std::to_string(receptors.first) + "-" + std::to_string(receptors.last) +
                       ": the deck holds " + std::to_string(job.NRECP) +
                       (job.NRECP == 1 ? " receptor" : " receptors"));
  Job tile = job;
  tile.NRECP = receptors.last - receptors.first + 1;
  for (int i = 0; i < tile.NRECP; ++i) tile.receptors[i] = job.receptors[receptors.first - 1 + i];
  return tile;
}

}  // namespace kestrel
