/*
 * Shortens a category plot for the chart by working on a copy, so that Tsv on the original still
 * writes every sample.
 */
#include "editor/plots/plot_data.h"

#include <cmath>

#include "editor/results/results_csv.h"

namespace zph {

QString PlotNumber(double value) { return std::isfinite(value) ? FloatText(static_cast<float>(value)) : QString(); }

PlotData ForDrawing(const PlotData& plot) {
  const std::size_t keep = static_cast<std::size_t>(plot.foldBarsAfter);
  // Folding a single bar would save no room, so with a fold after 15, 16 bars stay as they are and
  // 17 become 15 plus one for the last 2.
  if (plot.xAxis != PlotAxis::Category || keep == 0 || plot.x.size() <= keep + 1) return plot;
  PlotData drawn = plot;
  drawn.x.resize(keep + 1);
  drawn.xText = plot.xText.mid(0, static_cast<qsizetype>(keep));
  drawn.xText << QStringLiteral("%1 %2").arg(plot.x.size() - keep).arg(plot.foldedName);
  for (PlotSeries& s : drawn.series) {
    // Values that aren't finite are left out, as one NaN would spoil the whole sum.
    double rest = 0;
    for (std::size_t k = keep; k < s.y.size(); ++k)
      if (std::isfinite(s.y[k])) rest += s.y[k];
    s.y.resize(keep);
    s.y.push_back(rest);
  }
  return drawn;
}

QString PlotData::Tsv() const {
  QStringList header = {xTitle};
  for (const PlotSeries& s : series) header << s.name;
  QString out = header.join(QLatin1Char('\t')) + QLatin1Char('\n');
  for (std::size_t k = 0; k < x.size(); ++k) {
    // A sample without text shows its X position instead.
    QStringList row = {k < static_cast<std::size_t>(xText.size()) ? xText[static_cast<qsizetype>(k)] : PlotNumber(x[k])};
    for (const PlotSeries& s : series) row << (k < s.y.size() ? PlotNumber(s.y[k]) : QString());
    out += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
  }
  return out;
}

}  // namespace zph
