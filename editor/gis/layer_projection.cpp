/*
 * Turns a vector layer's geometry into job coordinates, or refuses it with a message naming the
 * file. ProjectLayer settles the source and target systems, checks the features, then passes over
 * the vertices twice: once to transform them and find their minimum, once to shift and scale them.
 * The layer itself stays unchanged, and results keep its feature order.
 */
#include "editor/gis/layer_projection.h"

#include <cmath>
#include <limits>

#include "editor/gis/target_crs.h"

namespace zph::gis {
namespace {

std::string Number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

bool CheckFeatures(const VectorLayer& layer, GeometryKind wanted, std::string* error) {
  const LayerPreview& p = layer.preview;
  // Without a feature there would be no minimum to derive an origin from.
  if (layer.features.empty()) {
    *error = p.fileName + ": the layer holds no features";
    return false;
  }
  for (const VectorFeature& f : layer.features) {
    // Missing geometry is reported ahead of a wrong kind, and the first bad feature refuses the
    // whole layer.
    if (f.kind == wanted && !f.parts.empty()) continue;
    *error = FeaturePrefix(p, f.fid) +
             (f.parts.empty() ? std::string("it has no geometry")
                              : std::string("it holds ") + KindName(f.kind) + " where " +
                                    KindName(wanted) + " are expected");
    return false;
  }
  return true;
}

}  // namespace

std::string FeaturePrefix(const LayerPreview& p, long long fid) {
  return p.fileName + ", feature " + std::to_string(fid) + ": ";
}

std::string DefaultTarget(const LayerPreview& p, const std::string& sourceWkt, std::string* error) {
  // The centre is that of the layer's extent, not the mean of its vertices: x from 10 to 12 gives
  // 11.
  const auto target = ProjectedTargetFor(sourceWkt, (p.minX + p.maxX) / 2, (p.minY + p.maxY) / 2,
                                         error);
  return target ? *target : "";
}

std::optional<ProjectedLayer> ProjectLayer(const VectorLayer& layer, const ImportFrame& frame,
                                           double scale, GeometryKind wanted, std::string* error) {
  const LayerPreview& p = layer.preview;
  // A source system named in the frame takes precedence over the layer's own.
  const std::string source = frame.sourceWkt.empty() ? p.crsWkt : frame.sourceWkt;
  if (source.empty()) {
    *error = p.fileName + ": the layer has no coordinate system; name the one its coordinates are in";
    return std::nullopt;
  }
  if (!CheckFeatures(layer, wanted, error)) return std::nullopt;
  const std::string target = frame.job.Valid() ? frame.job.wkt : frame.targetWkt;
  // The origin below is floored to thousands of units, which has no meaning for coordinates in
  // degrees.
  if (!IsProjected(target)) {
    *error = p.fileName + ": the job's coordinate system must be a projected one";
    return std::nullopt;
  }
  std::string why;
  auto transform = CrsTransform::Create(source, target, &why);
  if (!transform) {
    *error = p.fileName + ": " + why;
    return std::nullopt;
  }

  // First into the target CRS, then to the job's plane once the origin is known.
  ProjectedLayer out;
  double minX = std::numeric_limits<double>::infinity(), minY = minX;
  for (std::size_t i = 0; i < layer.features.size(); ++i) {
    const VectorFeature& f = layer.features[i];
    // The parts are copied because they are changed in place; the index leads callers back to the
    // feature's attributes, which the fid cannot do as it need not be a position.
    ProjectedFeature pf{i, f.fid, f.parts};
    for (Polyline& part : pf.parts)
      for (Vertex& v : part) {
        // Kept because the transform overwrites v, while the message must quote the layer's own
        // coordinates.
        const Vertex before = v;
        if (!transform->Apply(v)) {
          *error = FeaturePrefix(p, f.fid) + "PROJ cannot place the point (" + Number(before.x) +
                   ", " + Number(before.y) + ") in " + CrsName(target);
          return std::nullopt;
        }
        minX = std::min(minX, v.x);
        minY = std::min(minY, v.y);
      }
    out.features.push_back(std::move(pf));
  }
  // A new origin is rounded down, also below zero: a minimum of 532480 gives 532000, and -250
  // gives -1000, so no vertex lies left of or below it.
  out.ref = frame.job.Valid()
                ? frame.job
                : GeoReference{target, std::floor(minX / 1000) * 1000, std::floor(minY / 1000) * 1000};
  const JobFrame plane(out.ref, scale);
  for (ProjectedFeature& pf : out.features)
    for (Polyline& part : pf.parts)
      for (Vertex& v : part) v = plane.ToJob(v);
  return out;
}

}  // namespace zph::gis
