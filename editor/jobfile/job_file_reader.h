// ReadFile: a job file into the JobModel. Reads every deck the model reads,
// with the model's own record readers: fixed-column records, free-form
// records of numbers separated by blanks, commas or tabs and continued over
// as many lines as they need, the site line's column form, the chained link
// form, intersection records, the nitrogen dioxide meteorology, and up to 24
// runs with their names, codes and the records each run supplies. A record a
// run does not supply keeps the values of the run before, as the model keeps
// them, so every run holds the values in force for it.
//
// The job is replaced only when the whole file was read. A file that cannot
// be read gives one "ERROR" box naming the line and what is wrong with it; a
// cancelled question or an error leaves the job as it was.
#pragma once

#include <QString>

#include "editor/job/job_model.h"
#include "editor/platform/platform.h"

namespace zph {

enum class ReadOutcome { Completed, Cancelled, Failed };

ReadOutcome ReadFile(const QString& path, JobModel& job, Platform& platform);

// The run-count caption: "Averaging Interval = 1 hour", "... = N hours".
QString AveragingIntervalCaption(int runs);

}  // namespace zph
