// The runs of the deck, one after the other until the input ends: reads
// each run's records, computes it, converts and totals the results, keeps
// the run-group bookkeeping and prints a report for every single run and
// every completed group. Returns after the final new-page record; a fatal
// condition throws InputError or FatalStopRequest after its message.
// Every report, dropped run and warning also goes to `sink` when one is
// given; warnings and progress go to `notices`.
// Returns the number of run headers read.
// With `units`, only the runs the tracker holds are computed and reported
// (a shard), and a run range that cuts a run group throws RangeRefused.
// Without `paged` (a shard) no report and no last page feed is printed;
// the messages of dropped runs and of a fatal stop still are.
// Each run's computation is spread over `threads` threads (a pool started
// once, here), with the same report for every thread count.
#pragma once

#include "model/deck/deck_reader.h"
#include "model/driver/results_sink.h"
#include "model/driver/run_notices.h"
#include "model/state/state.h"
#include "model/report/record_writer.h"
#include "model/shard/run_units.h"

namespace kestrel {

int RunAll(DeckReader& deck, RecordWriter& out, const Job& job, Run& run, Results& results,
           ReportState& report, ResultsSink* sink = nullptr, RunUnitTracker* units = nullptr,
           int threads = 1, RunNotices* notices = nullptr, bool paged = true);

// The factor from micrograms per cubic metre to ppm at the site's altitude
// and the run's temperature; 1 for suspended particulate.
float PartsPerMillionFactor(const Job& job, float TEMP);

}  // namespace kestrel
