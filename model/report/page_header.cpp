// The page header: 15 printed lines, 16 on later pages whose first record is
// the empty new-page record.
#include "model/report/report.h"
#include "model/report/report_context.h"

namespace kestrel {

void PageHeader(RecordWriter& out, const Job& job, const Run& run, ReportState& state) {
  using report::Lead;
  if (state.page > 1) out.NewPage();
  for (int i = 0; i < 6; ++i) out.Empty();
  out.Write(Lead(12).Text("KESTREL: MERIDIONAL LINE SOURCE ").Text("DISPERSION MODEL"));
  out.Write(Lead(21).Text("JUNE 1989 VERSION"));
  out.Write(Lead(21).Text("PAGE ").I(state.page, report::PageDigits(job, state.page)));
  out.Empty();
  out.Write(Lead(16).Text("JOB: ").Text(job.JOB.view()));
  const int type = state.reportType;
  if (type <= 1) {
    out.Write(Lead(16).Text("RUN: ").Text(run.RUNNAME.view()));
  } else if (type == 2) {
    out.Write(Lead(16).Text("RUN: (MULTI-RUN) "));
  } else if (type == 3) {
    out.Write(Lead(16).Text("RUN: ").Text(run.RUNNAME.view()).Blanks(5).Text("(WORST CASE ANGLE)"));
  } else {
    out.Write(Lead(16).Text("RUN: (MULTI-RUN/WORST CASE HYBRID)"));
  }
  out.Write(Lead(10).Text("POLLUTANT: ").Text(job.POLLUTANT.view()));
  if (job.PTYP == 4) {
    // Particulate results are printed in micrograms per cubic metre under
    // the same column labels.
    out.Write(Lead(10).Text("(NOTE: OUTPUT IN ").Text("MICRO-GRAMS/METER**3. IGNORE PPM LABEL)"));
    out.Empty();
  } else {
    out.Empty();
    out.Empty();
  }
  ++state.page;
}

}  // namespace kestrel
