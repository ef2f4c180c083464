// Links from a line layer. Each feature's polylines are split at their
// vertices into straight links (optionally simplified first, see
// polyline_split.h); attributes mapped to link fields fill name, type,
// height, width, traffic and emission factor, defaults the rest. The plan
// says how many links result before anything changes; it is applied only
// when every feature passed:
//  - lines only, each with a length; a vertex repeated in place is dropped;
//  - no more links than the job has free slots;
//  - every value inside the editor's ranges for its field;
//  - link ends that the report can print (whole numbers of 5 columns).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/gis/job_additions.h"
#include "editor/gis/layer_projection.h"

namespace zph::gis {

// Field index of the layer for each link field; -1: the default.
struct LinkFieldMap {
  int name = -1, type = -1, height = -1, width = -1, traffic = -1, emission = -1;
};

// In the job's length unit, veh/h and g/mi; no traffic or emission factor
// by default leaves a link without one to be typed in Link Activity.
struct LinkDefaults {
  int type = 1;
  double height = 0, width = 10;
  std::optional<double> traffic, emission;
};

struct LinkImportOptions {
  bool simplify = false;
  double tolerance = 1.0;  // job units: a vertex this close to its neighbours' chord goes
};

struct LinkImportPlan {
  std::vector<NewLink> links;
  GeoReference ref;      // the job's CRS and origin after the import
  int segments = 0;      // before simplification
  std::vector<CutName> cutNames;  // names the 12 characters of a link name cut
  std::string error;     // "" when the plan can be applied
  bool ok() const { return error.empty(); }
};

LinkImportPlan PlanLinkImport(const VectorLayer& layer, const ImportFrame& frame,
                              const LinkFieldMap& map, const LinkDefaults& defaults,
                              const LinkImportOptions& options, const JobModel& job);

// The type code of a text: 1..5, the report's labels (AG, DP, FL, BG, PK) or
// the window's names ("At-Grade", ...), any case; nullopt for anything else.
std::optional<int> LinkTypeOf(const std::string& text);

// Whether a coordinate prints in an integer field of `width` columns.
bool FitsColumns(double v, int width);

}  // namespace zph::gis
