/*
 * Turns receptor values into filled contour bands and writes them as one polygon layer. A job that
 * cannot be contoured is turned away first; then the receptors are matched to a grid, and each
 * pair of neighbouring legend edges is cut out of the field as many small pieces. The pieces are
 * moved to the CRS, joined and stored as one feature per band. WriteVectorFile runs the filling
 * step, so a failure there leaves no half-made file behind.
 */
#include "editor/gis/contour_export.h"

#include <QPointF>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <memory>

#include "editor/gis/gdal_files.h"
#include "editor/gis/gdal_session.h"
#include "editor/results/contours.h"
#include "editor/results/receptor_grid.h"

namespace zph::gis {
namespace {

// The pieces of one band joined: GEOS dissolves the edges the triangles'
// pieces share, so the band is one clean (multi)polygon.
std::unique_ptr<OGRGeometry> BandGeometry(const std::vector<QPolygonF>& pieces, const JobFrame& frame) {
  OGRMultiPolygon all;
  for (const QPolygonF& piece : pieces) {
    OGRLinearRing ring;
    for (const QPointF& q : piece) {
      const Vertex v = frame.ToCrs({q.x(), q.y()});
      ring.addPoint(v.x, v.y);
    }
    // A ring must end on its first point, and a piece need not repeat it.
    ring.closeRings();
    OGRPolygon polygon;
    polygon.addRing(&ring);
    all.addGeometry(&polygon);
  }
  // Without GEOS there is no union: the pieces go out side by side, covering the same ground but
  // with their shared edges still in place. A failed union falls back to the same result.
  if (!OGRGeometryFactory::haveGEOS()) return std::unique_ptr<OGRGeometry>(all.clone());
  std::unique_ptr<OGRGeometry> joined(all.UnionCascaded());
  if (!joined) return std::unique_ptr<OGRGeometry>(all.clone());
  // A GeoPackage layer of multipolygons holds polygons as one-part multipolygons.
  return std::unique_ptr<OGRGeometry>(OGRGeometryFactory::forceToMultiPolygon(joined.release()));
}

// Gives the reason not to export, or an empty string to go on. Values are matched to receptors by
// position, so the message for index 4 names receptor 5; infinities are refused along with NaN.
std::string Refusal(const ReceptorField& field, const GeoReference& ref) {
  if (!ref.Valid()) return "the job has no coordinate system to export in";
  if (field.points.empty()) return "there are no results to draw contours of";
  for (std::size_t k = 0; k < field.values.size(); ++k)
    if (!std::isfinite(field.values[k]))
      return "receptor " + std::to_string(k + 1) + " has no value of " + field.title +
             ": contours need a value at every receptor";
  // Bands lie between edges, so n edges make n - 1 bands and one edge makes none.
  if (field.edges.size() < 2) return "the legend has no bands";
  return "";
}

}  // namespace

ExportResult ExportContours(const ReceptorField& field, const GeoReference& ref, double scale,
                            const std::string& path, ExportFormat format) {
  // Made before any GDAL call and kept to the end, so that messages from the whole export are
  // collected.
  QuietGdal quiet;
  ExportResult result;
  const std::string file = FileNameOf(path);
  if (const std::string why = Refusal(field, ref); !why.empty()) {
    result.error = file + ": " + why;
    return result;
  }
  std::vector<QPointF> points;
  for (const Vertex& v : field.points) points.emplace_back(v.x, v.y);
  const std::optional<ReceptorGrid> grid = FindReceptorGrid(points);
  if (!grid) {
    result.error = file + ": the receptors do not form a grid (a receptor at every crossing of at least " +
                   std::to_string(kMinGridSide) + " columns and rows), so they have no contours";
    return result;
  }
  const ContourField contours(*grid, field.values);
  const JobFrame frame(ref, scale);
  OGRSpatialReference srs;
  // Keeps x as easting and y as northing, the order BandGeometry gives its points in, even for a
  // CRS whose definition puts northing first.
  srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  srs.importFromWkt(ref.wkt.c_str());
  const LayerInfo info{"contours", wkbMultiPolygon,
                       "Bands of " + field.title + " in " + field.unit,
                       {{"unit", field.unit}, {"value", field.name}, {"about_value", field.title}}};
  const bool ok = WriteVectorFile(
      format == ExportFormat::GeoJson ? "GeoJSON" : "GPKG", path,
      [&](GDALDataset& ds, std::string* error) {
        OGRLayer* layer = CreateLayer(ds, srs, format, info);
        if (!layer) {
          *error = "the contours layer cannot be made (" + QuietGdal::LastError("GDAL refused it") + ")";
          return false;
        }
        AddField(*layer, "band", OFTInteger);
        AddField(*layer, "low", OFTReal);
        AddField(*layer, "high", OFTReal);
        AddField(*layer, "unit", OFTString);
        AddField(*layer, "value", OFTString);
        // Edges 0, 5, 10 give band 1 from 0 to 5 and band 2 from 5 to 10. A skipped band keeps its
        // number, so the numbers still match the legend when there are gaps.
        for (std::size_t b = 0; b + 1 < field.edges.size(); ++b) {
          const std::vector<QPolygonF> pieces = contours.Band(field.edges[b], field.edges[b + 1]);
          if (pieces.empty()) continue;  // a band the field never reaches
          OGRFeature f(layer->GetLayerDefn());
          f.SetField("band", static_cast<int>(b + 1));
          f.SetField("low", field.edges[b]);
          f.SetField("high", field.edges[b + 1]);
          f.SetField("unit", field.unit.c_str());
          f.SetField("value", field.name.c_str());
          // The feature takes ownership of the geometry here, hence the release().
          f.SetGeometryDirectly(BandGeometry(pieces, frame).release());
          if (layer->CreateFeature(&f) != OGRERR_NONE) {
            *error = "band " + std::to_string(b + 1) + " cannot be written (" +
                     QuietGdal::LastError("GDAL refused it") + ")";
            return false;
          }
        }
        return true;
      },
      &result.error);
  if (ok) result.files.push_back(path);
  else result.error = file + ": " + result.error;
  return result;
}

}  // namespace zph::gis
