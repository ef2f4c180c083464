// Plots (plots/plot_data.h) drawn with Qt Charts: bars of categories across
// (the first at the top), lines and points over a value or time axis, rules
// across the whole plot (dashed red; one more than twice the highest value
// is left off the scale, which it would otherwise flatten) and marked points
// named in the legend. A time axis is labelled with calendar dates worked
// out from the samples' own times (no time zone: the times are the file's),
// by months, days or hours as the span in view needs. A drag zooms along X,
// a right click zooms out, ResetZoom goes back to everything. Render draws a
// plot at any size into any painter (an image, an SVG generator, a printer)
// without the widget.
#pragma once

#include <QSize>
#include <QWidget>

#include "editor/plots/plot_data.h"

class QChart;
class QChartView;
class QLabel;
class QPainter;

namespace zph {

class PlotView : public QWidget {
  Q_OBJECT
 public:
  explicit PlotView(QWidget* parent = nullptr);

  void Show(const PlotData& plot);
  const PlotData& Plot() const { return plot_; }
  void ResetZoom();

  QChart* chart() const;
  QChartView* chartView() const { return view_; }
  QLabel* note() const { return note_; }

  static void Render(const PlotData& plot, QPainter& painter, QSize size);
  static QImage Image(const PlotData& plot, QSize size);

 private:
  PlotData plot_;
  QChartView* view_;
  QLabel* note_;
};

// The chart of `plot`, its axes and series made; the caller owns it.
QChart* BuildChart(const PlotData& plot);

}  // namespace zph
