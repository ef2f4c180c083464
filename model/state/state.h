// The whole working state of one Kestrel job: the job part of the deck (Job),
// the run in progress (Run), what the computation leaves (Results) and the
// report's counters (ReportState). Deck reading fills it, the driver drives
// it, the computation and the report only read what is not theirs. Nothing in
// it is global: a process may hold several jobs at once.
#pragma once

#include "model/state/job.h"
#include "model/state/limits.h"
#include "model/state/report_state.h"
#include "model/state/results.h"
#include "model/state/run.h"
