// ReportFit: the job's values that its report cannot print. Every number of
// the report has a fixed field (a width, and decimals for reals); a value
// whose text is wider prints as asterisks. Before a run the editor names
// such values so the user can change them, or run knowing.
//
//  RenderedWidth(v, decimals): the characters the report writes for v: for
//    decimals >= 0 a real rounded to that many decimals (halves away from
//    zero), no digit before the point below 1, a sign only when the rounded
//    value is not zero; for decimals < 0 a whole number, rounded likewise.
//  ValuesTooWide(job): "South leg, X1 = 123456 (6 places, the report has 5)",
//    one line per value, for the fields of the job's run type and pollutant,
//    links and receptors in use, runs of the job, each named by the name the
//    user gave it, its number as the grids show it. The
//    molecular weight never appears in the report, so it is never named.
#pragma once

#include <QStringList>

#include "editor/checks/pre_run_checks.h"
#include "editor/job/job_model.h"

namespace zph {

int RenderedWidth(double value, int decimals);
// `activity`, when given, is Link Activity's cells (row l, activity::Col(h,
// f)): traffic and emission factors are named as they show there, as typed.
QStringList ValuesTooWide(const JobModel& job, const CellText& activity = nullptr);

}  // namespace zph
