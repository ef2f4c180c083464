// WriteFile: the job as the model's input deck, byte for byte. Every line ends
// with CR LF; the last line is not followed by an empty one. The file is
// replaced atomically, so a failed save leaves the earlier file whole.
#pragma once

#include <QByteArray>
#include <QString>

#include "editor/job/job_model.h"
#include "editor/platform/platform.h"

namespace zph {

// The deck's bytes. Sets what the editor always writes: PTYP 1, LNAMEF and
// RNAMEF 1, LCONT 0, and NEWVPH 1, NEWEF 1, NEWINT 0, NEWMET 1 in runs 1..NRUNS.
QByteArray JobFileBytes(JobModel& job);

// Writes the deck to `path`. On success clears blnDataChanged and returns
// true. On failure shows "Error <number>: <description>" (title "ERROR", OK),
// leaves blnDataChanged and the old file as they were and returns false.
bool WriteFile(const QString& path, JobModel& job, Platform& platform);

}  // namespace zph
