// A receptor grid's values as a GeoTIFF, read back through GDAL: the
// values pixel by pixel, the geotransform that centres each pixel on its
// receptor, the job's coordinate system, no-data where a value is missing.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <gdal_priv.h>

#include <cmath>
#include <memory>

#include "editor/gis/raster_export.h"
#include "editor/gis/target_crs.h"

namespace zph {
namespace {

struct Closer {
  void operator()(GDALDataset* ds) const { GDALClose(ds); }
};

class RasterExport : public ::testing::Test {
 protected:
  // Three columns at x = 0, 25, 50 and three rows at y = 0, 25, 50, listed
  // row by row from the south; the value at column i, row j is 10 j + i + 0.5
  // but the middle receptor's, which has none.
  void SetUp() override {
    ref_ = {*gis::WktOfEpsg(32632), 611000, 5339000};
    field_ = {"hour_1", "1  Hour 1", "ppm", {}, {}, {}};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        field_.points.push_back({25.0 * i, 25.0 * j});
        field_.values.push_back(i == 1 && j == 1 ? NAN : 10.0 * j + i + 0.5);
      }
  }
  std::string Path(const char* name) const { return (dir_.path() + "/" + name).toStdString(); }

  QTemporaryDir dir_;
  gis::GeoReference ref_;
  gis::ReceptorField field_;
};

TEST_F(RasterExport, ValuesGeotransformAndCrsReadBack) {
  const auto result = gis::ExportRaster(field_, ref_, 1.0, Path("grid.tif"));
  ASSERT_TRUE(result.ok()) << result.error;
  std::unique_ptr<GDALDataset, Closer> ds(GDALDataset::Open(Path("grid.tif").c_str(), GDAL_OF_RASTER));
  ASSERT_TRUE(ds);
  ASSERT_EQ(ds->GetRasterXSize(), 3);
  ASSERT_EQ(ds->GetRasterYSize(), 3);
  double t[6];
  ASSERT_EQ(ds->GetGeoTransform(t), CE_None);
  // The north-west pixel's corner half a spacing west and north of the
  // receptor at (0, 50): 611000 - 12.5, 5339050 + 12.5.
  const double expected[6] = {610987.5, 25, 0, 5339062.5, 0, -25};
  for (int k = 0; k < 6; ++k) EXPECT_DOUBLE_EQ(t[k], expected[k]) << k;
  OGRSpatialReference utm;
  utm.importFromEPSG(32632);
  EXPECT_TRUE(ds->GetSpatialRef()->IsSame(&utm));

  GDALRasterBand* band = ds->GetRasterBand(1);
  EXPECT_EQ(band->GetRasterDataType(), GDT_Float32);
  EXPECT_STREQ(band->GetDescription(), "hour_1");
  EXPECT_STREQ(band->GetUnitType(), "ppm");
  int hasNoData = 0;
  EXPECT_EQ(band->GetNoDataValue(&hasNoData), gis::kRasterNoData);
  EXPECT_TRUE(hasNoData);
  float pixels[9];
  ASSERT_EQ(band->RasterIO(GF_Read, 0, 0, 3, 3, pixels, 3, 3, GDT_Float32, 0, 0), CE_None);
  // Rows from the north: y = 50 (j = 2), 25, 0.
  const float want[9] = {20.5f, 21.5f, 22.5f, 10.5f, -9999, 12.5f, 0.5f, 1.5f, 2.5f};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(pixels[k], want[k]) << k;
}

// 25 ft is 7.62 m: the pixel size follows the job's unit.
TEST_F(RasterExport, AJobInFeetHasPixelsInMetres) {
  const auto result = gis::ExportRaster(field_, ref_, 0.3048, Path("feet.tif"));
  ASSERT_TRUE(result.ok()) << result.error;
  std::unique_ptr<GDALDataset, Closer> ds(GDALDataset::Open(Path("feet.tif").c_str(), GDAL_OF_RASTER));
  double t[6];
  ASSERT_EQ(ds->GetGeoTransform(t), CE_None);
  EXPECT_NEAR(t[1], 7.62, 1e-9);
  EXPECT_NEAR(t[0], 611000 - 3.81, 1e-9);
  EXPECT_NEAR(t[3], 5339000 + 50 * 0.3048 + 3.81, 1e-9);
}

TEST_F(RasterExport, UnevenGridsAndScatteredReceptorsAreRefused) {
  gis::ReceptorField uneven = field_;
  for (std::size_t k = 2; k < uneven.points.size(); k += 3) uneven.points[k].x = 60;  // columns at 0, 25, 60
  auto result = gis::ExportRaster(uneven, ref_, 1.0, Path("uneven.tif"));
  EXPECT_EQ(result.error, "uneven.tif: the receptor grid's columns are not evenly spaced, and a raster's pixels are "
                          "all of one size");
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("uneven.tif"))));
  gis::ReceptorField scattered = field_;
  scattered.points[4] = {5, 5};
  result = gis::ExportRaster(scattered, ref_, 1.0, Path("scattered.tif"));
  EXPECT_EQ(result.error.rfind("scattered.tif: the receptors do not form a grid", 0), 0u) << result.error;
}

}  // namespace
}  // namespace zph
