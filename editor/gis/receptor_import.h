// Receptors from a point layer: one receptor per point (a multi-point gives
// several), named from a mapped field (cut to 8 characters, numbered when a
// feature has several points) and raised to a mapped or default height. As
// for links: points only, no more than the free slots, heights the editor
// accepts, positions the report can print (whole numbers of 6 columns).
#pragma once

#include <string>
#include <vector>

#include "editor/gis/job_additions.h"
#include "editor/gis/layer_projection.h"

namespace zph::gis {

struct ReceptorFieldMap {
  int name = -1, height = -1;
};

struct ReceptorImportPlan {
  std::vector<NewReceptor> receptors;
  GeoReference ref;
  std::vector<CutName> cutNames;  // names the 8 characters of a receptor name cut
  std::string error;
  bool ok() const { return error.empty(); }
};

// `defaultHeight` in the job's unit.
ReceptorImportPlan PlanReceptorImport(const VectorLayer& layer, const ImportFrame& frame,
                                      const ReceptorFieldMap& map, double defaultHeight,
                                      const JobModel& job);

// The message when receptor positions cannot be printed, or "".
std::string ReceptorPositionProblem(const NewReceptor& r);

}  // namespace zph::gis
