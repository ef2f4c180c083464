/*
 * Turns one receptor's link shares into bars sorted by size. An unknown report or receptor, or a
 * report without shares, returns early with no samples but the axis already set. Every link is
 * kept here; the fold settings let ForDrawing shorten the chart later.
 */
#include "editor/plots/contribution_plot.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "editor/results/run_results.h"

namespace zph {

PlotData ContributionPlot(const ResultsFile& file, int report, int receptor) {
  PlotData plot;
  plot.xAxis = PlotAxis::Category;
  plot.xTitle = QStringLiteral("link");
  if (report < 0 || report >= static_cast<int>(file.reports.size())) return plot;
  const ResultsReport& r = file.reports[static_cast<std::size_t>(report)];
  const ResultsReceptor* at = r.Receptor(receptor);
  if (!at) return plot;
  plot.title = QStringLiteral("Link contributions at %1, %2").arg(at->name.trimmed(), r.Title());
  plot.yTitle = QStringLiteral("contribution (%1)").arg(r.unit);
  const std::vector<float> shares = file.Shares(*at);  // read from the file for this receptor alone
  if (shares.empty()) {
    plot.note = QStringLiteral("A run group's report gives no link contributions: choose one of its runs.");
    return plot;
  }
  std::vector<std::size_t> order(shares.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // A share that isn't finite ranks as 0, since NaN would break the consistent order the sort
  // relies on. Shares 2, NaN, 5 come out as links 2, 0, 1, and the bar itself keeps the NaN.
  const auto value = [&](std::size_t l) { return std::isfinite(shares[l]) ? shares[l] : 0.0f; };
  // Largest first; equal shares in link order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return value(a) > value(b); });

  PlotSeries bars{QStringLiteral("contribution (%1)").arg(r.unit), PlotStyle::Bars, {}};
  for (std::size_t l : order) {
    plot.x.push_back(static_cast<double>(plot.x.size()));
    // A link missing from the file's list is numbered from 1, so index 3 becomes "Link 4".
    plot.xText << (l < file.links.size() ? file.links[l].name.trimmed() : QStringLiteral("Link %1").arg(l + 1));
    bars.y.push_back(shares[l]);
  }
  plot.series.push_back(std::move(bars));
  plot.foldBarsAfter = kContributionBars;
  plot.foldedName = QStringLiteral("other links");
  const float total = at->concentration;
  plot.note = at->ambient ? QStringLiteral("Total %1 %2, of which ambient %3").arg(PlotNumber(total), r.unit, PlotNumber(*at->ambient))
                          : QStringLiteral("Total %1 %2").arg(PlotNumber(total), r.unit);
  return plot;
}
}  // namespace zph
