// The Plots dock's work: after any run, the selected receptor's link
// contributions in the chosen report, largest first; after a year, its
// hourly series and the distribution of its hours (year_plots.h). The plots
// follow the results controller's choice of report and receptor. The plot
// shown exports as PNG or SVG beside the job, named after it, and copies
// its data as tab-separated text.
#pragma once

#include <QObject>
#include <QSize>


#include "editor/plots/plot_data.h"

class QDockWidget;

namespace zph {

class JobDocument;
class PlotPanel;
class ResultsController;
class ResultsView;

class PlotController : public QObject {
  Q_OBJECT
 public:
  PlotController(JobDocument& document, ResultsView& view, ResultsController& results, QObject* parent);
  ~PlotController() override;

  void Update();  // the plots of the chosen report and receptor
  PlotPanel& panel() const { return *panel_; }
  QDockWidget* dock() const { return dock_; }

  void ExportPng();
  void ExportSvg();
  void CopyData();
  QByteArray Png(QSize size) const;  // the plot shown
  QByteArray Svg(QSize size) const;

 private:
  void EnableButtons();
  QString Suffix() const;  // "_contributions", "_series", "_distribution"

  JobDocument& doc_;
  ResultsController& results_;
  PlotPanel* panel_;
  QDockWidget* dock_;
};

}  // namespace zph
