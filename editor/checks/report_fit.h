// ReportFit: the job's values that its report cannot print. Every number of
// the report has a fixed field (a width, and decimals for reals); a value
// whose text is wider prints as asterisks. Before a run the editor names
// such values so the user can change them, or run knowing.
//
//  RenderedWidth(v, decimals): the characters the report writes for v: for
//    decimals >= 0 a real rounded to that many decimals (halves away from
//    zero), no digit before the point below 1, a sign only when the rounded
//    value is not zero; for decimals < 0 a whole number, rounded likewise.
//  ValuesTooWide(job): "Link A, X1 = 123456 (6 places, the report has 5)",
//    one line per value, for the fields of the job's run type and pollutant,
//    links and receptors in use, runs of the job. The molecular weight never
//    appears in the report, so it is never named.
#pragma once

#include <QStringList>

#include "editor/job/job_model.h"

namespace zph {

int RenderedWidth(double value, int decimals);
QStringList ValuesTooWide(const JobModel& job);

}  // namespace zph
