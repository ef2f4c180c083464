// The Geometry menu in the real window: imports, layouts and deletions as
// one undo step each, the job's CRS beside its file, refusals that change
// nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>

#include <gdal_priv.h>

#include "e2e_harness.h"
#include "editor/app/gis_commands.h"
#include "editor/dialogs/import_dialog.h"
#include "editor/dialogs/layer_choice_dialog.h"
#include "editor/gis/target_crs.h"
#include "editor/job/job_history.h"
#include "editor/jobfile/job_file_writer.h"
#include "editor/app/results_controller.h"
#include "editor/dialogs/layout_dialogs.h"
#include "editor/map/map_picture.h"
#include "editor/app/file_commands.h"
#include "job_test_support.h"
#include "gis_test_support.h"

namespace zph::testing {
namespace {

struct GisMenu : ::testing::Test {
  ZphHarness h;
  GisCommands& gis() { return h.commands->gis(); }

  // Answers the next dialog with `act`, then OK (or Cancel when `accept` is false).
  void Answer(std::function<void(QDialog&)> act, bool accept = true) {
    gis().runDialog = [act, accept](QDialog& d) {
      if (act) act(d);
      return accept ? QDialog::Accepted : QDialog::Rejected;
    };
  }

  // Three straight segments in zone 32N with names and traffic.
  QString Roads() {
    const QString path = h.InFolder("roads.gpkg");
    EXPECT_TRUE(WriteFixture(path.toStdString(), "GPKG", 32632, wkbLineString,
                             {{"name", OFTString}, {"aadt", OFTReal}},
                             {{"LINESTRING (600000 5300000, 600100 5300000, 600200 5300100)", {"Main", "1200"}},
                              {"LINESTRING (600000 5300050, 600000 5300250)", {"Side", "300"}}}));
    return path;
  }
};

TEST_F(GisMenu, ImportLinksIsOneUndoStepAndTheCrsGoesBesideTheJob) {
  const QString roads = Roads();
  h.platform.AnswerDialog(roads);
  QString count;
  Answer([&](QDialog& d) {
    auto& dialog = static_cast<gis::ImportDialog&>(d);
    // The field called aadt is taken for the traffic, name for the name.
    EXPECT_EQ(dialog.FieldChoice("traffic")->currentText(), "aadt");
    EXPECT_EQ(dialog.FieldChoice("name")->currentText(), "name");
    count = dialog.CountLabel()->text();
  });
  h.w().mnuGImportLinks()->trigger();
  EXPECT_EQ(count, "2 features make 3 links (3 segments as drawn); the job has room for 20.");
  EXPECT_TRUE(h.platform.boxes.empty());
  ASSERT_EQ(h.job.NLINK, 3);
  EXPECT_EQ(h.job.Link(2).LNAME.str(), "Main 2      ");
  EXPECT_FLOAT_EQ(h.job.Link(2).XL2, 200);
  EXPECT_FLOAT_EQ(h.job.Link(2).YL2, 100);
  EXPECT_FLOAT_EQ(h.job.RunSlot(1).VPHL[2], 300);
  EXPECT_EQ(h.w().grdL()->TextMatrix(h.w().grdL()->FixedRows() + 1, 1).trimmed(), "Main 2");
  EXPECT_EQ(gis().ref().originX, 600000);
  EXPECT_EQ(gis::CrsName(gis().ref().wkt), "WGS 84 / UTM zone 32N");

  EXPECT_EQ(h.w().history().Count(), 1);
  h.w().history().Undo();
  EXPECT_EQ(h.job.NLINK, 0);
  EXPECT_FALSE(h.job.Link(1).InUse);
  h.w().history().Redo();
  EXPECT_EQ(h.job.NLINK, 3);

  // Saved, the job gets NAME.prj; opened again, the CRS and origin come back.
  const QString job = h.InFolder("network.dat");
  h.w().txtControlFile()->setText(job);
  h.commands->files().SaveFile();
  const QByteArray prj = ReadBytes(h.InFolder("network.prj"));
  EXPECT_TRUE(prj.contains("REMARK[\"ZPH origin X=600000 Y=5300000\"]")) << prj.toStdString();

  ZphHarness other;
  other.platform.AnswerDialog(job);
  other.commands->files().SelectFile();
  EXPECT_EQ(other.job.NLINK, 3);
  EXPECT_EQ(other.commands->gis().ref().originY, 5300000);
  other.commands->files().MenuNew();
  EXPECT_FALSE(other.commands->gis().ref().Valid());
}

// A file of several layers asks which one, the first of the wanted kind
// chosen; the chosen layer is the one imported, and Cancel imports nothing.
TEST_F(GisMenu, AFileOfSeveralLayersAsksWhichOne) {
  const std::string path = h.InFolder("town.gpkg").toStdString();
  ASSERT_TRUE(WriteFixture(path, "GPKG", 32632, wkbLineString, {}, {{"LINESTRING (600000 5300000, 600100 5300000)", {}}},
                           "roads"));
  ASSERT_TRUE(WriteFixture(path, "GPKG", 32632, wkbPoint, {},
                           {{"POINT (600010 5300020)", {}}, {"POINT (600030 5300020)", {}}}, "monitors", true));
  QStringList listed;
  int firstChosen = -1;
  const auto answer = [&](bool acceptChoice) {
    gis().runDialog = [&, acceptChoice](QDialog& d) -> int {
      if (auto* choice = dynamic_cast<gis::LayerChoiceDialog*>(&d)) {
        for (int i = 0; i < choice->lstLayers()->count(); ++i) listed << choice->lstLayers()->item(i)->text();
        firstChosen = choice->Chosen();
        return acceptChoice ? QDialog::Accepted : QDialog::Rejected;
      }
      return int(QDialog::Accepted);
    };
  };
  answer(false);
  h.platform.AnswerDialog(QString::fromStdString(path));
  h.w().mnuGImportReceptors()->trigger();
  EXPECT_EQ(listed, (QStringList{"roads (Line String, 1 features)", "monitors (Point, 2 features)"}));
  EXPECT_EQ(firstChosen, 1);
  EXPECT_EQ(h.job.NRECP, 0);

  answer(true);
  h.platform.AnswerDialog(QString::fromStdString(path));
  h.w().mnuGImportReceptors()->trigger();
  ASSERT_EQ(h.job.NRECP, 2);
  EXPECT_FLOAT_EQ(h.job.Receptor(2).XR, 30);
  EXPECT_FLOAT_EQ(h.job.Receptor(2).YR, 20);

  // One layer: no question.
  listed.clear();
  const std::string single = h.InFolder("one.gpkg").toStdString();
  ASSERT_TRUE(WriteFixture(single, "GPKG", 32632, wkbPoint, {}, {{"POINT (600050 5300020)", {}}}));
  h.platform.AnswerDialog(QString::fromStdString(single));
  h.w().mnuGImportReceptors()->trigger();
  EXPECT_TRUE(listed.isEmpty());
  EXPECT_EQ(h.job.NRECP, 3);
}

TEST_F(GisMenu, RefusedImportsChangeNothing) {
  const std::string points = h.InFolder("sites.gpkg").toStdString();
  ASSERT_TRUE(WriteFixture(points, "GPKG", 32632, wkbPoint, {}, {{"POINT (600000 5300000)", {}}}));
  const JobModel before = h.job;

  // A file GDAL cannot read: a box naming it, no dialog.
  WriteBytes(h.InFolder("junk.shp"), "no shapes here");
  h.platform.AnswerDialog(h.InFolder("junk.shp"));
  bool shown = false;
  Answer([&](QDialog&) { shown = true; });
  h.w().mnuGImportLinks()->trigger();
  EXPECT_FALSE(shown);
  ASSERT_EQ(h.platform.boxes.size(), 1u);
  EXPECT_TRUE(h.platform.boxes[0].text.startsWith("junk.shp: GDAL cannot read this file")) << h.platform.boxes[0].text.toStdString();
  EXPECT_EQ(h.platform.boxes[0].title, "Import Links");

  // A GeoJSON file cut short: what is wrong and where.
  const QByteArray roads = "{\"type\":\"FeatureCollection\",\"features\":[{\"type\":\"Feature\",\"properties\":{},"
                           "\"geometry\":{\"type\":\"LineString\",\"coordinates\":[[0,0],[100,0]]}}";
  WriteBytes(h.InFolder("cut.geojson"), roads);  // 137 bytes: the list of features never closed
  h.platform.AnswerDialog(h.InFolder("cut.geojson"));
  h.platform.boxes.clear();
  h.w().mnuGImportLinks()->trigger();
  EXPECT_FALSE(shown);
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{"cut.geojson: GDAL cannot read this file as a vector layer: the file is "
                                               "damaged or cut short at line 1, character 138: unterminated array"});
  EXPECT_TRUE(h.job.SameJob(before));
  h.platform.boxes.clear();

  // Points as links: the dialog says why and OK is not offered.
  h.platform.AnswerDialog(QString::fromStdString(points));
  QString problem;
  Answer([&](QDialog& d) { problem = static_cast<gis::ImportDialog&>(d).Problem(); });
  h.w().mnuGImportLinks()->trigger();
  EXPECT_EQ(problem, "sites.gpkg, feature 1: it holds points where lines are expected");

  EXPECT_TRUE(h.job.SameJob(before));
  EXPECT_EQ(h.w().history().Count(), 0);
  EXPECT_FALSE(gis().ref().Valid());
  EXPECT_FALSE(h.job.unsavedChanges);
}

TEST_F(GisMenu, GridIsDrawnOnTheMapBeforeItIsAccepted) {
  int receptorPixels = -1;
  Answer([&](QDialog& d) {
    auto& dialog = static_cast<layouts::LayoutDialog&>(d);
    for (const char* box : {"txtX1", "txtY1"}) dialog.Box(box)->setText("0");
    dialog.Box("txtX2")->setText("300");
    dialog.Box("txtY2")->setText("200");
    dialog.Box("txtSpacing")->setText("100");  // 4 x 3
    EXPECT_EQ(dialog.CountLabel()->text(), "The layout adds 12 receptors; the job has room for 20.");
    // The job holds none yet, but the map shows the twelve squares.
    EXPECT_EQ(h.job.NRECP, 0);
    const QImage image = h.w().picMap()->Image();
    receptorPixels = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) receptorPixels += image.pixel(x, y) == MapPicture::kReceptorColour;
  });
  h.w().mnuGReceptorGrid()->trigger();
  EXPECT_GT(receptorPixels, 12);
  ASSERT_EQ(h.job.NRECP, 12);
  EXPECT_EQ(h.job.Receptor(12).RNAME.str(), "G3-4    ");
  EXPECT_FLOAT_EQ(h.job.Receptor(12).XR, 300);
  EXPECT_FLOAT_EQ(h.job.Receptor(12).ZR, 1.8f);
  EXPECT_EQ(h.w().history().UndoText(), "Receptor Grid");

  // Too many for the job: refused in the dialog, the map back to the job.
  Answer([&](QDialog& d) {
    auto& dialog = static_cast<layouts::LayoutDialog&>(d);
    dialog.Box("txtSpacing")->setText("10");
    // Over the receptors, 0..300 by 0..200, and 100 m around them: 51 x 41.
    EXPECT_EQ(dialog.Problem(), "The grid adds 2091 receptors; the job has room for 8 more (a large job, chosen on the "
                                  "Job Parameters page, holds 10000 receptors).");
  });
  h.w().mnuGReceptorGrid()->trigger();
  EXPECT_EQ(h.job.NRECP, 12);
  EXPECT_EQ(h.w().history().Count(), 1);
}

TEST_F(GisMenu, NearRoadReceptorsBesideTheChosenLinksThenDeletedInOneStep) {
  h.platform.AnswerDialog(Roads());
  Answer(nullptr);
  h.w().mnuGImportLinks()->trigger();
  ASSERT_EQ(h.job.NLINK, 3);

  Answer([&](QDialog& d) {
    auto& dialog = static_cast<layouts::OffsetDialog&>(d);
    ASSERT_EQ(dialog.Links()->count(), 3);
    dialog.Links()->item(1)->setCheckState(Qt::Unchecked);
    dialog.Links()->item(2)->setCheckState(Qt::Unchecked);
    dialog.Box("txtOffsets")->setText("5 25");
    dialog.Box("txtSpacing")->setText("50");
  });
  h.w().mnuGNearRoad()->trigger();
  // Link A: (0, 0) to (100, 0), 10 m wide, points at 0, 50 and 100; right
  // is south; the offsets beyond the mixing zone's edge, 5 m from the centre.
  ASSERT_EQ(h.job.NRECP, 12);
  EXPECT_EQ(h.job.Receptor(1).RNAME.str(), "AR5-1   ");
  EXPECT_FLOAT_EQ(h.job.Receptor(1).YR, -10);
  EXPECT_EQ(h.job.Receptor(10).RNAME.str(), "AL25-1  ");
  EXPECT_FLOAT_EQ(h.job.Receptor(10).YR, 30);
  EXPECT_FLOAT_EQ(h.job.Receptor(12).XR, 100);

  h.w().mnuGDeleteReceptors()->trigger();
  EXPECT_EQ(h.job.NRECP, 0);
  EXPECT_EQ(h.w().history().UndoText(), "Delete Receptors");
  h.w().history().Undo();
  EXPECT_EQ(h.job.NRECP, 12);
  EXPECT_EQ(h.w().history().Count(), 3);
}

// The layouts start from the job's extent: the grid over the links' bounding
// box and 100 m around it at 25 m; near the road 5, 10, 20, 50 and 100 m
// beyond the mixing zone's edge, 25 m apart. In feet, the same in whole feet.
TEST_F(GisMenu, LayoutDefaultsFromTheJobsExtent) {
  JobModel job = SampleJob();  // one road from (0, -50) to (0, 50), a receptor at (30, 0)
  job.Link(1).YL1 = -200;
  job.Link(1).YL2 = 200;
  h.job = job;
  h.w().ShowJob();
  QStringList grid, nearRoad;
  QString count;
  Answer([&](QDialog& d) {
    auto& dialog = static_cast<layouts::LayoutDialog&>(d);
    for (const char* box : {"txtX1", "txtY1", "txtX2", "txtY2", "txtSpacing", "txtHeight"}) grid << dialog.Box(box)->text();
    count = dialog.CountLabel()->text();
  }, false);
  h.w().mnuGReceptorGrid()->trigger();
  EXPECT_EQ(grid, (QStringList{"-100", "-300", "100", "300", "25", "1.8"}));
  // 9 columns by 25 rows: more than a classic job holds, as the dialog says.
  EXPECT_EQ(count, "The grid adds 225 receptors; the job has room for 19 more (a large job, chosen on the Job "
                   "Parameters page, holds 10000 receptors).");
  Answer([&](QDialog& d) {
    auto& dialog = static_cast<layouts::LayoutDialog&>(d);
    for (const char* box : {"txtOffsets", "txtSpacing"}) nearRoad << dialog.Box(box)->text();
  }, false);
  h.w().mnuGNearRoad()->trigger();
  EXPECT_EQ(nearRoad, (QStringList{"5, 10, 20, 50, 100", "25"}));

  h.job.SCALE = 0.3048f;
  nearRoad.clear();
  grid.clear();
  h.w().mnuGNearRoad()->trigger();
  EXPECT_EQ(nearRoad, (QStringList{"16, 33, 66, 164, 328", "82"}));
  Answer([&](QDialog& d) {
    auto& dialog = static_cast<layouts::LayoutDialog&>(d);
    grid << dialog.Box("txtX1")->text() << dialog.Box("txtSpacing")->text();
  }, false);
  h.w().mnuGReceptorGrid()->trigger();
  EXPECT_EQ(grid, (QStringList{"-328", "82"}));

  // Imported links end at coordinates no float holds exactly: the boxes
  // give the box's edges as the grids give numbers.
  h.job.SCALE = 1.0f;
  h.job.Link(1).YL1 = 164.11015f;
  h.job.Link(1).XL2 = 395.333f;
  grid.clear();
  Answer([&](QDialog& d) {
    auto& dialog = static_cast<layouts::LayoutDialog&>(d);
    grid << dialog.Box("txtY1")->text() << dialog.Box("txtX2")->text();
  }, false);
  h.w().mnuGReceptorGrid()->trigger();
  EXPECT_EQ(grid, (QStringList{"64.11015", "495.333"}));
}

// Links selected on the Link Geometry page are the ones ticked.
TEST_F(GisMenu, NearRoadStartsFromTheSelectedLinks) {
  h.platform.AnswerDialog(Roads());
  Answer(nullptr);
  h.w().mnuGImportLinks()->trigger();
  h.w().ShowPage(2);
  GridControl* grid = h.w().grdL();
  grid->SetRowCol(grid->FixedRows() + 1, 1);  // link B
  grid->SetRowSel(grid->FixedRows() + 2);     // to link C
  std::vector<bool> ticked;
  Answer([&](QDialog& d) {
    auto* list = static_cast<layouts::OffsetDialog&>(d).Links();
    for (int i = 0; i < list->count(); ++i) ticked.push_back(list->item(i)->checkState() == Qt::Checked);
  }, false);
  h.w().mnuGNearRoad()->trigger();
  EXPECT_EQ(ticked, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(h.job.NRECP, 0);  // cancelled
  EXPECT_EQ(h.w().history().Count(), 1);
}

TEST_F(GisMenu, ExportNeedsACrsAndWritesWhatTheJobHolds) {
  h.w().mnuGExport()->trigger();
  ASSERT_EQ(h.platform.boxes.size(), 1u);
  EXPECT_TRUE(h.platform.boxes[0].text.startsWith("The job has no coordinate system yet"));
  EXPECT_TRUE(h.platform.dialogs.empty());

  h.platform.AnswerDialog(Roads());
  Answer(nullptr);
  h.w().mnuGImportLinks()->trigger();
  h.job.JOB.Set("Ring Road, east");
  const QString out = h.InFolder("out.gpkg");
  h.platform.AnswerDialog(out);
  h.w().mnuGExport()->trigger();
  // A job not yet saved: the file is named after the job's title.
  EXPECT_EQ(h.platform.dialogs.back().initialName, "ring_road_east.gpkg");
  std::string error;
  const auto links = gis::ReadVectorLayer(out.toStdString(), &error);
  ASSERT_TRUE(links) << error;
  ASSERT_EQ(links->features.size(), 3u);
  EXPECT_DOUBLE_EQ(links->features[1].parts[0][1].x, 600200);
  EXPECT_DOUBLE_EQ(links->features[1].parts[0][1].y, 5300100);
}

// A layer without a CRS waits for the user to name one; the job's CRS may
// be another projected one than the layer suggests; the count follows.
TEST_F(GisMenu, ImportDialogAsksForWhatTheLayerLacks) {
  const std::string path = h.InFolder("plain.shp").toStdString();
  ASSERT_TRUE(WriteFixture(path, "ESRI Shapefile", 0, wkbLineString, {},
                           {{"LINESTRING (10.5 48.2, 10.51 48.2, 10.52 48.21)", {}}}));
  std::string error;
  auto layer = gis::ReadVectorLayer(path, &error);
  ASSERT_TRUE(layer) << error;
  gis::ImportDialog dialog(gis::ImportDialog::Kind::Links, *layer, h.job, {});
  ASSERT_NE(dialog.SourceEpsg(), nullptr);
  EXPECT_TRUE(dialog.Problem().startsWith("plain.shp: the layer has no coordinate system"));
  dialog.SourceEpsg()->setText("4326");
  EXPECT_EQ(dialog.Problem(), "");
  EXPECT_EQ(dialog.CountLabel()->text(), "1 features make 2 links (2 segments as drawn); the job has room for 20.");
  EXPECT_EQ(gis::CrsName(dialog.ref().wkt), "WGS 84 / UTM zone 32N");

  dialog.TargetEpsg()->setChecked(true);
  dialog.TargetEpsgBox()->setText("4258");  // ETRS89 longitude/latitude: not projected
  EXPECT_EQ(dialog.Problem(), "EPSG:4258 is not a projected coordinate system PROJ knows");
  dialog.TargetEpsgBox()->setText("25832");
  EXPECT_EQ(dialog.Problem(), "");
  EXPECT_EQ(gis::CrsName(dialog.ref().wkt), "ETRS89 / UTM zone 32N");

  // Merging within 1 m keeps both segments (the bend is far more); a job
  // with one free link slot takes the simplification down to one link.
  for (int l = 2; l <= h.job.LinkSlots(); ++l) h.job.Link(l).InUse = true;
  dialog.Simplify()->setChecked(true);
  EXPECT_EQ(dialog.CountLabel()->text(), "1 features make 1 links (2 segments as drawn); the job has room for 1.");
  dialog.Simplify()->setChecked(false);
  EXPECT_EQ(dialog.Problem(), "plain.shp: the layer makes 2 links; the job has room for 1 "
                              "(simplification merges near-straight segments; a large job, chosen on the "
                              "Job Parameters page, holds 2000 links)");
}

// A job with its NAME.prj, run with the real model: the export carries each
// receptor's value as Kestrel's own CSV gives it, until the job is edited.
TEST_F(GisMenu, ExportCarriesTheLastRunsValuesWhileTheyBelongToTheJob) {
  ASSERT_TRUE(h.InstallRealModel());
  JobModel job = SampleJob();
  job.NRECP = 2;
  job.Receptor(2) = job.Receptor(1);
  job.Receptor(2).XR = 60;
  const QString deck = h.InFolder("site.dat");
  ASSERT_TRUE(WriteBytes(deck, JobFileBytes(job)));
  const gis::GeoReference ref{*gis::WktOfEpsg(32632), 600000, 5300000};
  ASSERT_TRUE(WriteBytes(h.InFolder("site.prj"), QByteArray::fromStdString(gis::SidecarText(ref))));
  h.platform.AnswerDialog(deck);
  h.commands->files().SelectFile();
  ASSERT_EQ(gis().ref(), ref);
  h.RunToEnd();
  ASSERT_TRUE(h.commands->results().Current().Has());

  // Kestrel's own CSV of the same deck: the concentration is column 12.
  const QList<QByteArray> rows = KestrelCsv(deck).split('\n');
  ASSERT_GE(rows.size(), 3);

  const QString gpkg = h.InFolder("site.gpkg");
  h.platform.AnswerDialog(gpkg);
  h.w().mnuGExport()->trigger();
  std::string error;
  auto receptors = gis::ReadVectorLayer(gpkg.toStdString(), &error, 1);
  ASSERT_TRUE(receptors) << error;
  EXPECT_EQ(h.platform.dialogs.back().initialName, "site.gpkg");
  // The run is the job's "Hour 1".
  const int conc = receptors->FieldIndex("hour_1");
  ASSERT_GE(conc, 0);
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_EQ(std::stod(receptors->features[i].values[std::size_t(conc)]),
              rows[qsizetype(i) + 1].split(',')[11].toDouble()) << i;
  EXPECT_NEAR(receptors->features[1].parts[0][0].x, 600060, 1e-6);

  // Edited after the run, the job's values are no longer the run's.
  h.job.Receptor(2).XR = 70;
  h.platform.AnswerDialog(gpkg);
  h.w().mnuGExport()->trigger();
  receptors = gis::ReadVectorLayer(gpkg.toStdString(), &error, 1);
  ASSERT_TRUE(receptors) << error;
  EXPECT_EQ(receptors->FieldIndex("hour_1"), -1);
}

// A 3 x 3 receptor grid run with the real model: the chosen report's
// contours and raster, named after the job, hold Kestrel's own values.
TEST_F(GisMenu, ContoursAndRasterOfTheChosenReport) {
  ASSERT_TRUE(h.InstallRealModel());
  JobModel job = SampleJob();
  job.NRECP = 9;
  for (int k = 0; k < 9; ++k) {
    job.Receptor(k + 1) = job.Receptor(1);
    job.Receptor(k + 1).XR = 20.0f + 10.0f * (k % 3);
    job.Receptor(k + 1).YR = -10.0f + 10.0f * (k / 3);
  }
  const QString deck = h.InFolder("grid.dat");
  ASSERT_TRUE(WriteBytes(deck, JobFileBytes(job)));
  const gis::GeoReference ref{*gis::WktOfEpsg(32632), 600000, 5300000};
  ASSERT_TRUE(WriteBytes(h.InFolder("grid.prj"), QByteArray::fromStdString(gis::SidecarText(ref))));
  h.platform.AnswerDialog(deck);
  h.commands->files().SelectFile();

  // Before a run there is nothing to export.
  h.w().mnuGExportRaster()->trigger();
  ASSERT_EQ(h.platform.boxes.size(), 1u);
  EXPECT_EQ(h.platform.boxes[0].text, "There are no results to export: run the job first.");
  h.RunToEnd();
  ASSERT_TRUE(h.commands->results().Current().Has());

  const QList<QByteArray> rows = KestrelCsv(deck).trimmed().split('\n');
  ASSERT_EQ(rows.size(), 10);

  const QString tif = h.InFolder("grid.tif");
  h.platform.AnswerDialog(tif);
  h.w().mnuGExportRaster()->trigger();
  EXPECT_EQ(h.platform.dialogs.back().initialName, "grid.tif");
  GDALDataset* raster = GDALDataset::Open(tif.toStdString().c_str(), GDAL_OF_RASTER);
  ASSERT_NE(raster, nullptr);
  float pixels[9];
  ASSERT_EQ(raster->GetRasterBand(1)->RasterIO(GF_Read, 0, 0, 3, 3, pixels, 3, 3, GDT_Float32, 0, 0), CE_None);
  GDALClose(raster);
  // Receptor k (1-based, CSV row k) at column (k - 1) % 3, row from the north 2 - (k - 1) / 3.
  for (int k = 1; k <= 9; ++k)
    EXPECT_EQ(pixels[(2 - (k - 1) / 3) * 3 + (k - 1) % 3], rows[k].split(',')[11].toFloat()) << k;

  const QString gpkg = h.InFolder("bands.gpkg");
  h.platform.AnswerDialog(gpkg);
  h.w().mnuGExportContours()->trigger();
  EXPECT_EQ(h.platform.dialogs.back().initialName, "grid_contours.gpkg");
  std::string error;
  const auto bands = gis::ReadVectorLayer(gpkg.toStdString(), &error);
  ASSERT_TRUE(bands) << error;
  EXPECT_EQ(bands->preview.layerName, "contours");
  EXPECT_GE(bands->features.size(), 2u);
  EXPECT_EQ(bands->features[0].values[size_t(bands->FieldIndex("value"))], "hour_1");
  EXPECT_EQ(h.platform.boxes.size(), 1u);
}

TEST_F(GisMenu, TheMenuSitsBeforeHelp) {
  const auto actions = h.w().menuBar()->actions();
  ASSERT_GE(actions.size(), 2);
  EXPECT_EQ(actions[actions.size() - 2]->text(), "&Geometry");
  EXPECT_EQ(actions.last()->text(), "&Help");
}

}  // namespace
}  // namespace zph::testing
