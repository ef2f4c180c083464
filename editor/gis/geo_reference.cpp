/*
 * Ties a job's plan coordinates to a projected coordinate system. SidecarText and ParseSidecar
 * write and read the reference as one text, with the origin tucked into a REMARK that is kept out
 * of GeoReference::wkt. JobFrame then converts points both ways, using that origin and the ratio
 * of the two length units.
 */
#include "editor/gis/geo_reference.h"

#include <ogr_spatialref.h>

#include <charconv>
#include <cstdio>

#include "editor/gis/gdal_session.h"

namespace zph::gis {
namespace {

constexpr const char* kRemarkStart = ",REMARK[\"ZPH origin X=";

// Shortest plain decimal that reads back to the same double.
std::string Exact(double v) {
  // Fixed notation of a finite double takes at most some 330 characters, so the buffer always
  // suffices.
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

std::string WithoutRemark(const std::string& wkt) {
  const auto at = wkt.find(kRemarkStart);
  if (at == std::string::npos) return wkt;
  // The cut runs from the comma to the closing bracket, which leaves the brackets around it
  // balanced. A remark without an end is left in place.
  const auto end = wkt.find("\"]", at + 1);
  if (end == std::string::npos) return wkt;
  return wkt.substr(0, at) + wkt.substr(end + 2);
}

bool ReadOrigin(const std::string& text, double* x, double* y) {
  const auto at = text.find(kRemarkStart);
  if (at == std::string::npos) return false;
  return std::sscanf(text.c_str() + at + std::char_traits<char>::length(kRemarkStart),
                     "%lf Y=%lf", x, y) == 2;
}

}  // namespace

std::string SidecarPath(const std::string& jobPath) {
  const auto slash = jobPath.find_last_of("/\\");
  const auto dot = jobPath.find_last_of('.');
  // A dot counts only after the last slash: "a.b/job" has no extension and becomes "a.b/job.prj".
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (hasExtension ? jobPath.substr(0, dot) : jobPath) + ".prj";
}

std::string SidecarText(const GeoReference& ref) {
  // A REMARK is the last attribute of a WKT2 CRS, after its identifiers.
  std::string wkt = WithoutRemark(ref.wkt);
  // The last bracket closes the CRS itself, so the remark goes in just before it. An old remark
  // was removed above, so saving again does not stack them.
  const auto close = wkt.find_last_of(']');
  if (close == std::string::npos) return wkt;
  return wkt.substr(0, close) + kRemarkStart + Exact(ref.originX) + " Y=" + Exact(ref.originY) +
         "\"]" + wkt.substr(close);
}

std::optional<GeoReference> ParseSidecar(const std::string& text, std::string* error) {
  QuietGdal quiet;
  std::string wkt = text;
  while (!wkt.empty() && (wkt.back() == '\n' || wkt.back() == '\r' || wkt.back() == ' '))
    wkt.pop_back();
  OGRSpatialReference srs;
  if (srs.importFromWkt(wkt.c_str()) != OGRERR_NONE) {
    *error = "the coordinate system cannot be read (" + QuietGdal::LastError("not WKT") + ")";
    return std::nullopt;
  }
  if (!srs.IsProjected()) {
    *error = "the coordinate system is not a projected one";
    return std::nullopt;
  }
  GeoReference ref;
  char* out = nullptr;
  const char* options[] = {"FORMAT=WKT2_2019", "MULTILINE=NO", nullptr};
  srs.exportToWkt(&out, options);
  ref.wkt = WithoutRemark(out ? out : wkt);
  CPLFree(out);
  // Read from the input text, because ref.wkt has already lost its remark.
  ReadOrigin(wkt, &ref.originX, &ref.originY);
  return ref;
}

JobFrame::JobFrame(const GeoReference& ref, double scale) : ref_(ref), scale_(scale) {
  QuietGdal quiet;
  OGRSpatialReference srs;
  if (!ref.wkt.empty() && srs.importFromWkt(ref.wkt.c_str()) == OGRERR_NONE)
    metresPerCrsUnit_ = srs.GetLinearUnits();
  // Covers an empty or unreadable CRS as well as a useless unit: lengths then count as metres, and
  // ToCrs never divides by 0.
  if (!(metresPerCrsUnit_ > 0)) metresPerCrsUnit_ = 1;
}

Vertex JobFrame::ToJob(Vertex crs) const {
  // Through metres to job units: with a CRS in metres and a scale of 0.3048, a point 304.8 east of
  // the origin gets x = 1000. The scale must not be 0.
  const double f = metresPerCrsUnit_ / scale_;
  return {(crs.x - ref_.originX) * f, (crs.y - ref_.originY) * f};
}

Vertex JobFrame::ToCrs(Vertex job) const {
  const double f = scale_ / metresPerCrsUnit_;
  return {ref_.originX + job.x * f, ref_.originY + job.y * f};
}

}  // namespace zph::gis
