// Runs of the real model and what becomes of their results: limit marks,
// out-of-date marking and clearing, results files that cannot be used,
// contours, the map's exports, a read-only installation and two windows at
// once; and the screenshots of the results.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <cmath>

#include "results_run_harness.h"

namespace zph::testing {
namespace {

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

  QTest::mouseClick(h.w().cmdRun(), Qt::LeftButton);
  QTest::mouseClick(second.cmdRun(), Qt::LeftButton);  // while the first may still run
  ASSERT_TRUE(h.WaitForRun());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !secondCommands.run().Running(); }, 60000));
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
// The dock the results open in leaves the pages room: Job Parameters is
// shown whole beside it, with no scroll bar across, in a window of the
// first size on a 1024 pixel wide screen, and later at a full 1920 x 1080.
TEST_F(RealRun, TheResultsDockLeavesThePagesUsable) {
  h.w().resize(1000, 680);
  Open(RowJob(), "row.dat");
  Run();
  QDockWidget* dock = results().dock();
  ASSERT_TRUE(dock->isVisible());
  auto* pages = h.w().findChild<QScrollArea*>("scrPages");
  ASSERT_NE(pages, nullptr);
  for (const QSize size : {QSize(1000, 680), QSize(1920, 1080)}) {
    h.w().resize(size);
    h.ClickTab(1);
    QApplication::processEvents();
    EXPECT_FALSE(pages->horizontalScrollBar()->isVisible()) << size.width();
    EXPECT_GE(dock->width(), dock->minimumSizeHint().width()) << size.width();
    EXPECT_LE(dock->width(), size.width() * 2 / 5) << size.width();
  }
}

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
