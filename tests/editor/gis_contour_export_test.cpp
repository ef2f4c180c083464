// The map's contour bands exported as polygons: one valid (multi)polygon
// per band that covers ground, together exactly the grid's area, and every
// receptor inside the band of its own value and outside every other.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <memory>

#include "editor/gis/contour_export.h"
#include "editor/gis/target_crs.h"

namespace zph {
namespace {

// Each test exports the fixture's grid to a file in a temporary folder and, where a file is
// expected, reopens it through GDAL. The unique_ptr with this deleter closes the dataset with
// GDALClose even when an ASSERT returns early.
struct Closer {
  void operator()(GDALDataset* ds) const { GDALClose(ds); }
};

// A 4 x 3 grid at 20.3 m spacing, values worked out so that five lie on
// band edges (0, 1, 2, 3 and 4) and the rest inside a band.
class ContourExport : public ::testing::Test {
 protected:
  void SetUp() override {
    ref_ = {*gis::WktOfEpsg(32632), 611000, 5339000};
    const double values[3][4] = {{0.37, 1.0, 2.53, 3.91}, {0.21, 1.57, 2.0, 3.0}, {0.0, 0.93, 1.29, 4.0}};
    field_.name = "co_ppm_1h_max2";
    field_.title = "Second-highest 1-hour";
    field_.unit = "ppm";
    field_.edges = {0, 1, 2, 3, 4};
    // Columns run fastest, so point j * 4 + i holds values[j][i]: index 5 is column 1 of row 1,
    // value 1.57, which messages counting from 1 call receptor 6. Points are offsets from the
    // origin in ref_.
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 4; ++i) {
        field_.points.push_back({20.3 * i, 20.3 * j});
        field_.values.push_back(values[j][i]);
      }
  }
  std::string Path(const char* name) const { return (dir_.path() + "/" + name).toStdString(); }

  QTemporaryDir dir_;
  gis::GeoReference ref_;
  gis::ReceptorField field_;
};

TEST_F(ContourExport, EveryReceptorLiesInTheBandOfItsValue) {
  const auto result = gis::ExportContours(field_, ref_, 1.0, Path("bands.gpkg"), gis::ExportFormat::GeoPackage);
  ASSERT_TRUE(result.ok()) << result.error;
  std::unique_ptr<GDALDataset, Closer> ds(GDALDataset::Open(Path("bands.gpkg").c_str(), GDAL_OF_VECTOR));
  ASSERT_TRUE(ds);
  OGRLayer* layer = ds->GetLayerByName("contours");
  ASSERT_NE(layer, nullptr);
  EXPECT_STREQ(layer->GetMetadataItem("unit"), "ppm");
  OGRSpatialReference utm;
  utm.importFromEPSG(32632);
  EXPECT_TRUE(layer->GetSpatialRef()->IsSame(&utm));

  struct Band {
    double low, high;
    std::unique_ptr<OGRGeometry> geometry;
  };
  std::vector<Band> bands;
  double area = 0;
  for (auto& f : *layer) {
    // The count of bands read so far gives the expected number, so features must come in order,
    // numbered from 1.
    EXPECT_EQ(f->GetFieldAsInteger("band"), static_cast<int>(bands.size()) + 1);
    EXPECT_STREQ(f->GetFieldAsString("unit"), "ppm");
    EXPECT_STREQ(f->GetFieldAsString("value"), "co_ppm_1h_max2");
    // The feature owns its geometry and is gone after this pass of the loop, so the band keeps a
    // clone for the distance checks below.
    Band b{f->GetFieldAsDouble("low"), f->GetFieldAsDouble("high"), std::unique_ptr<OGRGeometry>(f->GetGeometryRef()->clone())};
    EXPECT_TRUE(b.geometry->IsValid()) << "band " << bands.size() + 1;
    // The cast needs a multipolygon in each feature, even for a band of one piece. In the sum an
    // overlap would add area and a gap would take some away.
    area += b.geometry->toMultiPolygon()->get_Area();
    bands.push_back(std::move(b));
  }
  // Fatal, because the lines below index bands 0 and 3.
  ASSERT_EQ(bands.size(), 4u);
  EXPECT_EQ(bands[0].low, 0);
  EXPECT_EQ(bands[3].high, 4);
  // The bands meet only along their edges: together the grid's 60.9 m x 40.6 m.
  EXPECT_NEAR(area, 60.9 * 40.6, 1e-6);

  for (std::size_t k = 0; k < field_.points.size(); ++k) {
    const double v = field_.values[k];
    OGRPoint at(611000 + field_.points[k].x, 5339000 + field_.points[k].y);
    bool covered = false;
    for (const Band& b : bands) {
      // The distance is 0 for a point inside or on the edge; the tolerances leave room for
      // rounding in the large UTM coordinates.
      const double distance = b.geometry->Distance(&at);
      // Both ends count, so a value on an edge matches two bands: 2.0 fits 1-2 and 2-3. Touching
      // one of them is enough, but it must stay over 1 mm away from 0-1 and 3-4.
      if (v >= b.low && v <= b.high) covered = covered || distance < 1e-6;
      else EXPECT_GT(distance, 1e-3) << "receptor " << k + 1 << " of value " << v << " in band " << b.low << "-" << b.high;
    }
    EXPECT_TRUE(covered) << "receptor " << k + 1 << " of value " << v;
  }
}

TEST_F(ContourExport, GeoJsonBandsComeInLongitudeLatitude) {
  const auto result = gis::ExportContours(field_, ref_, 1.0, Path("bands.geojson"), gis::ExportFormat::GeoJson);
  ASSERT_TRUE(result.ok()) << result.error;
  std::unique_ptr<GDALDataset, Closer> ds(GDALDataset::Open(Path("bands.geojson").c_str(), GDAL_OF_VECTOR));
  ASSERT_TRUE(ds);
  OGRLayer* layer = ds->GetLayer(0);
  EXPECT_TRUE(layer->GetSpatialRef()->IsGeographic());
  EXPECT_EQ(layer->GetFeatureCount(), 4);
  OGREnvelope box;
  layer->GetExtent(&box);
  // 111 km east of zone 32's meridian at about 48.2 N: near 10.49 E.
  EXPECT_NEAR(box.MinX, 10.49, 0.02);
  // The tolerances are far wider than the grid but still catch swapped axes, which would put about
  // 48 in MinX.
  EXPECT_NEAR(box.MinY, 48.2, 0.05);
}

TEST_F(ContourExport, RefusalsNameTheFileAndMakeNone) {
  struct Case {
    const char* name;
    std::function<void(gis::ReceptorField&, gis::GeoReference&)> spoil;
    const char* message;
  };
  // Each case breaks one thing. Dropping the last point with its value keeps both lists the same
  // length and leaves 11 receptors for 12 crossings, so the grid check is what refuses it.
  const Case cases[] = {
      {"a.gpkg", [](auto& f, auto&) { f.values[5] = NAN; },
       "a.gpkg: receptor 6 has no value of Second-highest 1-hour: contours need a value at every receptor"},
      {"b.gpkg", [](auto& f, auto&) { f.points.pop_back(), f.values.pop_back(); },
       "b.gpkg: the receptors do not form a grid (a receptor at every crossing of at least 3 columns and rows), so "
       "they have no contours"},
      {"c.gpkg", [](auto&, auto& r) { r = {}; }, "c.gpkg: the job has no coordinate system to export in"}};
  for (const Case& c : cases) {
    // Fresh copies keep one case's damage out of the next.
    gis::ReceptorField field = field_;
    gis::GeoReference ref = ref_;
    c.spoil(field, ref);
    const auto result = gis::ExportContours(field, ref, 1.0, Path(c.name), gis::ExportFormat::GeoPackage);
    EXPECT_EQ(result.error, c.message);
    // Each case has its own file name, so a file found here can only come from its own refused
    // export.
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path(c.name))));
  }
}

}  // namespace
}  // namespace zph
