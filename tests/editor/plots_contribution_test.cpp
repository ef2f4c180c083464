// Plots as data: a receptor's link contributions, largest first, folded
// past the bars a chart shows, and the table the plot copies.
#include <gtest/gtest.h>

#include <QFile>

#include "editor/plots/contribution_plot.h"
#include "editor/results/run_results.h"

namespace zph {
namespace {

ResultsFile Small() {
  QFile file(QStringLiteral(EDITOR_FIXTURES "/results_small.json"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  ResultsParse parse = ParseResults(file.readAll());
  EXPECT_TRUE(parse.file) << parse.error.toStdString();
  return parse.file ? *parse.file : ResultsFile();
}

// Receptor R2 of the worst-case report: Link B 1.5, Route 9 10: Route 9 first.
TEST(ContributionPlot, LargestFirstWithTheTotalBeside) {
  const PlotData plot = ContributionPlot(Small(), 1, 2);
  EXPECT_EQ(plot.xAxis, PlotAxis::Category);
  EXPECT_EQ(plot.xText, (QStringList{"Route 9, north", "Link B"}));
  ASSERT_EQ(plot.series.size(), 1u);
  EXPECT_EQ(plot.series[0].y, (std::vector<double>{10, 1.5}));
  EXPECT_EQ(plot.title, "Link contributions at R2, Hour 2");
  EXPECT_EQ(plot.note, "Total 12.5 PPM, of which ambient 1");
  EXPECT_EQ(plot.Tsv(), "link\tcontribution (PPM)\nRoute 9, north\t10\nLink B\t1.5\n");
  // Equal shares keep the links' order; no such receptor, no plot.
  EXPECT_EQ(ContributionPlot(Small(), 0, 3).xText, (QStringList{"Route 9, north", "Link B"}));
  EXPECT_TRUE(ContributionPlot(Small(), 0, 9).Empty());
}

TEST(ContributionPlot, AGroupHasNoSharesAndSaysSo) {
  ResultsFile file = Small();
  for (ResultsReceptor& r : file.reports[0].receptors) r.shareCount = 0;  // as a group's
  file.reports[0].runs.push_back({3, QStringLiteral("Hour 3")});
  const PlotData plot = ContributionPlot(file, 0, 1);
  EXPECT_TRUE(plot.Empty());
  EXPECT_TRUE(plot.note.startsWith("A run group's report gives no link contributions"));
}

// Twenty links with shares 1 to 20: the chart draws the 15 largest and one
// bar of the other five, 1 + 2 + 3 + 4 + 5 = 15; the table keeps all twenty.
TEST(ContributionPlot, PastFifteenLinksTheRestAreOneBar) {
  QByteArray links, shares;
  for (int l = 1; l <= 20; ++l) {
    links += QByteArray(l > 1 ? "," : "") + "{\"index\":" + QByteArray::number(l) + ",\"name\":\"L" +
             QByteArray::number(l) + "\",\"x1\":0,\"y1\":0,\"x2\":1,\"y2\":1}";
    shares += QByteArray(l > 1 ? "," : "") + QByteArray::number(l);
  }
  const ResultsParse parse = ParseResults(
      "{\"program\":\"Kestrel\",\"version\":\"1\",\"deck\":{\"sha256\":\"00\"},\"title\":\"t\","
      "\"pollutant\":{\"name\":\"CO\",\"type\":1,\"unit\":\"PPM\"},\"length_unit\":\"m\",\"links_input\":[" +
      links + "],\"reports\":[{\"kind\":\"standard\",\"runs\":[{\"index\":1,\"name\":\"Hour 1\"}],\"unit\":\"PPM\","
      "\"receptors\":[{\"index\":1,\"name\":\"R\",\"x\":0,\"y\":0,\"z\":0,\"concentration\":210,\"links\":[" +
      shares + "]}]}]}");
  ASSERT_TRUE(parse.file) << parse.error.toStdString();
  const ResultsFile& file = *parse.file;
  const PlotData plot = ContributionPlot(file, 0, 1);
  EXPECT_EQ(plot.x.size(), 20u);
  EXPECT_EQ(plot.Tsv().count(QLatin1Char('\n')), 21);
  const PlotData drawn = ForDrawing(plot);
  ASSERT_EQ(drawn.xText.size(), 16);
  EXPECT_EQ(drawn.xText.front(), "L20");
  EXPECT_EQ(drawn.xText[14], "L6");
  EXPECT_EQ(drawn.xText.back(), "5 other links");
  EXPECT_EQ(drawn.series[0].y.back(), 15);
}

}  // namespace
}  // namespace zph
