/*
 * Writes receptor values as a GeoTIFF of one band, with each pixel centred on a receptor. The
 * receptors must form a complete grid with even spacing both ways, and the job needs a coordinate
 * system; otherwise the export is refused before any file is created. The pixels are arranged in
 * memory first, and the file is then written through WriteWhole to the path it hands to the
 * callback.
 */
#include "editor/gis/raster_export.h"

#include <QPointF>

#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <cmath>
#include <memory>

#include "editor/gis/gdal_files.h"
#include "editor/gis/gdal_session.h"
#include "editor/results/receptor_grid.h"

namespace zph::gis {
namespace {

// The spacing of `axis` when every step is the same to a millionth of the
// whole span, else 0.
double EvenStep(const std::vector<double>& axis) {
  // The axis needs at least two entries. For 0, 50, 110 the mean step is 55 and the first gap is
  // off by 5, far over the tolerance of 0.00011, so the result is 0.
  const double step = (axis.back() - axis.front()) / static_cast<double>(axis.size() - 1);
  const double tolerance = 1e-6 * (axis.back() - axis.front());
  for (std::size_t k = 1; k < axis.size(); ++k)
    if (std::fabs(axis[k] - axis[k - 1] - step) > tolerance) return 0;
  return step;
}

}  // namespace

ExportResult ExportRaster(const ReceptorField& field, const GeoReference& ref, double scale, const std::string& path) {
  QuietGdal quiet;
  ExportResult result;
  const std::string file = FileNameOf(path);
  const auto refuse = [&](const std::string& why) {
    result.error = file + ": " + why;
    return result;
  };
  if (!ref.Valid()) return refuse("the job has no coordinate system to export in");
  std::vector<QPointF> points;
  for (const Vertex& v : field.points) points.emplace_back(v.x, v.y);
  const std::optional<ReceptorGrid> grid = FindReceptorGrid(points);
  if (!grid)
    return refuse("the receptors do not form a grid (a receptor at every crossing of at least " +
                  std::to_string(kMinGridSide) + " columns and rows), so they make no raster");
  const double dx = EvenStep(grid->xs), dy = EvenStep(grid->ys);
  if (dx == 0 || dy == 0)
    return refuse(std::string("the receptor grid's ") + (dx == 0 ? "columns" : "rows") +
                  " are not evenly spaced, and a raster's pixels are all of one size");

  const JobFrame frame(ref, scale);
  // Turns job lengths into CRS units: with a scale of 0.3048 and a CRS in metres, a step of 100
  // becomes 30.48.
  const double f = scale / frame.MetresPerCrsUnit();
  const Vertex west_north = frame.ToCrs({grid->xs.front(), grid->ys.back()});
  // GDAL wants the outer corner of the north-west pixel, not its centre, hence the half steps: a
  // first receptor at 1000 with a step of 50 puts the edge at 975. The row step is negative
  // because rows run south.
  double transform[6] = {west_north.x - dx * f / 2, dx * f, 0, west_north.y + dy * f / 2, 0, -dy * f};
  const int nx = grid->Nx(), ny = grid->Ny();
  std::vector<float> pixels(static_cast<std::size_t>(nx) * ny);
  for (int row = 0; row < ny; ++row)
    for (int i = 0; i < nx; ++i) {
      // Raster rows start in the north and grid rows in the south: of 3 rows, raster row 0 reads
      // grid row 2.
      const double v = field.values[static_cast<std::size_t>(grid->At(i, ny - 1 - row))];
      pixels[static_cast<std::size_t>(row) * nx + i] = static_cast<float>(std::isfinite(v) ? v : kRasterNoData);
    }

  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
  if (!driver) return refuse("GDAL has no GTiff driver");
  const bool ok = WriteWhole(
      path,
      [&](const std::string& part, std::string* error) {
        std::unique_ptr<GDALDataset, DatasetCloser> ds(driver->Create(part.c_str(), nx, ny, 1, GDT_Float32, nullptr));
        if (!ds) {
          *error = QuietGdal::LastError("the file cannot be created");
          return false;
        }
        // Clears older errors, so that the check after the writing sees only what these calls
        // raised, including the setters whose results are not looked at.
        CPLErrorReset();
        ds->SetGeoTransform(transform);
        ds->SetProjection(ref.wkt.c_str());
        ds->SetMetadataItem("unit", field.unit.c_str());
        ds->SetMetadataItem("value", field.name.c_str());
        ds->SetMetadataItem("about_value", field.title.c_str());
        GDALRasterBand* band = ds->GetRasterBand(1);
        band->SetNoDataValue(kRasterNoData);
        band->SetDescription(field.name.c_str());
        band->SetUnitType(field.unit.c_str());
        const CPLErr written = band->RasterIO(GF_Write, 0, 0, nx, ny, pixels.data(), nx, ny, GDT_Float32, 0, 0);
        // Flushing before the check brings out errors of writes GDAL had held back in its cache.
        ds->FlushCache();
        if (written != CE_None || CPLGetLastErrorType() >= CE_Failure) {
          *error = QuietGdal::LastError("the file cannot be written");
          return false;
        }
        return true;
      },
      &result.error);
  if (ok) result.files.push_back(path);
  else result.error = file + ": " + result.error;
  return result;
}

}  // namespace zph::gis
