// The runs of a job as the model groups them: a run group is one or more
// runs coded 2 (multi-run) or 4 (hybrid) closed by a run coded 9; every
// other run stands alone. A group that no 9 closes, because the job ends
// or a run of its own comes first, is never reported. Adding and removing
// runs keeps the values of the others in their order.
#pragma once

#include <vector>

#include "editor/job/job_model.h"

namespace zph {

struct RunGroup {
  int first = 0, last = 0;  // 1-based runs
  bool closed = false;      // false: never closed, so never reported
};

// The groups of runs 1..NRUNS, in run order.
std::vector<RunGroup> RunGroups(const JobModel& job);

// 1-based number of the group run h belongs to, 0 for a run of its own.
int GroupOfRun(const JobModel& job, int h);

// A new run after run `after` (0: first), named "Hour n", none of whose
// values is given yet (RunRecord::MarkFresh); false when every run slot of
// the job is in use, or `after` is not 0..NRUNS.
bool InsertRun(JobModel& job, int after);

// Takes run h out; the later runs move up. False for the job's only run, or
// an h that is not 1..NRUNS.
bool RemoveRun(JobModel& job, int h);

}  // namespace zph
