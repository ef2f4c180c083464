// WriteFile: the job as the model's input deck, byte for byte. Every line ends
// with CR LF; the last line is not followed by an empty one. The file is
// replaced atomically, so a failed save leaves the earlier file whole.
//
// Every value is written exactly (deck_numbers.h), and every record the job
// holds: the pollutant, the name records when the job's flags ask for them,
// the chained link form where a link continues the one before, intersection
// geometry and run records, the nitrogen dioxide meteorology. A run writes a
// traffic, emission, intersection or meteorology record when it said it
// supplies one or when its values differ from those of the run before;
// otherwise the model keeps those values in force, as the job does.
#pragma once

#include <QByteArray>
#include <QString>

#include "editor/job/job_model.h"
#include "editor/platform/platform.h"

namespace zph {

// The deck's bytes. Sets in the job what it wrote: the record flags of runs
// 1..NRUNS, LCONT 0 where a link cannot continue into the next.
QByteArray JobFileBytes(JobModel& job);

// Writes the deck to `path`. On success clears unsavedChanges and returns
// true. On failure shows "Error <number>: <description>" (title "ERROR", OK),
// leaves unsavedChanges and the old file as they were and returns false.
bool WriteFile(const QString& path, JobModel& job, Platform& platform);

}  // namespace zph
