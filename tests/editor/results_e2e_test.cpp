// Runs of the real model and what the window shows of them: receptor
// colours in the order of the values, the legend holding them, worst-case
// arrows, the table's order and CSV export against Kestrel's own CSV of the
// same deck, a group's report and a receptor chosen on the map.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>
#include <cmath>
#include <map>

#include "results_run_harness.h"

namespace zph::testing {
namespace {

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
  EXPECT_EQ(h.w().statusBar()->currentMessage(), "Results of 1 report from the run of row.dat.");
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

// With a receptor chosen, another report chosen: the table's cell and the
// shares follow to that receptor in that report.
TEST_F(RealRun, SharesFollowTheReceptorIntoAnotherReport) {
  JobModel job = RowJob();
  job.NRUNS = 2;
  job.RunSlot(2) = job.RunSlot(1);
  job.RunSlot(2).RUNNAME.Set("Hour 2");
  job.RunSlot(2).VPHL[0] = 3000;  // more traffic: a larger share
  Open(job, "two.dat");
  Run();
  ASSERT_EQ(results().Current().file->reports.size(), 2u);
  EXPECT_EQ(h.w().statusBar()->currentMessage(), "Results of 2 reports from the run of two.dat.");
  QTableView* table = results().panel().table();
  const int row = results().model().RowOfReceptor(3);
  ASSERT_GE(row, 0);
  table->setCurrentIndex(results().proxy().mapFromSource(results().model().index(row, 1)));
  ASSERT_EQ(results().SelectedReceptor(), 3);
  const QString first = results().panel().shares()->item(0, 1)->text();
  // Kestrel's own CSV: report 2's rows follow report 1's five; the one
  // link's share is the column named share_1_...
  const QList<QByteArray> csv = KestrelCsv(jobPath).split('\n');
  ASSERT_GE(csv.size(), 11);
  qsizetype share = 0;
  while (share < csv[0].split(',').size() && !csv[0].split(',')[share].startsWith("share_1_")) ++share;
  ASSERT_LT(share, csv[0].split(',').size()) << csv[0].toStdString();
  EXPECT_EQ(first, QString::fromLatin1(csv[3].split(',')[share]).trimmed());

  results().panel().reportList()->setCurrentIndex(1);
  EXPECT_EQ(results().SelectedReport(), 1);
  EXPECT_EQ(results().SelectedReceptor(), 3);
  const QModelIndex cell = results().proxy().mapToSource(table->currentIndex());
  EXPECT_EQ(cell.column(), 2);
  EXPECT_EQ(results().model().ReceptorOfRow(cell.row()), 3);
  ASSERT_EQ(results().panel().shares()->rowCount(), 1);
  EXPECT_EQ(results().panel().shares()->item(0, 1)->text(), QString::fromLatin1(csv[8].split(',')[share]).trimmed());
  EXPECT_GT(results().panel().shares()->item(0, 1)->text().toDouble(), first.toDouble());
}

// After the job's unit changes, the results are drawn where their
// receptors are in the unit shown: converted to feet, on the converted
// receptors; relabelled as feet, where the metres of the run lie in feet.
TEST_F(RealRun, ResultsStayOnTheirReceptorsAfterAUnitChange) {
  Open(RowJob(), "row.dat");
  Run();
  h.w().SelectTab(5);
  const std::optional<MapOverlay> before = results().Overlay();
  ASSERT_TRUE(before);
  std::vector<QColor> colours;
  for (const ResultsReceptor& r : before->Report().receptors) colours.push_back(before->scale.ColourOf(r.concentration));
  auto expectColoursAt = [&](auto position) {
    for (int i = 1; i <= 5; ++i) {
      const QPointF at = position(i);
      const QColor c = MapColourAt(at.x(), at.y()), e = colours[std::size_t(i - 1)];
      EXPECT_LE(std::abs(c.red() - e.red()) + std::abs(c.green() - e.green()) + std::abs(c.blue() - e.blue()), 2)
          << "receptor " << i << " at " << at.x() << ", " << at.y();
    }
  };
  h.ClickTab(1);
  h.AnswerUnits(true, true, true);
  ZphHarness::Choose(h.w().optFeet());
  ASSERT_EQ(h.job.SCALE, 0.3048f);
  EXPECT_NEAR(h.job.Receptor(1).XR, 10 / 0.3048, 1e-4);
  h.ClickTab(5);
  ASSERT_TRUE(results().Current().Has());
  EXPECT_DOUBLE_EQ(results().LengthFactor(), 1 / 0.3048);
  expectColoursAt([&](int i) { return QPointF(h.job.Receptor(i).XR, h.job.Receptor(i).YR); });

  // Back to metres, then feet by the label only: the numbers stay metres'.
  h.ClickTab(1);
  h.AnswerUnits(true, true, true);
  ZphHarness::Choose(h.w().optMeters());
  h.AnswerUnits(true, false, true);
  ZphHarness::Choose(h.w().optFeet());
  EXPECT_EQ(h.job.Receptor(1).XR, 10.0f);
  h.ClickTab(5);
  EXPECT_TRUE(results().Current().outOfDate);
  const float xs[] = {10, 30, 60, 120, 250};
  expectColoursAt([&](int i) { return QPointF(xs[i - 1] / 0.3048, 100.0 * (i - 3) / 0.3048); });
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

}  // namespace
}  // namespace zph::testing
