#include "editor/job/run_groups.h"

#include <algorithm>
#include <string>

namespace zph {

std::vector<RunGroup> RunGroups(const JobModel& job) {
  std::vector<RunGroup> groups;
  const int runs = job.RunsInUse();
  int open = 0;  // first run of the group being read, 0 when none
  for (int h = 1; h <= runs; ++h) {
    const int code = job.RunSlot(h).RTYP;
    if (code == 2 || code == 4) {
      if (open == 0) open = h;
    } else if (code >= 9) {
      // A 9 closes the group before it; with none open it is a run of its
      // own, of the type of the run before.
      if (open != 0) groups.push_back({open, h, true});
      open = 0;
    } else if (open != 0) {
      // A run of its own breaks the group off: the model reports the run
      // and never the runs before it.
      groups.push_back({open, h - 1, false});
      open = 0;
    }
  }
  if (open != 0) groups.push_back({open, runs, false});
  return groups;
}

int GroupOfRun(const JobModel& job, int h) {
  const std::vector<RunGroup> groups = RunGroups(job);
  for (std::size_t g = 0; g < groups.size(); ++g)
    if (h >= groups[g].first && h <= groups[g].last) return static_cast<int>(g) + 1;
  return 0;
}

bool InsertRun(JobModel& job, int after) {
  const int runs = job.RunsInUse();
  if (runs >= job.RunSlots() || after < 0 || after > runs) return false;
  // A run of its own: none of its values given yet.
  RunRecord fresh;
  fresh.MarkFresh();
  if (runs > 0) fresh.RTYP = job.RunSlot(std::max(after, 1)).RTYP;
  for (int h = runs; h > after; --h) job.RunSlot(h + 1) = job.RunSlot(h);
  fresh.RUNNAME.Set("Hour " + std::to_string(after + 1));
  if (after == 0) {
    fresh.RTYP = 1;
  } else if (const int group = GroupOfRun(job, after); job.RunSlot(after).RTYP >= 9 && group != 0) {
    // Added after the run that closes a group, the new run closes it now.
    const RunGroup g = RunGroups(job)[group - 1];
    const std::int16_t code = g.first < after ? job.RunSlot(g.first).RTYP : std::int16_t{2};
    job.RunSlot(after).RTYP = code;
    fresh.RTYP = 9;
  }
  job.RunSlot(after + 1) = fresh;
  job.NRUNS = static_cast<std::int16_t>(runs + 1);
  return true;
}

bool RemoveRun(JobModel& job, int h) {
  const int runs = job.RunsInUse();
  if (runs <= 1 || h < 1 || h > runs) return false;
  const RunRecord removed = job.RunSlot(h);
  for (int k = h; k < runs; ++k) job.RunSlot(k) = job.RunSlot(k + 1);
  job.RunSlot(runs) = removed;  // kept out of the job, past NRUNS
  job.NRUNS = static_cast<std::int16_t>(runs - 1);
  return true;
}

}  // namespace zph
