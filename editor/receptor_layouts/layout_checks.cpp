/*
 * Tests a finished list of receptors, the count first and then each one's position and height, and
 * returns the first objection as a sentence.
 */
#include "editor/receptor_layouts/layout_checks.h"

#include "editor/gis/receptor_import.h"

namespace zph::layouts {

std::string AddsText(std::size_t n) {
  return "adds " + std::to_string(n) + (n == 1 ? " receptor" : " receptors");
}

std::string LayoutProblem(const std::vector<gis::NewReceptor>& receptors, const JobModel& job) {
  if (receptors.empty()) return "The layout adds no receptor.";
  const int room = gis::FreeReceptorSlots(job);
  // Filling the job exactly is allowed: with room for 12, a layout of 12 passes and 13 is refused.
  if (static_cast<int>(receptors.size()) > room)
    return "The layout " + AddsText(receptors.size()) + "; the job has room for " +
           std::to_string(room) + " more" + gis::LargeJobRoom(job, "receptors") + ".";
  for (const gis::NewReceptor& r : receptors) {
    if (const std::string p = gis::ReceptorPositionProblem(r); !p.empty()) return "In the layout, " + p + ".";
    if (r.z < 0) return "The receptor height must be 0 or more.";
  }
  return "";
}

}  // namespace zph::layouts
