// GeoReference: where a job lies on the earth. The job's plan coordinates
// are lengths in its own unit from an origin; the origin is a point of a
// projected coordinate system (CRS). Keeping the origin lets the deck hold
// small numbers that fit the report's columns while exports go back to the
// real coordinates.
//
// The job keeps it in a sidecar beside the job file, NAME.prj: one line of
// well-known text (WKT2) of the CRS, as GIS tools keep beside their data,
// with the origin as the CRS's REMARK, "ZPH origin X=<x> Y=<y>" in CRS units.
// The deck itself never changes.
#pragma once

#include <optional>
#include <string>

#include "editor/gis/vector_layer.h"

namespace zph::gis {

struct GeoReference {
  std::string wkt;  // the CRS, WKT2; empty: the job has no place on the earth
  double originX = 0, originY = 0;  // CRS coordinates of the job's (0, 0)

  bool Valid() const { return !wkt.empty(); }
  bool operator==(const GeoReference&) const = default;
};

// NAME.prj beside NAME.dat (the job file's extension replaced, or added).
std::string SidecarPath(const std::string& jobPath);

// The sidecar's one line (no line end).
std::string SidecarText(const GeoReference& ref);

// Reads a sidecar's text. A WKT without the remark gives origin (0, 0).
// nullopt with `error` set when GDAL cannot read the CRS or it is not projected.
std::optional<GeoReference> ParseSidecar(const std::string& text, std::string* error);

// Converts between the job's plane (job length units from the origin; `scale`
// metres per unit) and the CRS (its own linear unit).
class JobFrame {
 public:
  JobFrame(const GeoReference& ref, double scale);
  Vertex ToJob(Vertex crs) const;
  Vertex ToCrs(Vertex job) const;
  double MetresPerCrsUnit() const { return metresPerCrsUnit_; }

 private:
  GeoReference ref_;
  double scale_;
  double metresPerCrsUnit_ = 1;
};

}  // namespace zph::gis
