// A computed run's totals, by its run type: the concentration table turned
// into the output unit (FPPM) and summed with the ambient value, a group's
// sums, or nothing for a worst-case run (its search left them converted).
#pragma once

#include "model/state/state.h"

namespace kestrel {

void TotalRun(const Job& job, const Run& run, Results& results);

}  // namespace kestrel
