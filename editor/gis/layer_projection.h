// A layer's features in the job's plane: each vertex transformed by PROJ
// from the layer's CRS to the job's projected CRS, then made relative to the
// job's origin and put in the job's length unit. A job without a place on
// the earth takes the chosen CRS and an origin at the whole kilometre below
// and left of the layer, so the deck's numbers stay small.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/gis/geo_reference.h"
#include "editor/gis/polyline_split.h"
#include "editor/gis/vector_layer.h"

namespace zph::gis {

struct ImportFrame {
  std::string sourceWkt;  // "": the layer's own CRS
  GeoReference job;       // valid: the job's own CRS and origin, used as they are
  std::string targetWkt;  // for a job without one: the projected CRS chosen
};

struct ProjectedFeature {
  std::size_t index = 0;  // in the layer's features
  long long fid = 0;
  std::vector<Polyline> parts;  // job units from the origin
};

struct ProjectedLayer {
  GeoReference ref;  // the job's CRS and origin after the import
  std::vector<ProjectedFeature> features;
};

// Every feature must be of `wanted` kind. On failure nullopt and `error`
// names the file and, where one is to blame, the feature.
std::optional<ProjectedLayer> ProjectLayer(const VectorLayer& layer, const ImportFrame& frame,
                                           double scale, GeometryKind wanted, std::string* error);

// "roads.geojson, feature 3: " as messages start.
std::string FeaturePrefix(const LayerPreview& p, long long fid);

// The default target for a job without a CRS: the layer's projected CRS or
// the UTM zone of its centre. "" and `error` set when none can be chosen.
std::string DefaultTarget(const LayerPreview& p, const std::string& sourceWkt, std::string* error);

}  // namespace zph::gis
