// What a large job says before it computes: one line on standard error with
// the estimated sizes of its report and results file and its time; on a
// terminal, then, its progress. Nothing of this for a classic job.
#pragma once

#include <memory>
#include <ostream>
#include <string_view>

#include "model/cli/deck_run.h"
#include "model/cli/large_progress.h"

namespace kestrel::cli {

// Writes the estimate of `run` (whose deck bytes are `deck`) to `err`; when
// `terminal`, returns the progress display, already set as the run's
// notices, which the caller closes after the run. Nothing for a deck that
// cannot be outlined: its run refuses it.
std::unique_ptr<LargeProgress> AnnounceLargeJob(std::string_view deck, DeckRun& run, std::ostream& err, bool terminal);

}  // namespace kestrel::cli
