// The job's place on the earth kept beside the job file, and exports read
// back by GDAL with the same geometry and fields.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

#include "editor/gis/geo_reference.h"
#include "editor/gis/gis_export.h"
#include "editor/gis/result_columns.h"
#include "editor/gis/target_crs.h"
#include "editor/gis/vector_layer.h"
#include "gis_test_support.h"

namespace zph {
namespace {

// Only an extension in the last path part is replaced, in either letter case: road.x.DAT keeps its
// inner dot and gives road.x.prj. The dot in /jobs.d/junction belongs to a folder, so .prj is
// appended there.
TEST(GisSidecar, SitsBesideTheJobFile) {
  const std::pair<const char*, const char*> cases[] = {
      {"/jobs/a.dat", "/jobs/a.prj"}, {"/jobs/road.x.DAT", "/jobs/road.x.prj"},
      {"/jobs.d/junction", "/jobs.d/junction.prj"}, {"C:\\jobs\\b.dat", "C:\\jobs\\b.prj"}};
  for (const auto& [job, prj] : cases) EXPECT_EQ(gis::SidecarPath(job), prj);
}

TEST(GisSidecar, WktAndOriginReadBack) {
  // Both offsets end in binary fractions (.5 and .25), so they survive the trip through text
  // exactly and can be compared with EXPECT_EQ below.
  const gis::GeoReference ref{*gis::WktOfEpsg(32632), 611000.5, 5339000.25};
  const std::string text = gis::SidecarText(ref);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_NE(text.find("REMARK[\"ZPH origin X=611000.5 Y=5339000.25\"]"), std::string::npos) << text;
  std::string error;
  // A line ending after the WKT, here CR LF, must not upset the parser.
  const auto back = gis::ParseSidecar(text + "\r\n", &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->originX, 611000.5);
  EXPECT_EQ(back->originY, 5339000.25);
  EXPECT_EQ(gis::CrsName(back->wkt), "WGS 84 / UTM zone 32N");
  // Written again it is the same line: the remark is never doubled.
  EXPECT_EQ(gis::SidecarText(*back), text);

  // A plain WKT, as another tool writes it, gives the origin (0, 0).
  const auto plain = gis::ParseSidecar(ref.wkt, &error);
  ASSERT_TRUE(plain) << error;
  EXPECT_EQ(plain->originX, 0);

  // The second text is a valid CRS but a geographic one: its units are degrees, so an origin in
  // metres could not be added to it.
  const std::pair<std::string, const char*> bad[] = {
      {"not a crs", "cannot be read"}, {*gis::WktOfEpsg(4326), "not a projected one"}};
  for (const auto& [textIn, message] : bad) {
    EXPECT_FALSE(gis::ParseSidecar(textIn, &error));
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
}

class GisExport : public ::testing::Test {
 protected:
  void SetUp() override {
    ref_ = {*gis::WktOfEpsg(32632), 611000, 5339000};
    job_.NRUNS = 2;
    LinkRecord& l = job_.Link(1);
    l.LNAME.Set("Ring Road");
    l.TYPE = 3;
    l.XL1 = 10.5f, l.YL1 = -20, l.XL2 = 110.5f, l.YL2 = 80;
    l.HL = 1.5f, l.WL = 12, l.MIXWA = 8, l.MIXWB = 0;
    l.STPL = 30, l.DCLT = 4.5f, l.ACCT = 3, l.SPD = 25;  // kept whatever the type
    l.InUse = true;
    // Link numbers start at 1 but the run arrays at 0, so element 0 holds the traffic and emission
    // of Link(1).
    job_.RunSlot(1).VPHL[0] = 1200, job_.RunSlot(1).EFL[0] = 7.5f;
    job_.RunSlot(2).VPHL[0] = 800, job_.RunSlot(2).EFL[0] = 6.25f;
    job_.NLINK = 1;
    // Slot 2 stays unused on purpose: the receptor in slot 3 becomes the second feature, which
    // tells slot numbers apart from positions in the file.
    for (int r : {1, 3}) {
      job_.Receptor(r).XR = 100.0f * r, job_.Receptor(r).YR = 1.8f, job_.Receptor(r).ZR = 1.8f;
      job_.Receptor(r).InUse = true;
    }
    job_.NRECP = 2;
  }

  std::string Path(const char* name) const { return (dir_.path() + "/" + name).toStdString(); }

  // The layer number counts within one file: a GeoPackage has links at 0 and receptors at 1, while
  // each GeoJSON file has its single layer at 0. A failed read is reported and yields an empty
  // layer, so callers check the feature count before indexing.
  static gis::VectorLayer Read(const std::string& path, int layer) {
    std::string error;
    auto out = gis::ReadVectorLayer(path, &error, layer);
    EXPECT_TRUE(out) << error;
    return out ? *out : gis::VectorLayer{};
  }

  // An absent field fails the test here, because the empty string returned for it would otherwise
  // look like an empty attribute. The feature index is not checked.
  static std::string Value(const gis::VectorLayer& l, std::size_t feature, const char* field) {
    const int i = l.FieldIndex(field);
    EXPECT_GE(i, 0) << field;
    return i < 0 ? "" : l.features[feature].values[static_cast<std::size_t>(i)];
  }

  // The positions of a layer's vertices in the job's CRS: a GeoJSON layer
  // comes back in longitude/latitude and is taken back through PROJ.
  static std::vector<gis::Vertex> InJobCrs(const gis::VectorLayer& l, std::size_t feature, const std::string& jobWkt) {
    std::vector<gis::Vertex> out = l.features.at(feature).parts.at(0);
    if (!l.preview.geographic) return out;
    std::string error;
    const auto back = gis::CrsTransform::Create(l.preview.crsWkt, jobWkt, &error);
    EXPECT_TRUE(back) << error;
    for (gis::Vertex& v : out) EXPECT_TRUE(back && back->Apply(v));
    return out;
  }

  // The link from (10.5, -20) to (110.5, 80) m lies at 611010.5, 5338980 to
  // 611110.5, 5339080; the receptors at 611100, 5339001.8 and 611300,
  // 5339001.8. `within` is 1 um in a GeoPackage, 1 mm in GeoJSON.
  void ExpectLayers(const gis::VectorLayer& links, const gis::VectorLayer& receptors, double within) {
    ASSERT_EQ(links.features.size(), 1u);
    const auto line = InJobCrs(links, 0, ref_.wkt);
    ASSERT_EQ(line.size(), 2u);
    EXPECT_NEAR(line[0].x, 611010.5, within);
    EXPECT_NEAR(line[0].y, 5338980, within);
    EXPECT_NEAR(line[1].x, 611110.5, within);
    EXPECT_NEAR(line[1].y, 5339080, within);
    const std::pair<const char*, const char*> fields[] = {
        {"name", "Ring Road"}, {"type", "3"},   {"type_name", "Fill"}, {"x1", "10.5"},
        {"y2", "80"},          {"height", "1.5"}, {"width", "12"},     {"mixw_a", "8"},
        {"mixw_b", "0"},       {"vph_1", "1200"}, {"ef_1", "7.5"},     {"vph_2", "800"},
        {"ef_2", "6.25"},      {"stpl", "30"},   {"dclt", "4.5"},      {"acct", "3"},
        {"spd", "25"}};
    for (const auto& [field, value] : fields) EXPECT_EQ(Value(links, 0, field), value) << field;

    ASSERT_EQ(receptors.features.size(), 2u);
    EXPECT_EQ(receptors.preview.kind, gis::GeometryKind::Points);
    const auto point = InJobCrs(receptors, 1, ref_.wkt);
    EXPECT_NEAR(point.at(0).x, 611300, within);
    EXPECT_NEAR(point.at(0).y, 5339001.8, within);
    // The receptor of slot 3 is the deck's second: its number in the results.
    EXPECT_EQ(Value(receptors, 1, "receptor_index"), "2");
    EXPECT_EQ(receptors.FieldIndex("index"), -1);
    EXPECT_EQ(Value(receptors, 1, "name"), "Recpt 3");
    EXPECT_EQ(Value(receptors, 1, "z"), "1.8");
    EXPECT_EQ(Value(receptors, 0, "hour_1"), "4.25");
    EXPECT_EQ(Value(receptors, 1, "hour_1"), "0.5");
    EXPECT_EQ(Value(receptors, 0, "peak_hour"), "");
  }

  QTemporaryDir dir_;
  JobModel job_;
  gis::GeoReference ref_;
  gis::ReceptorValues values_ = {"ppm", "Carbon Monoxide",
                                 {{"hour_1", "1  Hour 1", {4.25, 0.5}}, {"peak_hour", "2  Peak hour", {NAN, 2}}}};
};

// A GeoPackage stays in the job's CRS, its receptors layer's metadata
// gives the unit and what each value is, and a missing value is NULL.
TEST_F(GisExport, GeoPackageHoldsLinksAndReceptors) {
  const auto result = gis::ExportJob(job_, ref_, values_, Path("job.gpkg"), gis::ExportFormat::GeoPackage);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(result.files, std::vector<std::string>{Path("job.gpkg")});
  const gis::VectorLayer links = Read(Path("job.gpkg"), 0);
  EXPECT_EQ(gis::CrsName(links.preview.crsWkt), "WGS 84 / UTM zone 32N");
  ExpectLayers(links, Read(Path("job.gpkg"), 1), 1e-6);

  GDALDataset* ds = GDALDataset::Open(Path("job.gpkg").c_str(), GDAL_OF_VECTOR);
  ASSERT_NE(ds, nullptr);
  OGRLayer* receptors = ds->GetLayerByName("receptors");
  EXPECT_STREQ(receptors->GetMetadataItem("unit"), "ppm");
  EXPECT_STREQ(receptors->GetMetadataItem("about_peak_hour"), "2  Peak hour");
  OGRFeature* first = receptors->GetNextFeature();
  EXPECT_TRUE(first->IsFieldNull(first->GetFieldIndex("peak_hour")));
  OGRFeature::DestroyFeature(first);
  GDALClose(ds);
  FILE* part = std::fopen(Path("job.part.gpkg").c_str(), "r");
  EXPECT_EQ(part, nullptr);
  if (part) std::fclose(part);
}

// GeoJSON (RFC 7946): one file per layer, in longitude/latitude on WGS 84
// with no "crs" member, every coordinate at 8 decimals at most, back
// within 1 mm of the job's points; null where a value does not apply, and
// the unit a member of the feature collection.
TEST_F(GisExport, GeoJsonWritesOneFilePerLayerInLongitudeLatitude) {
  const auto result = gis::ExportJob(job_, ref_, values_, Path("job.geojson"), gis::ExportFormat::GeoJson);
  ASSERT_TRUE(result.ok()) << result.error;
  ASSERT_EQ(result.files.size(), 2u);
  EXPECT_EQ(result.files[0], Path("job_links.geojson"));
  const gis::VectorLayer links = Read(result.files[0], 0);
  EXPECT_TRUE(links.preview.geographic);
  OGRSpatialReference read, wgs84;
  read.importFromWkt(links.preview.crsWkt.c_str());
  wgs84.importFromEPSG(4326);
  EXPECT_TRUE(read.IsSame(&wgs84, std::vector<const char*>{"CRITERION=EQUIVALENT_EXCEPT_AXIS_ORDER_GEOGCRS", nullptr}.data()));
  // 111 km east of zone 32's meridian (9 E) at about 48.2 N: 111 / (111.3 cos 48.2) = 1.49 degrees.
  EXPECT_NEAR(links.features[0].parts[0][0].x, 10.49, 0.02);
  EXPECT_NEAR(links.features[0].parts[0][0].y, 48.2, 0.05);
  ExpectLayers(links, Read(result.files[1], 0), 1e-3);

  QFile file(QString::fromStdString(result.files[1]));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  const QJsonObject collection = QJsonDocument::fromJson(text).object();
  EXPECT_FALSE(collection.contains(QStringLiteral("crs")));
  EXPECT_EQ(collection.value(QStringLiteral("unit")).toString(), QStringLiteral("ppm"));
  const QJsonObject first = collection.value(QStringLiteral("features")).toArray().at(0).toObject();
  EXPECT_TRUE(first.value(QStringLiteral("properties")).toObject().value(QStringLiteral("peak_hour")).isNull());
  // Every coordinate of every feature: 8 decimals at most.
  const QRegularExpression coordinates(QStringLiteral("\"coordinates\"\\s*:\\s*\\[([^\\]]*)\\]"));
  int seen = 0;
  for (const auto& match : coordinates.globalMatch(QString::fromUtf8(text))) {
    ++seen;
    EXPECT_FALSE(match.captured(1).contains(QRegularExpression(QStringLiteral("\\.\\d{9,}")))) << match.captured(1).toStdString();
  }
  EXPECT_EQ(seen, 2);
}

TEST_F(GisExport, FeetJobsGoBackToMetresAndRefusalsNameTheFile) {
  // SCALE is metres per job unit. It applies to the job's coordinates, while the origin stays in
  // metres.
  job_.SCALE = 0.3048f;
  auto result = gis::ExportJob(job_, ref_, {}, Path("feet.gpkg"), gis::ExportFormat::GeoPackage);
  ASSERT_TRUE(result.ok()) << result.error;
  // 10.5 ft = 3.2004 m east of the origin.
  EXPECT_NEAR(Read(Path("feet.gpkg"), 0).features[0].parts[0][0].x, 611003.2004, 1e-6);

  // An empty reference has no CRS, so the export is refused; the message gives the bare file name
  // without its folder.
  result = gis::ExportJob(job_, {}, {}, Path("none.gpkg"), gis::ExportFormat::GeoPackage);
  EXPECT_EQ(result.error, "none.gpkg: the job has no coordinate system to export in");
  result = gis::ExportJob(job_, ref_, {}, Path("no/such/folder/x.gpkg"), gis::ExportFormat::GeoPackage);
  EXPECT_FALSE(result.ok());
  // Searching with rfind from position 0 matches only at the start, so the message must begin with
  // the file name.
  EXPECT_EQ(result.error.rfind("x.gpkg: ", 0), 0u) << result.error;
}

// A GeoPackage table holds 2000 columns: the links layer's 17 and two per
// run fit up to 991 runs; more are refused before any file is made, and
// GeoJSON takes them.
TEST_F(GisExport, RunsPastAGeoPackagesColumnsGoToGeoJson) {
  job_.SetLarge(true);
  // 17 + 2 * 991 = 1999 columns, the largest count that fits; one more run jumps to 2001.
  job_.NRUNS = 991;
  auto result = gis::ExportJob(job_, ref_, values_, Path("991.gpkg"), gis::ExportFormat::GeoPackage);
  ASSERT_TRUE(result.ok()) << result.error;
  // A run that was never filled in exports 0, not an empty value.
  EXPECT_EQ(Value(Read(Path("991.gpkg"), 0), 0, "ef_991"), "0");
  job_.NRUNS = 992;
  result = gis::ExportJob(job_, ref_, values_, Path("992.gpkg"), gis::ExportFormat::GeoPackage);
  EXPECT_EQ(result.error, "992.gpkg: the links layer would need 2001 columns (two for each of the job's 992 runs), "
                          "more than the 2000 a GeoPackage table holds; GeoJSON holds them");
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(Path("992.gpkg"))));
  result = gis::ExportJob(job_, ref_, values_, Path("992.geojson"), gis::ExportFormat::GeoJson);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(Value(Read(result.files[0], 0), 0, "vph_992"), "0");
}

// One column per report named after its run (a group after its first and
// last runs, a second "Hour 1" apart from the first); the k-th receptor in
// use takes the results' receptor k, whichever slot it sits in; a value the
// model could not give stays empty in the file.
TEST_F(GisExport, TheLastRunsValuesGoBesideTheReceptors) {
  ResultsFile results;
  results.unit = QStringLiteral("PPM");
  const std::vector<std::vector<ResultsRun>> runs = {
      {{1, QStringLiteral("Hour 1")}}, {{2, QStringLiteral("Hour 1")}}, {{3, QStringLiteral("7")}, {4, QStringLiteral("8")}}};
  const std::vector<std::vector<float>> values = {{4.25f, 0.1f}, {3, NAN}, {1, 2}};
  for (std::size_t n = 0; n < runs.size(); ++n) {
    ResultsReport report;
    report.runs = runs[n];
    for (int i = 0; i < 2; ++i) {
      ResultsReceptor r;
      r.index = 2 - i;  // listed in another order than the deck's
      r.concentration = values[n][static_cast<std::size_t>(1 - i)];
      report.receptors.push_back(r);
    }
    results.reports.push_back(report);
  }
  const auto columns = gis::ResultColumns(results, job_);
  EXPECT_EQ(columns.unit, "ppm");
  ASSERT_EQ(columns.columns.size(), 3u);
  EXPECT_EQ(columns.columns[0].name, "hour_1");
  EXPECT_EQ(columns.columns[0].values, (std::vector<double>{4.25, 0.1}));
  EXPECT_EQ(columns.columns[1].name, "hour_1_2");
  EXPECT_EQ(columns.columns[1].values[0], 3);
  EXPECT_TRUE(std::isnan(columns.columns[1].values[1]));
  EXPECT_EQ(columns.columns[2].name, "hour_7_to_hour_8");

  const auto result = gis::ExportJob(job_, ref_, columns, Path("values.gpkg"), gis::ExportFormat::GeoPackage);
  ASSERT_TRUE(result.ok()) << result.error;
  const auto receptors = Read(Path("values.gpkg"), 1);
  EXPECT_EQ(Value(receptors, 1, "hour_1"), "0.1");
  EXPECT_EQ(Value(receptors, 0, "hour_1_2"), "3");
  EXPECT_EQ(Value(receptors, 1, "hour_1_2"), "");

  // Results of a job with another number of receptors give no columns.
  job_.Receptor(5).InUse = true;
  EXPECT_TRUE(gis::ResultColumns(results, job_).columns.empty());
}

}  // namespace
}  // namespace zph
