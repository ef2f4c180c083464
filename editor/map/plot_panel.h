// The Plots dock: a tab for each plot of the selected receptor (its link
// contributions after any run; after a year its hourly series and the
// distribution of its hours), and the buttons that go with the plot shown:
// back to the full view, export as PNG or SVG, copy its data as a table.
// A thin widget: PlotController does the work.
#pragma once

#include <QWidget>

class QPushButton;
class QTabWidget;

namespace zph {

class PlotView;

class PlotPanel : public QWidget {
  Q_OBJECT
 public:
  explicit PlotPanel(QWidget* parent = nullptr);

  enum Tab { kContributions, kSeries, kDistribution };
  QTabWidget* tabs() const { return tabs_; }
  PlotView* plot(Tab tab) const;
  PlotView* shownPlot() const;
  QPushButton* fullViewButton() const { return fullView_; }
  QPushButton* pngButton() const { return png_; }
  QPushButton* svgButton() const { return svg_; }
  QPushButton* copyButton() const { return copy_; }

 private:
  QTabWidget* tabs_;
  PlotView* plots_[3];
  QPushButton *fullView_, *png_, *svg_, *copy_;
};

}  // namespace zph
