// What every receptor layout must respect before it changes a job: it adds
// at least one receptor, no more than the job's free slots, each at a
// position the report can print and a height of 0 or more.
#pragma once

#include <string>
#include <vector>

#include "editor/gis/job_additions.h"

namespace zph::layouts {

// Why `receptors` cannot be added to `job`, or "".
std::string LayoutProblem(const std::vector<gis::NewReceptor>& receptors, const JobModel& job);

// "adds 12 receptors", "adds 1 receptor".
std::string AddsText(std::size_t n);

}  // namespace zph::layouts
