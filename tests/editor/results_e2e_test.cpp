// Runs of the real model and what the window shows of them: receptor
// colours in the order of the values, the legend holding them, worst-case
// arrows, the table's order and CSV export against Kestrel's own CSV of the
// same deck, limit marks, out-of-date marking and clearing, results files
// that cannot be used, a read-only installation and two windows at once.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QProcess>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <map>

#include "e2e_harness.h"
#include "editor/job/job_history.h"
#include "editor/jobfile/job_file_writer.h"
#include "editor/map/map_overlay.h"
#include "editor/map/map_picture.h"
#include "editor/platform/file_ops.h"
#include "editor/app/results_controller.h"
#include "editor/map/results_panel.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

// One 1 km road along the Y axis, wind across it from the west, receptors
// east of it at growing distances: the nearer, the higher.
JobModel RowJob(std::int16_t rtyp = 1) {
  JobModel job = SampleJob();
  job.JOB.Set("Receptors in a row");
  job.Link(1).YL1 = -500;
  job.Link(1).YL2 = 500;
  const float xs[] = {10, 30, 60, 120, 250};
  job.NRECP = 5;
  for (int i = 1; i <= 5; ++i) {
    ReceptorRecord& r = job.Receptor(i);
    r.XR = xs[i - 1];
    r.YR = 100.0f * (i - 3);
    r.ZR = 1.8f;
    r.InUse = true;
  }
  for (int h = 1; h <= job.RunSlots(); ++h) job.RunSlot(h).RTYP = rtyp;
  job.RunSlot(1).AMB = 0.5f;
  return job;
}

// A 5 x 4 grid of receptors (the editor's twenty) between a 600 m road
// and a busier cross street south of them, the wind at a slant.
JobModel GridJob() {
  JobModel job = RowJob();
  job.JOB.Set("Receptor grid");
  job.RunSlot(1).BRG = 235;
  job.Link(1).YL1 = -300;
  job.Link(1).YL2 = 300;
  job.NLINK = 2;
  LinkRecord& cross = job.Link(2);
  cross.LNAME.Set("Cross St");
  cross.XL1 = -50;
  cross.YL1 = -180;
  cross.XL2 = 300;
  cross.YL2 = -180;
  cross.WL = 10;
  cross.InUse = true;
  job.RunSlot(1).VPHL[1] = 3000;
  job.RunSlot(1).EFL[1] = 10;
  job.NRECP = 20;
  int i = 1;
  for (float y : {-120.0f, -40.0f, 40.0f, 120.0f})
    for (float x : {10.0f, 40.0f, 80.0f, 140.0f, 220.0f}) {
      ReceptorRecord& r = job.Receptor(i);
      r.RNAME.Set("G" + std::to_string(i));
      r.XR = x;
      r.YR = y;
      r.ZR = 1.8f;
      r.InUse = true;
      ++i;
    }
  return job;
}


// The concentration column of a CSV without quoted fields, by row.
std::vector<double> CsvConcentrations(const QByteArray& csv) {
  std::vector<double> values;
  const QList<QByteArray> lines = csv.split('\n');
  for (qsizetype k = 1; k < lines.size(); ++k) {
    if (lines[k].trimmed().isEmpty()) continue;
    values.push_back(lines[k].split(',')[11].toDouble());
  }
  return values;
}

struct RealRun : ::testing::Test {
  ZphHarness h;
  QTemporaryDir jobs;
  QString jobPath;

  void SetUp() override {
    InstallRealModel(h);
    // The map grows with the window; these tests measure on 400 x 400.
    h.w().picMap()->setFixedSize(400, 400);
  }
  static void InstallRealModel(ZphHarness& harness) {
    const QString model = harness.InFolder(harness.platform.Names().modelProgram);
    QFile::remove(model);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KESTREL_EXE), model));
  }
  ResultsController& results() { return h.commands->results(); }
  void Open(JobModel job, const QString& name) {
    jobPath = QDir(jobs.path()).filePath(name);
    ASSERT_TRUE(WriteBytes(jobPath, JobFileBytes(job)));
    h.platform.AnswerDialog(jobPath);
    QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);
    h.platform.boxes.clear();
  }
  void Run() {
    h.platform.viewedFiles.clear();
    QTest::mouseClick(h.w().cmdRun(), Qt::LeftButton);
    ASSERT_EQ(h.BoxTexts(), std::vector<QString>{});
    ASSERT_EQ(h.platform.viewedFiles.size(), 1u);
  }
  QColor MapColourAt(double x, double y) {
    const QPointF p = h.w().picMap()->ToPixel({x, y});
    return h.w().picMap()->Image().pixelColor(p.toPoint());
  }
  QString StatusText() { return h.w().statusBar()->currentMessage(); }
};

TEST_F(RealRun, ReceptorColoursFollowTheValuesAndTheLegendHoldsThem) {
  Open(RowJob(), "row.dat");
  Run();
  ASSERT_TRUE(results().Current().Has()) << StatusText().toStdString();
  EXPECT_TRUE(results().dock()->isVisible());
  QAction* toggle = h.w().findChild<QAction*>("mnuEResults");  // View > Results
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->isChecked());
  const std::vector<double> truth = CsvConcentrations(KestrelCsv(jobPath));
  ASSERT_EQ(truth.size(), 5u);
  // The road's contribution falls with distance.
  for (std::size_t i = 1; i < truth.size(); ++i) EXPECT_GT(truth[i - 1], truth[i]) << i;

  const std::optional<MapOverlay> overlay = results().Overlay();
  ASSERT_TRUE(overlay);
  EXPECT_LE(overlay->scale.Low(), truth.back());
  EXPECT_GE(overlay->scale.High(), truth.front());
  // Each receptor's square, in the map picture itself: the higher the
  // value, the further its hue has moved from blue (240) towards red (0).
  std::vector<int> hues;
  for (int i = 1; i <= 5; ++i) {
    const ReceptorRecord& r = h.job.Receptor(i);
    const QColor c = MapColourAt(r.XR, r.YR);
    const QColor expected = overlay->scale.ColourOf(truth[i - 1]);
    // Within the rounding of 16-bit colour channels to the picture's 8.
    EXPECT_LE(std::abs(c.red() - expected.red()) + std::abs(c.green() - expected.green()) +
                  std::abs(c.blue() - expected.blue()),
              2)
        << i;
    hues.push_back(c.hsvHue());
  }
  for (std::size_t i = 1; i < hues.size(); ++i) EXPECT_LT(hues[i - 1], hues[i]) << i;
  EXPECT_EQ(results().panel().legend()->Scale()->High(), overlay->scale.High());
  EXPECT_EQ(results().panel().reportList()->count(), 1);
  EXPECT_EQ(results().panel().reportList()->itemText(0), "1  Hour 1");
}

TEST_F(RealRun, TableSortsByValueAndExportsKestrelsOwnCsv) {
  Open(RowJob(), "row.dat");
  Run();
  ASSERT_TRUE(results().Current().Has());
  const QByteArray expected = KestrelCsv(jobPath);
  ASSERT_FALSE(expected.isEmpty());

  const QString exported = QDir(jobs.path()).filePath("exported.csv");
  h.platform.AnswerDialog(exported);
  QTest::mouseClick(results().panel().csvButton(), Qt::LeftButton);
  EXPECT_EQ(ReadBytes(exported), expected);

  // Ascending by the report's column: the farthest receptor first.
  QTableView* table = results().panel().table();
  table->sortByColumn(1, Qt::AscendingOrder);
  std::vector<int> order;
  for (int r = 0; r < table->model()->rowCount(); ++r)
    order.push_back(table->model()->data(table->model()->index(r, 0), Qt::UserRole).toInt());
  EXPECT_EQ(order, (std::vector<int>{5, 4, 3, 2, 1}));
  // The highest is marked, and its link share is the road's part of it.
  EXPECT_TRUE(results().model().Highest(0, 1));
  table->setCurrentIndex(table->model()->index(4, 1));  // receptor 1, at the bottom now
  EXPECT_EQ(results().SelectedReceptor(), 1);
  ASSERT_EQ(results().panel().shares()->rowCount(), 1);
  const double share = results().panel().shares()->item(0, 1)->text().toDouble();
  EXPECT_NEAR(share + 0.5, CsvConcentrations(expected)[0], 1e-5);  // ambient 0.5 on top

  QTest::mouseClick(results().panel().copyButton(), Qt::LeftButton);
  EXPECT_TRUE(h.platform.ClipboardText().startsWith("Receptor\t1  Hour 1 (PPM)\n1  Recpt 1\t"));
}

// A worst-case search: an arrow from each receptor's worst bearing, as the
// CSV gives it, drawn in white on the map.
TEST_F(RealRun, WorstCaseArrowsPointFromTheWorstBearing) {
  Open(RowJob(3), "worst.dat");
  Run();
  ASSERT_TRUE(results().Current().Has());
  const QByteArray csv = KestrelCsv(jobPath);
  const QList<QByteArray> lines = csv.split('\n');
  ASSERT_GE(lines.size(), 6);
  const ResultsReport& report = results().Current().file->reports[0];
  EXPECT_EQ(report.kind, "worst-case");
  MapPicture* map = h.w().picMap();
  for (int i = 1; i <= 5; ++i) {
    const double bearing = lines[i].split(',')[13].toDouble();
    ASSERT_EQ(report.Receptor(i)->bearing, std::optional<float>(static_cast<float>(bearing)));
    // 20 pixels out from the receptor towards where the wind comes from
    // (on screen Y grows downwards), and as far on the other side.
    const ReceptorRecord& r = h.job.Receptor(i);
    const QPointF c = map->ToPixel({r.XR, r.YR});
    const double rad = bearing * 3.14159265358979 / 180;
    const QPointF upwind = c + QPointF(std::sin(rad), -std::cos(rad)) * 20.0;
    const QPointF downwind = c - QPointF(std::sin(rad), -std::cos(rad)) * 20.0;
    // The lightest pixel around each point: a thin slanted line may cover
    // the exact one only in part.
    auto lightest = [&](QPointF at) {
      int best = 0;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
          best = std::max(best, map->Image().pixelColor(at.toPoint() + QPoint(dx, dy)).lightness());
      return best;
    };
    EXPECT_GT(lightest(upwind), 230) << "receptor " << i << " bearing " << bearing;
    EXPECT_LT(lightest(downwind), 200) << "receptor " << i << " bearing " << bearing;
  }
}

// Eight hours averaged: one report over eight runs, judged against the
// eight-hour limit; a group has no link shares, so none are listed.
TEST_F(RealRun, EightHourGroupTakesTheEightHourLimit) {
  JobModel job = RowJob(2);
  job.NRUNS = 8;
  for (int h = 2; h <= 8; ++h) {
    job.RunSlot(h) = job.RunSlot(1);
    job.RunSlot(h).RUNNAME.Set("Hour " + std::to_string(h));
    job.RunSlot(h).BRG = 250.0f + 5 * h;
  }
  job.RunSlot(8).RTYP = 9;  // closes the group
  Open(job, "eight.dat");
  Run();
  ASSERT_TRUE(results().Current().Has()) << StatusText().toStdString();
  const ResultsFile& file = *results().Current().file;
  const std::vector<double> truth = CsvConcentrations(KestrelCsv(jobPath));
  ASSERT_EQ(truth.size(), file.reports.size() * 5);
  const ResultsReport& group = file.reports.back();
  EXPECT_EQ(group.kind, "multi-run");
  EXPECT_EQ(group.Hours(), 8);
  EXPECT_EQ(results().panel().reportList()->itemText(results().panel().reportList()->count() - 1),
            QStringLiteral("%1  Runs 1-8").arg(file.reports.size()));
  results().SelectReport(static_cast<int>(file.reports.size()) - 1);
  EXPECT_EQ(results().Overlay()->limit, std::optional<double>(9.0));
  results().SetLimits({{1, 1, 35.0}, {1, 8, truth[truth.size() - 3]}});  // the third of the five
  EXPECT_EQ(results().AboveLimitCount(), std::optional<int>(2));
  results().SelectReceptor(1);
  EXPECT_EQ(results().panel().shares()->rowCount(), 0);
}

// A click on a receptor's square selects it; the links are then drawn by
// their share at it, and a click on empty map lets it go.
TEST_F(RealRun, ClickOnTheMapSelectsAReceptor) {
  Open(RowJob(), "row.dat");
  Run();
  h.w().SelectTab(5);
  MapPicture* map = h.w().picMap();
  const QPoint at = map->ToPixel({h.job.Receptor(3).XR, h.job.Receptor(3).YR}).toPoint();
  QTest::mouseClick(map, Qt::LeftButton, {}, at + QPoint(2, 1));
  EXPECT_EQ(results().SelectedReceptor(), 3);
  EXPECT_EQ(results().Overlay()->selectedReceptor, 3);
  EXPECT_EQ(results().panel().shares()->rowCount(), 1);
  // The one link carries the largest share: drawn 9 pixels wide, so a
  // point 3 pixels beside its centre line is its colour.
  const QPointF mid = map->ToPixel({0, 0});
  EXPECT_EQ(map->Image().pixelColor((mid + QPointF(3, 0)).toPoint()), QColor(MapPicture::kLinkColour));
  // By colour instead: the largest share takes the red end of its scale.
  results().panel().shareColour()->setChecked(true);
  auto red = [&](QPointF at) {
    const QColor c = map->Image().pixelColor(at.toPoint());
    return c.red() > 250 && c.green() < 5 && c.blue() < 5;
  };
  EXPECT_TRUE(red(mid));
  EXPECT_FALSE(red(mid + QPointF(3, 0)));  // 3 wide
  results().panel().shareColour()->setChecked(false);
  QTest::mouseClick(map, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(results().SelectedReceptor(), 0);
  EXPECT_NE(map->Image().pixelColor((mid + QPointF(3, 0)).toPoint()), QColor(MapPicture::kLinkColour));
}

TEST(ShareWidth, OneForNothingUpToNineForTheLargest) {
  EXPECT_EQ(ShareWidth(0, 5), 1);
  EXPECT_EQ(ShareWidth(5, 5), 9);
  EXPECT_EQ(ShareWidth(2.5f, 5), 5);
  EXPECT_EQ(ShareWidth(1, 0), 1);   // no link gives anything
  EXPECT_EQ(ShareWidth(-1, 5), 1);  // nothing negative is drawn thinner than none
}

TEST(BearingArrow, StartsUpwindAndEndsAtTheReceptor) {
  struct Case {
    double bearing;
    QPointF tail;
  };
  const Case cases[] = {{0, {10, 25}}, {90, {30, 5}}, {180, {10, -15}}, {270, {-10, 5}}};
  for (const Case& c : cases) {
    const QLineF arrow = BearingArrow({10, 5}, c.bearing, 20);
    EXPECT_NEAR(arrow.x1(), c.tail.x(), 1e-9) << c.bearing;
    EXPECT_NEAR(arrow.y1(), c.tail.y(), 1e-9) << c.bearing;
    EXPECT_EQ(arrow.p2(), QPointF(10, 5));
  }
}

// A limit between the second and third highest values: two receptors above,
// ringed in red on the map, red in the table, and counted.
TEST_F(RealRun, LimitMarksOnMapAndTableAndTheirCount) {
  Open(RowJob(), "row.dat");
  Run();
  const std::vector<double> truth = CsvConcentrations(KestrelCsv(jobPath));
  const double limit = (truth[1] + truth[2]) / 2;
  results().SetLimits({{1, 1, limit}});
  EXPECT_EQ(results().AboveLimitCount(), std::optional<int>(2));
  EXPECT_EQ(h.platform.Setting(LimitValues::kSettingKey).toString(),
            QStringLiteral("1:1:%1").arg(QString::number(limit, 'g', 9)));
  EXPECT_TRUE(results().panel().limitLine()->text().endsWith("2 of 5 receptors above"));
  for (int row = 0; row < 5; ++row) EXPECT_EQ(results().model().AboveLimit(row, 1), row < 2) << row;
  // The ring: just outside each square, to its right.
  for (int i = 1; i <= 5; ++i) {
    const QPointF c = h.w().picMap()->ToPixel({h.job.Receptor(i).XR, h.job.Receptor(i).YR});
    const QColor ring = h.w().picMap()->Image().pixelColor((c + QPointF(kReceptorHalfSide + 4, 0)).toPoint());
    EXPECT_EQ(ring.red() > 200 && ring.green() < 100 && ring.blue() < 100, i <= 2) << i;
  }
  // No limit for eight hours of CO in this one-hour report: none marked.
  results().SetLimits({{1, 8, 0.0}});
  EXPECT_EQ(results().AboveLimitCount(), std::nullopt);
  EXPECT_FALSE(results().model().AboveLimit(0, 1));
}

// An edit makes the results out of date, its undo makes them current again;
// opening another job clears them.
TEST_F(RealRun, OutOfDateAfterAnEditAndClearedByAnotherJob) {
  Open(RowJob(), "row.dat");
  Run();
  ASSERT_TRUE(results().Current().Has());
  EXPECT_FALSE(results().Current().outOfDate);
  h.w().history().Apply("Edit", [](JobModel& job) { job.Receptor(2).XR = 35; });
  EXPECT_TRUE(results().Current().outOfDate);
  EXPECT_TRUE(results().Overlay()->outOfDate);
  EXPECT_EQ(results().panel().stateLine()->text(), "Out of date: the job was changed after this run.");
  EXPECT_EQ(results().model().data(results().model().index(0, 1), Qt::ForegroundRole).value<QColor>(),
            QColor(Qt::gray));
  h.w().history().Undo();
  EXPECT_FALSE(results().Current().outOfDate);
  EXPECT_TRUE(results().panel().stateLine()->text().isEmpty());

  h.w().mnuFNew()->trigger();
  results().Refresh();
  EXPECT_FALSE(results().Current().Has());
  EXPECT_FALSE(h.w().picMap()->Overlay().has_value());
  EXPECT_EQ(results().model().rowCount(), 0);
  EXPECT_EQ(StatusText(), "Results cleared: another job was opened.");
}

// Results the window cannot use leave the map as geometry only, with the
// reason in the status bar, even after a good run showed values.
TEST_F(RealRun, UnusableResultsFilesLeaveGeometryOnly) {
  Open(RowJob(), "row.dat");
  Run();
  ASSERT_TRUE(results().Current().Has());
  const QString real = h.InFolder("Kestrel.real");
  ASSERT_TRUE(QFile::rename(h.InFolder("Kestrel"), real));
  struct Case {
    const char* name;
    QByteArray model;  // runs the real model, then spoils its results
    QString status;
  };
  const QByteArray run = "#!/bin/sh\n'" + real.toLocal8Bit() + "' \"$@\"\n";
  const Case cases[] = {
      {"no results file (an older model)", "#!/bin/sh\n'" + real.toLocal8Bit() + "'\n",
       "No results shown: the model wrote no results file."},
      {"cut short", run + "head -c 300 'KS$.JSON' > cut && mv cut 'KS$.JSON'\n", "incomplete or damaged"},
      {"unreadable", run + "rm 'KS$.JSON' && mkdir 'KS$.JSON'\n", "could not be read"},
      {"another deck's", run + "sed -i 's/\"sha256\":\"[0-9a-f]*\"/\"sha256\":\"00\"/' 'KS$.JSON'\n",
       "the results belong to another job"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.InstallModel(c.model);
    h.platform.viewedFiles.clear();
    Run();
    EXPECT_FALSE(results().Current().Has());
    EXPECT_FALSE(h.w().picMap()->Overlay().has_value());
    EXPECT_EQ(results().model().rowCount(), 0);
    EXPECT_TRUE(StatusText().contains(c.status)) << StatusText().toStdString();
    const ReceptorRecord& r = h.job.Receptor(1);
    EXPECT_EQ(MapColourAt(r.XR, r.YR), QColor(MapPicture::kReceptorColour));  // the plain white square

    // A good run in between, so each case starts from values on the map.
    ASSERT_TRUE(QFile::remove(h.InFolder("Kestrel")));
    ASSERT_TRUE(QFile::copy(real, h.InFolder("Kestrel")));
    h.platform.viewedFiles.clear();
    Run();
    ASSERT_TRUE(results().Current().Has());
    ASSERT_TRUE(QFile::remove(h.InFolder("Kestrel")));
  }
}

// Contour bands over a receptor grid: the middle of a grid cell takes
// a band's colour; with contours off it is the map's grey again.
TEST_F(RealRun, ContoursOverAReceptorGrid) {
  Open(GridJob(), "grid.dat");
  Run();
  ASSERT_TRUE(results().Current().Has());
  const QColor inside = MapColourAt(25, 0);
  EXPECT_NE(inside, QColor(MapPicture::kBackground));
  results().panel().contours()->setChecked(false);
  EXPECT_EQ(MapColourAt(25, 0), QColor(MapPicture::kBackground));
  // Not a grid any more: no bands, whatever the box says.
  results().panel().contours()->setChecked(true);
  Open(RowJob(), "row.dat");
  Run();
  EXPECT_EQ(MapColourAt(35, 50), QColor(MapPicture::kBackground));
}

TEST_F(RealRun, MapExportsAndPrintsWithTitleLegendAndScale) {
  Open(RowJob(), "row.dat");
  Run();
  const QString png = QDir(jobs.path()).filePath("map.png");
  h.platform.AnswerDialog(png);
  QTest::mouseClick(results().panel().pngButton(), Qt::LeftButton);
  QImage image;
  ASSERT_TRUE(image.load(png));
  EXPECT_EQ(image.size(), QSize(1200, 900));
  const QString svg = QDir(jobs.path()).filePath("map.svg");
  h.platform.AnswerDialog(svg);
  QTest::mouseClick(results().panel().svgButton(), Qt::LeftButton);
  const QByteArray text = ReadBytes(svg);
  EXPECT_TRUE(text.startsWith("<?xml"));
  EXPECT_TRUE(text.contains("<title>Receptors in a row - report 1  Hour 1 - Carbon Monoxide (PPM)</title>"));
  QTest::mouseClick(results().panel().printButton(), Qt::LeftButton);
  ASSERT_EQ(h.platform.printedPages.size(), 1u);
  // The legend's top band appears on the printed page, right of its middle.
  const QImage& page = h.platform.printedPages[0];
  const ColourScale scale = results().Overlay()->scale;
  const QColor top = scale.BandColour(scale.Bands() - 1);
  int found = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = page.width() / 2; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      found += std::abs(c.red() - top.red()) + std::abs(c.green() - top.green()) + std::abs(c.blue() - top.blue()) <= 3;
    }
  EXPECT_GT(found, 100) << top.red() << "," << top.green() << "," << top.blue() << " vs "
                        << page.pixelColor(640, 120).red() << "," << page.pixelColor(640, 120).green() << ","
                        << page.pixelColor(640, 120).blue() << " bands " << scale.Bands();
}

// The installation's folder refuses every write, and a second window runs
// its own job while the first one's model runs: each gets its own results.
TEST_F(RealRun, ReadOnlyProgramFolderAndTwoWindowsAtOnce) {
  Open(RowJob(), "row.dat");
  h.platform.MakeReadOnly(h.Folder());
  JobModel secondJob;
  MainWindow second(h.platform, secondJob);
  ZphCommands secondCommands(second);
  second.show();
  JobModel grid = GridJob();
  const QString gridPath = QDir(jobs.path()).filePath("grid.dat");
  ASSERT_TRUE(WriteBytes(gridPath, JobFileBytes(grid)));
  h.platform.AnswerDialog(gridPath);
  QTest::mouseClick(second.cmdSelect(), Qt::LeftButton);
  h.platform.boxes.clear();

  RunAnotherWindowMidRun(h.platform, second,
                         [](const StartedProcess& p) { return fileops::RunAndWait(p.program, p.arguments); });
  QTest::mouseClick(h.w().cmdRun(), Qt::LeftButton);
  EXPECT_TRUE(h.platform.boxes.empty());
  EXPECT_EQ(h.platform.viewedFiles.size(), 2u);
  ASSERT_TRUE(results().Current().Has()) << StatusText().toStdString();
  ASSERT_TRUE(secondCommands.results().Current().Has()) << second.statusBar()->currentMessage().toStdString();
  EXPECT_EQ(results().Current().file->title, "Receptors in a row");
  EXPECT_EQ(results().Current().file->reports[0].receptors.size(), 5u);
  EXPECT_EQ(secondCommands.results().Current().file->title, "Receptor grid");
  EXPECT_EQ(secondCommands.results().Current().file->reports[0].receptors.size(), 20u);
  EXPECT_TRUE(QFile::exists(QDir(jobs.path()).filePath("row.out")));
  EXPECT_TRUE(QFile::exists(QDir(jobs.path()).filePath("grid.out")));
  EXPECT_EQ(QDir(h.Folder()).entryList({"KS$*", "RunMe*", "*.out"}), QStringList{});
}

}  // namespace
}  // namespace zph::testing

namespace zph::testing {
namespace {

// Pictures of the results for people to look at: written only when
// ZPH_SCREENS names a folder (run under a real display for true fonts).
TEST_F(RealRun, Screenshots) {
  const QString folder = qEnvironmentVariable("ZPH_SCREENS");
  if (folder.isEmpty()) GTEST_SKIP() << "ZPH_SCREENS not set";
  QDir().mkpath(folder);
  h.w().resize(1500, 820);
  auto shoot = [&](const char* name) {
    QTest::qWait(200);
    h.w().grab().save(QDir(folder).filePath(name));
  };
  Open(RowJob(), "row.dat");
  Run();
  h.w().SelectTab(5);
  results().panel().valueLabels()->setChecked(true);
  results().SelectReceptor(1);
  shoot("results-coloured-map.png");
  results().panel().table()->sortByColumn(1, Qt::DescendingOrder);
  results().panel().table()->setCurrentIndex(results().panel().table()->model()->index(0, 1));
  results().dock()->grab().save(QDir(folder).filePath("results-table.png"));

  Open(RowJob(3), "worst.dat");
  Run();
  h.w().SelectTab(5);
  shoot("results-worst-case-arrows.png");

  Open(GridJob(), "grid.dat");
  Run();
  h.w().SelectTab(5);
  results().panel().valueLabels()->setChecked(false);
  shoot("results-contours-grid.png");
  WriteBytes(QDir(folder).filePath("results-sheet.png"), results().MapPng(QSize(1200, 900)));
}

}  // namespace
}  // namespace zph::testing
