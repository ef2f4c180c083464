// The Plots dock in the real window after a real run: hidden until a
// receptor is chosen, then its link contributions as Kestrel computed
// them, largest first; exported as PNG and SVG beside the job and copied
// as a table.
#include <gtest/gtest.h>

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QDockWidget>
#include <QHorizontalBarSeries>
#include <QTabWidget>
#include <QTemporaryDir>

#include "e2e_harness.h"
#include "editor/app/plot_controller.h"
#include "editor/app/results_controller.h"
#include "editor/jobfile/job_file_writer.h"
#include "editor/map/map_picture.h"
#include "editor/map/plot_panel.h"
#include "editor/platform/qt_charts.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

// The sample's road and receptor, and a busier cross street: the cross
// street gives the receptor more.
JobModel TwoRoads() {
  JobModel job = SampleJob();
  job.JOB.Set("Two roads");
  job.NLINK = 2;
  LinkRecord& cross = job.Link(2);
  cross.LNAME.Set("Cross St");
  cross.XL1 = -100, cross.YL1 = 10, cross.XL2 = 100, cross.YL2 = 10;
  cross.WL = 10;
  cross.InUse = true;
  job.RunSlot(1).VPHL[1] = 5000;
  job.RunSlot(1).EFL[1] = 20;
  return job;
}

struct PlotsDock : ::testing::Test {
  ZphHarness h;
  QTemporaryDir jobs;
  QString deck;
  PlotController& plots() { return h.commands->plots(); }

  void SetUp() override {
    ASSERT_TRUE(h.InstallRealModel());
    deck = QDir(jobs.path()).filePath("two_roads.dat");
    JobModel job = TwoRoads();
    ASSERT_TRUE(WriteBytes(deck, JobFileBytes(job)));
    h.platform.AnswerDialog(deck);
    QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);
    h.RunToEnd();
    ASSERT_TRUE(h.commands->results().Current().Has());
    h.w().SelectTab(5);
  }
};

TEST_F(PlotsDock, TheChosenReceptorsContributionsLargestFirst) {
  EXPECT_FALSE(plots().dock()->isVisible());
  MapPicture* map = h.w().picMap();
  QTest::mouseClick(map, Qt::LeftButton, {}, map->ToPixel({30, 0}).toPoint());
  ASSERT_EQ(h.commands->results().SelectedReceptor(), 1);
  EXPECT_TRUE(plots().dock()->isVisible());
  EXPECT_FALSE(plots().panel().tabs()->isTabEnabled(PlotPanel::kSeries));

  // Kestrel's own shares: share_1_link_a, share_2_cross_st after bearing.
  const QList<QByteArray> rows = KestrelCsv(deck).trimmed().split('\n');
  ASSERT_EQ(rows.size(), 2);
  const QList<QByteArray> header = rows[0].trimmed().split(','), values = rows[1].trimmed().split(',');
  const double roadA = values[header.indexOf("share_1_link_a")].toDouble();
  const double cross = values[header.indexOf("share_2_cross_st")].toDouble();
  ASSERT_GT(cross, roadA);

  PlotView* view = plots().panel().plot(PlotPanel::kContributions);
  EXPECT_EQ(view->Plot().xText, (QStringList{"Cross St", "Link A"}));
  // The chart itself: one bar set, Qt's first category at the bottom.
  const auto series = view->chart()->series();
  ASSERT_EQ(series.size(), 1);
  const QBarSet* bars = static_cast<QHorizontalBarSeries*>(series[0])->barSets().at(0);
  ASSERT_EQ(bars->count(), 2);
  EXPECT_FLOAT_EQ(float(bars->at(1)), float(cross));
  EXPECT_FLOAT_EQ(float(bars->at(0)), float(roadA));

  QTest::mouseClick(plots().panel().copyButton(), Qt::LeftButton);
  EXPECT_EQ(h.platform.ClipboardText(), QStringLiteral("link\tcontribution (PPM)\nCross St\t%1\nLink A\t%2\n")
                                            .arg(QString::fromLatin1(values[header.indexOf("share_2_cross_st")]),
                                                 QString::fromLatin1(values[header.indexOf("share_1_link_a")])));
}

TEST_F(PlotsDock, ThePlotExportsAsPngAndSvgBesideTheJob) {
  h.commands->results().SelectReceptor(1);
  const QString png = QDir(jobs.path()).filePath("bars.png"), svg = QDir(jobs.path()).filePath("bars.svg");
  h.platform.AnswerDialog(png);
  QTest::mouseClick(plots().panel().pngButton(), Qt::LeftButton);
  ASSERT_FALSE(h.platform.dialogs.empty());
  EXPECT_EQ(h.platform.dialogs.back().initialName, "two_roads_contributions.png");
  EXPECT_EQ(QDir(h.platform.dialogs.back().folder).canonicalPath(), QDir(jobs.path()).canonicalPath());
  QImage image;
  ASSERT_TRUE(image.load(png));
  EXPECT_EQ(image.size(), QSize(1200, 700));
  h.platform.AnswerDialog(svg);
  QTest::mouseClick(plots().panel().svgButton(), Qt::LeftButton);
  const QByteArray text = ReadBytes(svg);
  EXPECT_TRUE(text.contains("<svg"));
  EXPECT_TRUE(text.contains("Link contributions at Recpt 1, Hour 1"));
  EXPECT_TRUE(text.contains("Cross St"));
}

}  // namespace
}  // namespace zph::testing

namespace zph::testing {
namespace {

// A week of hours on a time axis: labelled by day over the week, by hours
// once zoomed to a few of them, and back to days with Full View.
TEST(PlotView, TheTimeAxisLabelsFollowTheZoom) {
  EnsureQtApplication();
  PlotData plot;
  plot.xAxis = PlotAxis::Time;
  PlotSeries hours{"1-hour (PPM)", PlotStyle::Line, {}};
  const double start = QDateTime(QDate(2010, 7, 5), QTime(1, 0), Qt::UTC).toMSecsSinceEpoch();
  for (int h = 0; h < 168; ++h) {
    plot.x.push_back(start + h * 3600.0 * 1000);
    hours.y.push_back(h % 24);
  }
  plot.series = {hours};
  PlotView view;
  view.resize(900, 300);
  view.Show(plot);
  auto* axis = qobject_cast<QCategoryAxis*>(view.chart()->axes(Qt::Horizontal).at(0));
  ASSERT_NE(axis, nullptr);
  // The hours end from 01:00 on the 5th to midnight ending the 11th.
  const QStringList days = {"2010-07-06", "2010-07-07", "2010-07-08", "2010-07-09", "2010-07-10", "2010-07-11", "2010-07-12"};
  EXPECT_EQ(axis->categoriesLabels(), days);
  // A drag over the first sixteenth of the plot: some ten hours, labelled every two.
  const QRectF area = view.chart()->plotArea();
  view.chart()->zoomIn(QRectF(area.left(), area.top(), area.width() / 16, area.height()));
  ASSERT_FALSE(axis->categoriesLabels().isEmpty());
  EXPECT_TRUE(axis->categoriesLabels().front().startsWith("07-05 ")) << axis->categoriesLabels().front().toStdString();
  view.ResetZoom();
  EXPECT_EQ(axis->categoriesLabels(), days);
  axis->setRange(start, start + 5 * 3600.0 * 1000);  // 01:00 to 06:00 of the 5th: each hour
  EXPECT_EQ(axis->categoriesLabels(),
            (QStringList{"07-05 01:00", "07-05 02:00", "07-05 03:00", "07-05 04:00", "07-05 05:00", "07-05 06:00"}));
  EXPECT_FALSE(PlotView::Image(plot, QSize(600, 300)).isNull());
}

}  // namespace
}  // namespace zph::testing
