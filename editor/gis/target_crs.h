// The coordinate systems of an import: the layer's own (or the one the user
// names for a layer without any), and the projected one the job is drawn in.
// PROJ does every transformation; axes are in the traditional GIS order
// (easting or longitude first) whatever the authority's order is.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "editor/gis/vector_layer.h"

class OGRCoordinateTransformation;

namespace zph::gis {

// The UTM zone (1..60) of a longitude in degrees (-180..180).
int UtmZoneOf(double longitude);

// WKT2 of EPSG:`code`, or nullopt when PROJ does not know it.
std::optional<std::string> WktOfEpsg(int code);

// A short name of a CRS ("WGS 84 / UTM zone 32N"), "" when the WKT is unreadable.
std::string CrsName(const std::string& wkt);
bool IsProjected(const std::string& wkt);
bool IsGeographic(const std::string& wkt);

// The projected CRS for a layer in `sourceWkt` whose extent (in that CRS)
// centres on (cx, cy): the layer's own CRS when it is projected; for
// longitude/latitude data the UTM zone of the centre on the layer's datum
// (EPSG 326zz/327zz for WGS 84). nullopt with `error` when neither applies.
std::optional<std::string> ProjectedTargetFor(const std::string& sourceWkt, double cx, double cy,
                                              std::string* error);

// A transformation from one CRS to another.
class CrsTransform {
 public:
  static std::optional<CrsTransform> Create(const std::string& fromWkt, const std::string& toWkt,
                                            std::string* error);
  CrsTransform(CrsTransform&&) noexcept;
  CrsTransform& operator=(CrsTransform&&) noexcept;
  ~CrsTransform();

  // False when PROJ cannot place the point (outside the CRS's domain).
  bool Apply(Vertex& v) const;

 private:
  explicit CrsTransform(OGRCoordinateTransformation* ct);
  std::unique_ptr<OGRCoordinateTransformation> ct_;
};

}  // namespace zph::gis
