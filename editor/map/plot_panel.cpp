/*
 * Builds the tabbed plots and the row of buttons under them, and hands them out by tab or by what
 * is shown. It connects no signals; users of the panel reach the widgets through the accessors.
 */
#include "editor/map/plot_panel.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "editor/platform/qt_charts.h"

namespace zph {

PlotPanel::PlotPanel(QWidget* parent) : QWidget(parent), tabs_(new QTabWidget(this)) {
  setObjectName(QStringLiteral("fraPlots"));
  tabs_->setObjectName(QStringLiteral("tabPlots"));
  const char* names[] = {"pltContributions", "pltSeries", "pltDistribution"};
  const QString titles[] = {QStringLiteral("Contributions"), QStringLiteral("Hourly Series"),
                            QStringLiteral("Distribution")};
  // The order must match enum Tab: plot() indexes plots_ by the enum and shownPlot() by the tab's
  // position. Another tab also needs a larger plots_ array and a higher count here.
  for (int k = 0; k < 3; ++k) {
    plots_[k] = new PlotView(tabs_);
    plots_[k]->setObjectName(QLatin1String(names[k]));
    tabs_->addTab(plots_[k], titles[k]);
  }
  const auto button = [this](const QString& caption, const char* name) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(name));
    return b;
  };
  fullView_ = button(QStringLiteral("Full View"), "cmdPlotFullView");
  png_ = button(QStringLiteral("Plot as PNG..."), "cmdPlotPng");
  svg_ = button(QStringLiteral("Plot as SVG..."), "cmdPlotSvg");
  copy_ = button(QStringLiteral("Copy Data"), "cmdPlotCopy");
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {fullView_, png_, svg_, copy_}) buttons->addWidget(b);
  buttons->addStretch(1);
  // Room for a plot's title, axes and labels.
  setMinimumHeight(300);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(tabs_, 1);
  layout->addLayout(buttons);
}

PlotView* PlotPanel::plot(Tab tab) const { return plots_[tab]; }
// currentIndex() is -1 when no tab is current; the first plot then stands in, so the result is
// never an index below the array.
PlotView* PlotPanel::shownPlot() const { return plots_[tabs_->currentIndex() < 0 ? 0 : tabs_->currentIndex()]; }

}  // namespace zph
