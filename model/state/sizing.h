// The run, result and report tables of a job, sized once after the job part
// of the deck is read: the classic fixed sizes, or for a large job the
// deck's own receptor and link counts and room for the runs of a deck.
#pragma once

#include "model/state/state.h"

namespace kestrel {

void SizeRunTables(const Job& job, Run& run, Results& results, ReportState& report);

}  // namespace kestrel
