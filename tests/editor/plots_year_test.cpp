// A receptor's plots after a year: its hours over the time line with the
// 8-hour running average and the limits, their distribution with the
// second-highest and the 98th percentile marked, and its highest hour's links.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>

#include "editor/plots/year_plots.h"
#include "editor/year/hourly_table.h"
#include "editor/year/year_results.h"
#include "job_test_support.h"

namespace zph {
namespace {

struct YearPlots : ::testing::Test {
  // One receptor over 2010-07-05 01 to 10: hours 1-8 valued 1 to 8, hour 9
  // not computed, hour 10 valued 10.
  void SetUp() override {
    year.reports.unit = "PPM";
    year.first = "2010-07-05 01";
    year.last = "2010-07-05 10";
    year.limits = {{"1h", 35}, {"8h", 9}};
    year.receptors = {{1, "School", "2010-07-05 10", {{"North", 6}, {"South", 4}}}};
    QByteArray csv = "time,receptor,name,x,y,concentration\n";
    for (int h : {1, 2, 3, 4, 5, 6, 7, 8, 10})
      csv += QStringLiteral("2010-07-05 %1,1,School,0,0,%2\n").arg(h, 2, 10, QLatin1Char('0')).arg(h).toLatin1();
    ASSERT_TRUE(testing::WriteBytes(dir.filePath("h.csv"), csv));
    QString error;
    auto read = HourlyTable::Read(dir.filePath("h.csv"), 1, &error);
    ASSERT_TRUE(read) << error.toStdString();
    table = std::move(*read);
  }
  QTemporaryDir dir;
  YearResults year;
  HourlyTable table;
};

TEST_F(YearPlots, TheSeriesRunsOverTheTimeLineWithTheRunningAverageAndLimits) {
  const PlotData plot = SeriesPlot(year, table, 1);
  EXPECT_EQ(plot.xAxis, PlotAxis::Time);
  ASSERT_EQ(plot.x.size(), 10u);
  EXPECT_EQ(plot.xText.front(), "2010-07-05 01");
  EXPECT_EQ(plot.xText.back(), "2010-07-05 10");
  EXPECT_EQ(plot.x[1] - plot.x[0], 3600.0 * 1000);
  ASSERT_EQ(plot.series.size(), 2u);
  EXPECT_EQ(plot.series[0].y[7], 8);
  EXPECT_TRUE(std::isnan(plot.series[0].y[8]));
  EXPECT_EQ(plot.series[1].y[7], 4.5f);   // hours 1-8
  EXPECT_EQ(plot.series[1].y[9], float(43.0 / 7));  // hours 3-10 but 9: 3+4+5+6+7+8+10 = 43, 7 present
  ASSERT_EQ(plot.rules.size(), 2u);
  EXPECT_EQ(plot.rules[0].label, "1-hour limit 35 PPM");
  EXPECT_EQ(plot.rules[1].y, 9);
  const QStringList lines = plot.Tsv().split('\n');
  EXPECT_EQ(lines[0], "time (hour ending)\t1-hour (PPM)\t8-hour running average (PPM)");
  EXPECT_EQ(lines[8], "2010-07-05 08\t8\t4.5");
  EXPECT_EQ(lines[9], "2010-07-05 09\t\t5");
}

TEST_F(YearPlots, TheDistributionMarksTheSecondHighestAndThePercentile) {
  const PlotData plot = DistributionPlot(year, table, 1);
  ASSERT_EQ(plot.x.size(), 9u);
  EXPECT_EQ(plot.series[0].y.front(), 10);
  EXPECT_EQ(plot.series[0].y.back(), 1);
  ASSERT_EQ(plot.marks.size(), 2u);
  EXPECT_EQ(plot.marks[0].label, "2nd highest 8");
  EXPECT_EQ(plot.marks[0].x, 2);
  // Of 9 values the 98th percentile is the highest (rank 1, up to 50 values).
  EXPECT_EQ(plot.marks[1].label, "98th percentile 10 (rank 1)");
  EXPECT_EQ(plot.Tsv().split('\n')[1], "1\t10");
}

TEST_F(YearPlots, TheHighestHoursLinksLargestFirst) {
  const PlotData plot = HighestHourPlot(year, 1);
  EXPECT_EQ(plot.title, "Links of the highest hour at School, 2010-07-05 10");
  EXPECT_EQ(plot.xText, (QStringList{"North", "South"}));
  EXPECT_EQ(plot.series[0].y, (std::vector<double>{6, 4}));
  EXPECT_TRUE(HighestHourPlot(year, 2).Empty());
}

}  // namespace
}  // namespace zph
