/*
 * Reads coordinate systems from WKT, picks the projected one an import is drawn in, and moves
 * vertices between systems. Every function parses its WKT afresh, so no state is shared and
 * callers pass plain strings around. A caller gets a target from ProjectedTargetFor, hands source
 * and target to CrsTransform::Create, and then calls Apply for each vertex.
 */
#include "editor/gis/target_crs.h"

#include <ogr_spatialref.h>

#include <cmath>

#include "editor/gis/gdal_session.h"

namespace zph::gis {
namespace {

bool Import(OGRSpatialReference& srs, const std::string& wkt) {
  // Without this, EPSG:4326 would expect latitude first and x and y would change places. Both ends
  // of a transformation are read here, so they agree.
  srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  return !wkt.empty() && srs.importFromWkt(wkt.c_str()) == OGRERR_NONE;
}

std::string Wkt2(const OGRSpatialReference& srs) {
  char* out = nullptr;
  const char* options[] = {"FORMAT=WKT2_2019", "MULTILINE=NO", nullptr};
  std::string wkt;
  // The exported text is allocated by GDAL, so it is copied into the string before CPLFree
  // releases it.
  if (srs.exportToWkt(&out, options) == OGRERR_NONE && out) wkt = out;
  CPLFree(out);
  return wkt;
}

}  // namespace

int UtmZoneOf(double longitude) {
  // Zones are 6 degrees wide and start at -180: longitude 9 gives floor(189 / 6) + 1 = 32.
  // Longitude 180 would give 61, which the next line brings back to 60.
  const int zone = static_cast<int>(std::floor((longitude + 180.0) / 6.0)) + 1;
  return zone < 1 ? 1 : zone > 60 ? 60 : zone;
}

std::optional<std::string> WktOfEpsg(int code) {
  QuietGdal quiet;
  OGRSpatialReference srs;
  if (srs.importFromEPSG(code) != OGRERR_NONE) return std::nullopt;
  return Wkt2(srs);
}

std::string CrsName(const std::string& wkt) {
  QuietGdal quiet;
  OGRSpatialReference srs;
  if (!Import(srs, wkt)) return "";
  const char* name = srs.GetName();
  // A readable system without a name must not return "", since that means unreadable WKT.
  return name ? name : "unnamed";
}

bool IsProjected(const std::string& wkt) {
  QuietGdal quiet;
  OGRSpatialReference srs;
  return Import(srs, wkt) && srs.IsProjected();
}

bool IsGeographic(const std::string& wkt) {
  QuietGdal quiet;
  OGRSpatialReference srs;
  return Import(srs, wkt) && srs.IsGeographic();
}

std::optional<std::string> ProjectedTargetFor(const std::string& sourceWkt, double cx, double cy,
                                              std::string* error) {
  QuietGdal quiet;
  OGRSpatialReference source;
  if (!Import(source, sourceWkt)) {
    *error = "the layer has no coordinate system";
    return std::nullopt;
  }
  if (source.IsProjected()) return Wkt2(source);
  if (!source.IsGeographic()) {
    *error = "the layer's coordinate system is neither projected nor longitude/latitude";
    return std::nullopt;
  }
  // Written as a negated "within range" so that a NaN centre, which fails every comparison, is
  // refused too.
  if (!(std::fabs(cx) <= 180 && std::fabs(cy) <= 90)) {
    *error = "the layer's centre is not a longitude/latitude";
    return std::nullopt;
  }
  const int zone = UtmZoneOf(cx);
  const bool north = cy >= 0;
  OGRSpatialReference target;
  const char* authority = source.GetAuthorityName(nullptr);
  const char* code = source.GetAuthorityCode(nullptr);
  if (authority && code && std::string(authority) == "EPSG" && std::string(code) == "4326") {
    // Zone 32 gives 32632 in the north and 32732 in the south; the equator counts as north.
    target.importFromEPSG((north ? 32600 : 32700) + zone);
  } else {
    // Copying the geographic system first keeps the layer's own datum under the UTM projection.
    target.CopyGeogCSFrom(&source);
    target.SetUTM(zone, north);
  }
  return Wkt2(target);
}

CrsTransform::CrsTransform(OGRCoordinateTransformation* ct) : ct_(ct) {}
// The move members and the destructor are defined here because deleting the transformation needs
// its complete type, which the header only forward-declares.
CrsTransform::CrsTransform(CrsTransform&&) noexcept = default;
CrsTransform& CrsTransform::operator=(CrsTransform&&) noexcept = default;
CrsTransform::~CrsTransform() = default;

std::optional<CrsTransform> CrsTransform::Create(const std::string& fromWkt,
                                                 const std::string& toWkt, std::string* error) {
  QuietGdal quiet;
  OGRSpatialReference from, to;
  if (!Import(from, fromWkt) || !Import(to, toWkt)) {
    *error = "a coordinate system cannot be read";
    return std::nullopt;
  }
  OGRCoordinateTransformation* ct = OGRCreateCoordinateTransformation(&from, &to);
  if (ct == nullptr) {
    *error = "PROJ finds no transformation from " + CrsName(fromWkt) + " to " + CrsName(toWkt) +
             " (" + QuietGdal::LastError("no operation") + ")";
    return std::nullopt;
  }
  return CrsTransform(ct);
}

bool CrsTransform::Apply(Vertex& v) const {
  QuietGdal quiet;
  // Works on copies, so a vertex that cannot be placed keeps its old coordinates.
  double x = v.x, y = v.y;
  if (!ct_->Transform(1, &x, &y) || !std::isfinite(x) || !std::isfinite(y)) return false;
  v = {x, y};
  return true;
}

}  // namespace zph::gis
