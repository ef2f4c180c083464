// Import of links and receptors from vector files the tests write through
// GDAL: positions in a UTM zone against values worked out independently,
// attribute mapping, splitting and simplification, and every refused input.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "editor/gis/link_import.h"
#include "editor/gis/receptor_import.h"
#include "editor/gis/target_crs.h"
#include "gis_test_support.h"

namespace zph {
namespace {

using gis::GeometryKind;
using testing::FixtureFeature;
using testing::FixtureField;
using testing::WriteFixture;

class GisImport : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (dir_.path() + "/" + name.c_str()).toStdString(); }

  gis::VectorLayer Read(const std::string& path) {
    std::string error;
    auto layer = gis::ReadVectorLayer(path, &error);
    EXPECT_TRUE(layer) << error;
    return layer ? *layer : gis::VectorLayer{};
  }

  // A job without a CRS takes the layer's projected one or the UTM zone of
  // its centre, as the import dialog proposes.
  gis::ImportFrame DefaultFrame(const gis::VectorLayer& layer) {
    gis::ImportFrame frame;
    std::string error;
    frame.targetWkt = gis::DefaultTarget(layer.preview, layer.preview.crsWkt, &error);
    return frame;
  }

  gis::LinkImportPlan Links(const std::string& path, const gis::LinkFieldMap& map = {},
                            const gis::LinkImportOptions& options = {}) {
    const auto layer = Read(path);
    return gis::PlanLinkImport(layer, DefaultFrame(layer), map, gis::LinkDefaults{}, options, job_);
  }

  QTemporaryDir dir_;
  JobModel job_;
};

// The UTM coordinates below are worked out with Krueger's series for the
// transverse Mercator (Karney 2011, J. Geodesy 85, eqs. 9, 35 and 36, to the
// sixth order in n), WGS 84 (a = 6378137 m, f = 1/298.257223563), zone 32
// (central meridian 9 E), k0 = 0.9996, false easting 500000 m:
//   n = f/(2-f), A = a/(1+n) (1 + n^2/4 + n^4/64 + n^6/256) = 6367449.14582 m
//   t = sinh(atanh(sin phi) - e atanh(e sin phi)), xi = atan2(t, cos dlam),
//   eta = atanh(sin dlam / sqrt(1+t^2)),
//   E = 500000 + k0 A (eta + sum a_j cos 2j xi sinh 2j eta),
//   N = k0 A (xi + sum a_j sin 2j xi cosh 2j eta).
//   48.2 N, 10.50 E -> E 611458.6858, N 5339617.5431
//   48.2 N, 10.51 E -> E 612201.7248, N 5339632.0963
//   48.0 N,  9.00 E -> E 500000.0000, N 5316300.2245 (on the central meridian:
//   k0 times the meridian arc of 5318427.94 m)
// The origin is the whole kilometre below and left of the layer: 611000, 5339000.
TEST_F(GisImport, LonLatLinkEndsLandInTheUtmZoneOfTheLayersCentre) {
  const std::string path = Path("road.geojson");
  ASSERT_TRUE(WriteFixture(path, "GeoJSON", 4326, wkbLineString, {},
                           {{"LINESTRING (10.5 48.2, 10.51 48.2)", {}}}));
  const auto plan = Links(path);
  ASSERT_TRUE(plan.ok()) << plan.error;
  EXPECT_EQ(gis::CrsName(plan.ref.wkt), "WGS 84 / UTM zone 32N");
  EXPECT_EQ(plan.ref.originX, 611000);
  EXPECT_EQ(plan.ref.originY, 5339000);
  ASSERT_EQ(plan.links.size(), 1u);
  EXPECT_NEAR(plan.links[0].x1, 458.6858, 1e-3);
  EXPECT_NEAR(plan.links[0].y1, 617.5431, 1e-3);
  EXPECT_NEAR(plan.links[0].x2, 1201.7248, 1e-3);
  EXPECT_NEAR(plan.links[0].y2, 632.0963, 1e-3);

  // Applied, the job holds the same ends as 32-bit reals, still within a millimetre.
  gis::AddLinks(job_, plan.links);
  EXPECT_EQ(job_.NLINK, 1);
  EXPECT_NEAR(job_.Link(1).XL1, 458.6858, 1e-3);
  EXPECT_NEAR(job_.Link(1).YL2, 632.0963, 1e-3);
  EXPECT_TRUE(job_.unsavedChanges);
}

// KML is always longitude/latitude on WGS 84: the same road lands on the same ends.
TEST_F(GisImport, KmlRoadAndTheLayerPreview) {
  const std::string path = Path("road.kml");
  ASSERT_TRUE(WriteFixture(path, "KML", 4326, wkbLineString, {{"Name", OFTString}},
                           {{"LINESTRING (10.5 48.2, 10.51 48.2)", {"Ring"}}}));
  const auto layer = Read(path);
  EXPECT_EQ(layer.preview.kind, GeometryKind::Lines);
  EXPECT_EQ(layer.preview.featureCount, 1);
  EXPECT_TRUE(layer.preview.geographic);
  EXPECT_EQ(layer.preview.fileName, "road.kml");
  EXPECT_GE(layer.FieldIndex("Name"), 0);
  const auto plan = gis::PlanLinkImport(layer, DefaultFrame(layer), {layer.FieldIndex("Name")}, {}, {}, job_);
  ASSERT_TRUE(plan.ok()) << plan.error;
  EXPECT_EQ(plan.links.at(0).name, "Ring");
  EXPECT_NEAR(plan.links[0].x1, 458.6858, 1e-3);
  EXPECT_NEAR(plan.links[0].y2, 632.0963, 1e-3);
}

TEST_F(GisImport, ReceptorOnTheCentralMeridianAndInFeet) {
  const std::string path = Path("sites.geojson");
  ASSERT_TRUE(WriteFixture(path, "GeoJSON", 4326, wkbPoint, {{"name", OFTString}},
                           {{"POINT (9 48)", {"School"}}, {"POINT (10.5 48.2)", {"Clinic"}}}));
  const auto layer = Read(path);
  EXPECT_EQ(layer.preview.kind, GeometryKind::Points);
  EXPECT_EQ(layer.preview.featureCount, 2);
  EXPECT_TRUE(layer.preview.geographic);

  // Centre 9.75 E: zone 32. Origin 500000, 5316000.
  auto plan = gis::PlanReceptorImport(layer, DefaultFrame(layer), {0, -1}, 1.8, job_);
  ASSERT_TRUE(plan.ok()) << plan.error;
  ASSERT_EQ(plan.receptors.size(), 2u);
  EXPECT_EQ(plan.receptors[0].name, "School");
  EXPECT_NEAR(plan.receptors[0].x, 0, 1e-3);
  EXPECT_NEAR(plan.receptors[0].y, 300.2245, 1e-3);
  EXPECT_NEAR(plan.receptors[1].x, 111458.6858, 1e-3);
  EXPECT_NEAR(plan.receptors[1].y, 23617.5431, 1e-3);
  EXPECT_DOUBLE_EQ(plan.receptors[0].z, 1.8);

  // A job in feet gets the same places in feet: 300.2245 m / 0.3048.
  job_.SCALE = 0.3048f;
  plan = gis::PlanReceptorImport(layer, DefaultFrame(layer), {}, 5.9, job_);
  ASSERT_TRUE(plan.ok()) << plan.error;
  EXPECT_NEAR(plan.receptors[0].y, 984.9885, 1e-3);
  EXPECT_EQ(plan.receptors[0].name, "");
}

TEST_F(GisImport, ProjectedShapefileKeepsItsCrsAndJobsOwnFrameIsUsed) {
  const std::string path = Path("roads.shp");
  ASSERT_TRUE(WriteFixture(path, "ESRI Shapefile", 32632, wkbLineString, {},
                           {{"LINESTRING (612345.5 5340100.25, 612445.5 5340200.25)", {}}}));
  auto plan = Links(path);
  ASSERT_TRUE(plan.ok()) << plan.error;
  EXPECT_EQ(gis::CrsName(plan.ref.wkt), "WGS 84 / UTM zone 32N");
  EXPECT_EQ(plan.ref.originX, 612000);
  EXPECT_EQ(plan.ref.originY, 5340000);
  EXPECT_NEAR(plan.links[0].x1, 345.5, 1e-6);
  EXPECT_NEAR(plan.links[0].y2, 200.25, 1e-6);

  // A job that already lies somewhere keeps its CRS and origin.
  const auto layer = Read(path);
  gis::ImportFrame frame;
  frame.job = {plan.ref.wkt, 612300, 5340150};
  plan = gis::PlanLinkImport(layer, frame, {}, {}, {}, job_);
  ASSERT_TRUE(plan.ok()) << plan.error;
  EXPECT_EQ(plan.ref.originX, 612300);
  EXPECT_NEAR(plan.links[0].x1, 45.5, 1e-6);
  EXPECT_NEAR(plan.links[0].y1, -49.75, 1e-6);
}

TEST_F(GisImport, AttributesMapToLinkFieldsAndDefaultsFillTheRest) {
  const std::string path = Path("net.gpkg");
  const std::vector<FixtureField> fields = {{"road", OFTString}, {"kind", OFTString},
                                            {"h", OFTReal},      {"w", OFTReal},
                                            {"aadt", OFTReal},   {"ef", OFTReal}};
  ASSERT_TRUE(WriteFixture(path, "GPKG", 32632, wkbLineString, fields,
                           {{"LINESTRING (600000 5300000, 600100 5300000, 600100 5300100)",
                             {"High Street North", "DP", "-2.5", "14", "1500", "7.25"}},
                            {"LINESTRING (600200 5300000, 600300 5300000)",
                             {"Ring", "", "", "", "", ""}}}));
  gis::LinkFieldMap map{0, 1, 2, 3, 4, 5};
  const auto plan = Links(path, map);
  ASSERT_TRUE(plan.ok()) << plan.error;
  ASSERT_EQ(plan.links.size(), 3u);
  // A road split in two keeps its name, numbered, within the 12 characters.
  EXPECT_EQ(plan.links[0].name, "High Stree 1");
  EXPECT_EQ(plan.links[1].name, "High Stree 2");
  EXPECT_EQ(plan.links[2].name, "Ring");
  // The names cut to fit are named with what they became.
  ASSERT_EQ(plan.cutNames.size(), 2u);
  EXPECT_EQ(plan.cutNames[0].from, "High Street North 1");
  EXPECT_EQ(plan.cutNames[0].to, "High Stree 1");
  EXPECT_EQ(gis::CutNamesText(plan.cutNames, 12),
            "2 names are longer than 12 characters and are cut: \"High Street North 1\" becomes \"High Stree 1\", "
            "\"High Street North 2\" becomes \"High Stree 2\".");
  EXPECT_EQ(plan.links[0].type, 2);
  EXPECT_DOUBLE_EQ(plan.links[0].height, -2.5);
  EXPECT_DOUBLE_EQ(plan.links[0].width, 14);
  EXPECT_EQ(plan.links[0].traffic, 1500);
  EXPECT_EQ(plan.links[0].emission, 7.25);
  // The second link starts where the first ends.
  EXPECT_DOUBLE_EQ(plan.links[1].x1, plan.links[0].x2);
  EXPECT_DOUBLE_EQ(plan.links[1].y2, 100);
  // Empty attributes take the defaults.
  EXPECT_EQ(plan.links[2].type, 1);
  EXPECT_DOUBLE_EQ(plan.links[2].width, 10);
  EXPECT_FALSE(plan.links[2].traffic.has_value());  // no default: left to be typed

  // A slot an intersection link once held keeps nothing of it.
  job_.Link(1).STPL = 50;
  job_.RunSlot(3).INT[0].NCYC = 5;
  gis::AddLinks(job_, plan.links);
  EXPECT_EQ(job_.NLINK, 3);
  EXPECT_EQ(job_.Link(1).STPL, 0);
  EXPECT_EQ(job_.RunSlot(3).INT[0], IntersectionRun{});
  EXPECT_EQ(job_.Link(1).LNAME.str(), "High Stree 1");
  EXPECT_EQ(job_.Link(3).LNAME.str(), "Ring        ");
  for (int h = 1; h <= job_.RunSlots(); ++h) {
    EXPECT_FLOAT_EQ(job_.RunSlot(h).VPHL[0], 1500);
    EXPECT_FLOAT_EQ(job_.RunSlot(h).EFL[1], 7.25f);
  }
}

TEST(GisLinkType, TextsThatNameALinkType) {
  const std::pair<const char*, int> cases[] = {
      {"1", 1}, {"AG", 1}, {"at-grade", 1}, {" dp ", 2}, {"Fill", 3}, {"BG", 4},
      {"Parking Lot", 5}, {"5", 5}, {"6", 0}, {"IN", 0}, {"road", 0}, {"", 0}};
  for (const auto& [text, code] : cases) EXPECT_EQ(gis::LinkTypeOf(text).value_or(0), code) << text;
}

// Vertices: A(0,0) B(100,0.4) C(200,0) D(300,100) E(400,200). D lies on the
// chord C-E (0 m off), B 0.4 m off the chord A-C, C some 70 m off any chord.
TEST(GisSimplify, StraightestVerticesGoFirstUntilToleranceAndLimitAreMet) {
  const gis::Polyline road = {{0, 0}, {100, 0.4}, {200, 0}, {300, 100}, {400, 200}};
  struct Case {
    double tolerance;
    int limit;
    bool fits;
    int segments;
  } cases[] = {
      {0.1, -1, true, 3},  // only D goes
      {1.0, -1, true, 2},  // D, then B
      {0.0, -1, true, 3},  // D is exactly on its chord
      {0.0, 2, true, 2},   // the limit takes B too
      {0.0, 1, true, 1},   // and C: one link from end to end
      {-1, -1, true, 4},   // nothing within a negative tolerance
  };
  for (const Case& c : cases) {
    std::vector<gis::Polyline> lines = {road};
    EXPECT_EQ(gis::Simplify(lines, c.tolerance, c.limit), c.fits) << c.tolerance << " " << c.limit;
    EXPECT_EQ(gis::SegmentCount(lines), c.segments) << c.tolerance << " " << c.limit;
    EXPECT_EQ(lines[0].front(), road.front());
    EXPECT_EQ(lines[0].back(), road.back());
  }
  std::vector<gis::Polyline> two = {{{0, 0}, {1, 1}, {2, 0}}, {{5, 5}, {6, 6}}};
  EXPECT_FALSE(gis::Simplify(two, 0, 1));  // two lines make two links at least
}

TEST_F(GisImport, SplittingAndSimplificationCountsBeforeAnythingChanges) {
  const std::string path = Path("curvy.gpkg");
  // 5 vertices (4 segments), a multi-line of 2 + 1 segments and one straight
  // line: 8 links as drawn.
  ASSERT_TRUE(WriteFixture(
      path, "GPKG", 32632, wkbUnknown, {},
      {{"LINESTRING (600000 5300000, 600100 5300000.4, 600200 5300000, 600300 5300100, 600400 5300200)", {}},
       {"MULTILINESTRING ((600000 5301000, 600050 5301000, 600100 5301000), (600000 5302000, 600000 5302100))", {}},
       {"LINESTRING (601000 5300000, 601000 5300500)", {}}}));
  const JobModel before = job_;
  auto plan = Links(path);
  ASSERT_TRUE(plan.ok()) << plan.error;
  EXPECT_EQ(plan.segments, 8);
  EXPECT_EQ(plan.links.size(), 8u);

  // Within 1 m: D of the first road and the middle of the multi-line go.
  plan = Links(path, {}, {true, 1.0});
  ASSERT_TRUE(plan.ok()) << plan.error;
  EXPECT_EQ(plan.segments, 8);
  EXPECT_EQ(plan.links.size(), 5u);  // 2 + 1 + 1 + 1

  // A job with 15 links in use has room for 5; within 0.1 m only 2 vertices
  // go (D and the straight multi-line middle), the limit takes one more.
  for (int l = 1; l <= 15; ++l) job_.Link(l).InUse = true;
  plan = Links(path, {}, {true, 0.1});
  ASSERT_TRUE(plan.ok()) << plan.error;
  EXPECT_EQ(plan.links.size(), 5u);
  // Without simplification the same job refuses the layer.
  plan = Links(path);
  EXPECT_FALSE(plan.ok());
  EXPECT_NE(plan.error.find("curvy.gpkg: the layer makes 8 links; the job has room for 5"),
            std::string::npos)
      << plan.error;
  for (int l = 1; l <= 15; ++l) job_.Link(l).InUse = false;
  EXPECT_TRUE(job_.SameJob(before));
}

// Every refused input names the file (and the feature where one is to
// blame), and a refused plan holds nothing to apply.
TEST_F(GisImport, BadInputIsRefusedWithFileAndFeature) {
  struct Case {
    const char* file;
    const char* driver;
    int epsg;
    std::vector<FixtureFeature> features;
    bool asLinks;
    const char* message;
  };
  std::vector<FixtureFeature> many;
  for (int i = 0; i < 21; ++i)
    many.push_back({"POINT (600000 " + std::to_string(5300000 + 10 * i) + ")", {}});
  const std::vector<Case> cases = {
      {"points.gpkg", "GPKG", 32632, {{"POINT (600000 5300000)", {}}}, true,
       "points.gpkg, feature 1: it holds points where lines are expected"},
      {"lines.gpkg", "GPKG", 32632,
       {{"POINT (600000 5300000)", {}}, {"LINESTRING (600000 5300000, 600010 5300000)", {}}},
       false, "lines.gpkg, feature 2: it holds lines where points are expected"},
      {"nocrs.shp", "ESRI Shapefile", 0, {{"LINESTRING (0 0, 10 0)", {}}}, true,
       "nocrs.shp: the layer has no coordinate system"},
      {"dot.gpkg", "GPKG", 32632,
       {{"LINESTRING (600000 5300000, 600010 5300000)", {}},
        {"LINESTRING (600000 5300000, 600000 5300000)", {}}},
       true, "dot.gpkg, feature 2: a line of zero length cannot be a link"},
      {"far.gpkg", "GPKG", 32632, {{"LINESTRING (600000 5300000, 700000 5300000)", {}}}, true,
       "far.gpkg, feature 1: the link end (0.0, 0.0) - (100000.0, 0.0) lies beyond"},
      {"farsecond.gpkg", "GPKG", 32632,
       {{"LINESTRING (600000 5300000, 600010 5300000)", {}},
        {"LINESTRING (600000 5300000, 600000 5410000)", {}}},
       true, "farsecond.gpkg, feature 2: the link end (0.0, 0.0) - (0.0, 110000.0) lies beyond"},
      {"farpoint.gpkg", "GPKG", 32632,
       {{"POINT (100000 5300000)", {}}, {"POINT (1200000 5300000)", {}}}, false,
       "farpoint.gpkg, feature 2: the receptor at (1100000.0, 0.0) lies beyond"},
      {"many.gpkg", "GPKG", 32632, many, false,
       "many.gpkg: the layer holds 21 points; the job has room for 20 more receptors (a large job, chosen on "
       "the Job Parameters page, holds 10000 receptors)"},
      {"empty.gpkg", "GPKG", 32632, {}, true, "empty.gpkg: the layer holds no features"},
  };
  for (const Case& c : cases) {
    const std::string path = Path(c.file);
    // A shapefile holds one geometry type.
    const auto type = std::string(c.driver) == "GPKG" ? wkbUnknown : wkbLineString;
    ASSERT_TRUE(WriteFixture(path, c.driver, c.epsg, type, {}, c.features)) << c.file;
    std::string error;
    const auto layer = gis::ReadVectorLayer(path, &error);
    ASSERT_TRUE(layer) << error;
    gis::ImportFrame frame;
    frame.targetWkt = *gis::WktOfEpsg(32632);
    if (c.asLinks) {
      const auto plan = gis::PlanLinkImport(*layer, frame, {}, {}, {}, job_);
      error = plan.error;
      EXPECT_TRUE(plan.links.empty()) << c.file;
    } else {
      const auto plan = gis::PlanReceptorImport(*layer, frame, {}, 1.8, job_);
      error = plan.error;
      EXPECT_TRUE(plan.receptors.empty()) << c.file;
    }
    EXPECT_NE(error.find(c.message), std::string::npos) << c.file << ": " << error;
  }

  // A large job has room for the 21 points.
  job_.SetLarge(true);
  const auto layer = gis::ReadVectorLayer(Path("many.gpkg"), nullptr);
  ASSERT_TRUE(layer);
  gis::ImportFrame frame;
  frame.targetWkt = *gis::WktOfEpsg(32632);
  const auto plan = gis::PlanReceptorImport(*layer, frame, {}, 1.8, job_);
  EXPECT_EQ(plan.error, "");
  EXPECT_EQ(plan.receptors.size(), 21u);
}

TEST_F(GisImport, AttributeValuesOutsideTheEditorsRangesAreRefused) {
  const std::string path = Path("attrs.gpkg");
  const std::vector<FixtureField> fields = {{"type", OFTString}, {"h", OFTString}, {"w", OFTString}};
  const struct {
    std::vector<std::string> values;
    const char* message;
  } cases[] = {
      {{"IN", "", ""}, "attrs.gpkg, feature 1: the link type \"IN\" is none of 1 to 5"},
      {{"", "11", ""}, "attrs.gpkg, feature 1: Link Height must be between -10 and 10 m"},
      {{"", "", "8"}, "attrs.gpkg, feature 1: Mixing Zone Width must be greater than 10 m"},
      {{"", "", "wide"}, "attrs.gpkg, feature 1: the width \"wide\" in field w is not a number"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteFixture(path, "GPKG", 32632, wkbLineString, fields,
                             {{"LINESTRING (600000 5300000, 600010 5300000)", c.values}}));
    const auto plan = Links(path, {-1, 0, 1, 2, -1, -1});
    EXPECT_NE(plan.error.find(c.message), std::string::npos) << plan.error;
    EXPECT_TRUE(plan.links.empty());
    std::remove(path.c_str());
  }
}

TEST_F(GisImport, UnreadableFileNamesTheFile) {
  const std::string path = Path("notes.geojson");
  FILE* f = std::fopen(path.c_str(), "w");
  std::fputs("this is { not a layer", f);
  std::fclose(f);
  std::string error;
  EXPECT_FALSE(gis::ReadVectorLayer(path, &error));
  EXPECT_EQ(error.rfind("notes.geojson: GDAL cannot read this file", 0), 0u) << error;
  EXPECT_FALSE(gis::ReadVectorLayer(Path("missing.shp"), &error));
  EXPECT_EQ(error.rfind("missing.shp: GDAL cannot read this file", 0), 0u) << error;
}

// A CSV file has its points in columns and no coordinate system: the user
// names it, here longitude/latitude on WGS 84 (the positions of the UTM
// test above).
TEST_F(GisImport, CsvPointsWithTheirCoordinateSystemNamed) {
  const std::string path = Path("sites.csv");
  FILE* f = std::fopen(path.c_str(), "w");
  std::fputs("site,lon,lat,height\nSchool,10.5,48.2,2.5\nClinic,10.51,48.2,\n", f);
  std::fclose(f);
  const auto layer = Read(path);
  EXPECT_EQ(layer.preview.kind, GeometryKind::Points);
  EXPECT_EQ(layer.preview.crsWkt, "");
  EXPECT_EQ(layer.FieldIndex("lon"), -1);  // the coordinate columns are the geometry

  gis::ImportFrame frame;
  auto plan = gis::PlanReceptorImport(layer, frame, {0, layer.FieldIndex("height")}, 1.8, job_);
  EXPECT_EQ(plan.error, "sites.csv: the layer has no coordinate system; name the one its coordinates are in");

  frame.sourceWkt = *gis::WktOfEpsg(4326);
  std::string error;
  frame.targetWkt = gis::DefaultTarget(layer.preview, frame.sourceWkt, &error);
  plan = gis::PlanReceptorImport(layer, frame, {0, layer.FieldIndex("height")}, 1.8, job_);
  ASSERT_TRUE(plan.ok()) << plan.error;
  ASSERT_EQ(plan.receptors.size(), 2u);
  EXPECT_EQ(plan.receptors[0].name, "School");
  EXPECT_NEAR(plan.receptors[0].x, 458.6858, 1e-3);
  EXPECT_NEAR(plan.receptors[1].y, 632.0963, 1e-3);
  EXPECT_DOUBLE_EQ(plan.receptors[0].z, 2.5);
  EXPECT_DOUBLE_EQ(plan.receptors[1].z, 1.8);
}

TEST(GisCrs, UtmZonesOfLongitudes) {
  const std::pair<double, int> cases[] = {{-180, 1}, {-177.1, 1}, {-174, 2}, {0, 31},
                                          {2.9, 31}, {5.99, 31},  {6, 32}, {9, 32},   {179.9, 60}, {180, 60}};
  for (const auto& [lon, zone] : cases) EXPECT_EQ(gis::UtmZoneOf(lon), zone) << lon;
}

}  // namespace
}  // namespace zph
