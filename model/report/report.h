// The paged report of one single run or one completed run group: the
// optional canyon/bluff page, then the sections of the layout that the run
// type and the number of links select, fitted to 45-line page bodies.
#pragma once

#include "model/state/state.h"
#include "model/state/task_runner.h"
#include "model/report/record_writer.h"

namespace kestrel {

// Prints the complete report and advances state.page. state.reportType,
// state.groupRuns and state.runNumber describe what is reported. With
// `tasks`, the rows of its long tables are formatted side by side, the same
// bytes in the same order.
void WriteReport(RecordWriter& out, const Job& job, const Run& run, const Results& results,
                 ReportState& state, const TaskRunner* tasks = nullptr);

// The page header; adds 1 to state.page.
void PageHeader(RecordWriter& out, const Job& job, const Run& run, ReportState& state);

}  // namespace kestrel
