// The window's current results: the last run's results file, the job as it
// was when it ran, and whether the job has changed since (out of date).
// Empty before the first run, after a run that left no usable results, and
// once another job is opened.
#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "editor/job/job_model.h"
#include "editor/results/run_results.h"

namespace zph {

struct CurrentResults {
  std::optional<ResultsFile> file;
  JobModel job;     // the job that ran
  QString jobFile;  // its file
  bool outOfDate = false;
  std::shared_ptr<const void> folder;  // keeps the results file while they are shown

  bool Has() const { return file.has_value() && !file->reports.empty(); }
};

}  // namespace zph
