// A shard's receptors: a copy of the job holding only receptors first to
// last (1-based), as its receptors 0 to last - first. Every receptor is
// computed on its own, so the tile computes them exactly as the whole job.
#pragma once

#include "model/state/run_options.h"
#include "model/state/job.h"

namespace kestrel {

// Precondition: 1 <= receptors.first <= receptors.last (the command line
// refuses any other range). Throws RangeRefused when receptors.last is
// past job.NRECP, and for a deck with canyon or bluff links unless the tile
// holds every receptor.
Job ReceptorTile(const Job& job, Range receptors);

}  // namespace kestrel
