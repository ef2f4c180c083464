// Placeholder until the report writer lands; deleted with it.
#include "model/report/report.h"

namespace kestrel {

void WriteReport(RecordWriter&, const Job&, const Run&, const Results&, ReportState&) {}
void PageHeader(RecordWriter&, const Job&, const Run&, ReportState& state) { ++state.page; }

}  // namespace kestrel
