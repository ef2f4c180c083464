// ReadFile: a job file back into a freshly reset JobModel. Accepts what
// WriteFile writes and a few variations: extra blanks, missing trailing
// values, units other than metres and feet, other pollutants, intersection
// links. Asks before going on with what the editor cannot model; reports
// anything it cannot read in an "ERROR" box. Whatever was read before a
// question was cancelled or an error met stays in the job.
//
// Intersection links confirmed for dropping disappear whole: their name,
// their geometry record, their place in every traffic and emission line and
// their intersection run record in every run that carries them. A chained
// link record (after one whose LCONT is 1) gives only end 2; end 1 is the
// end 2 of the link before, so the job holds both ends of every link.
#pragma once

#include <QString>

#include "editor/job/job_model.h"
#include "editor/platform/platform.h"

namespace zph {

enum class ReadOutcome { Completed, Cancelled, Failed };

ReadOutcome ReadFile(const QString& path, JobModel& job, Platform& platform);

// The run-count caption after a read: "Averaging Interval = 1 hour",
// "Averaging Interval = 8 hours", otherwise "Averaging Interval = ".
QString AveragingIntervalCaption(int runs);

}  // namespace zph
