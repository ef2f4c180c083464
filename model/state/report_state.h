// Counters the report reads and advances: page and run numbers, the names of
// the runs so far, and the kind of the report being printed.
#pragma once

#include "model/state/fixed_text.h"
#include "model/state/limits.h"
#include "model/state/table.h"

namespace kestrel {

struct ReportState {
  // Room for the classic 24 runs of a deck.
  ReportState() { SizeTables(kMaxRuns); }
  // Room for the names of `runCount` runs (cleared).
  void SizeTables(int runCount) { runNames.Resize(static_cast<std::size_t>(runCount) + 2); }

  int page = 1;
  int runNumber = 1;                 // 1-based, indexes runNames
  Table<FixedText<12>> runNames;     // by run number
  int reportType = 1;   // RTYP of the report (the replaced type for a closing run)
  int groupRuns = 0;    // runs in a completed group; 0 for a single run
  bool continuation = false;
};

}  // namespace kestrel
