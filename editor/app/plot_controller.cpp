/*
 * Keeps three plots in step with the results controller and exports the one whose tab is shown.
 * Each `shown` signal runs Update, which rebuilds all three from the current results, receptor and
 * year and then sets the buttons; a change of tab sets the buttons alone. Exporting and copying
 * read the plot back from the panel, so they give what Update last put there, and files are saved
 * through the results controller.
 */
#include "editor/app/plot_controller.h"

#include <QDockWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

#include "editor/app/picture_files.h"
#include "editor/app/results_controller.h"
#include "editor/map/plot_panel.h"
#include "editor/platform/platform.h"
#include "editor/platform/qt_charts.h"
#include "editor/plots/contribution_plot.h"
#include "editor/plots/year_plots.h"
#include "editor/views/job_document.h"
#include "editor/views/results_view.h"

namespace zph {
namespace {

// Exported pictures have this size whatever the size of the dock.
constexpr QSize kExportSize(1200, 700);

}  // namespace

PlotController::PlotController(JobDocument& document, ResultsView& view, ResultsController& results, QObject* parent)
    : QObject(parent), doc_(document), results_(results), panel_(new PlotPanel), dock_(new QDockWidget(QStringLiteral("Plots"))) {
  // QMainWindow's saved state knows a dock by its object name, so changing the name loses its
  // stored place.
  dock_->setObjectName(QStringLiteral("dockPlots"));
  dock_->setWidget(panel_);
  view.AddPlotsDock(dock_);
  connect(&results_, &ResultsController::shown, this, &PlotController::Update);
  connect(panel_->fullViewButton(), &QPushButton::clicked, this, [this] { panel_->shownPlot()->ResetZoom(); });
  connect(panel_->pngButton(), &QPushButton::clicked, this, &PlotController::ExportPng);
  connect(panel_->svgButton(), &QPushButton::clicked, this, &PlotController::ExportSvg);
  connect(panel_->copyButton(), &QPushButton::clicked, this, &PlotController::CopyData);
  connect(panel_->tabs(), &QTabWidget::currentChanged, this, &PlotController::EnableButtons);
  // No signal has come yet, so this puts the opening notes into the plots.
  Update();
}

PlotController::~PlotController() = default;

// The order of the cases matters: now.file is read only once Has() is known, and receptor 0,
// meaning none, is turned away before a plot is built for it.
void PlotController::Update() {
  const CurrentResults& now = results_.Current();
  const int receptor = results_.SelectedReceptor();
  const YearResults* year = results_.Year();
  PlotData contributions;
  if (!now.Has()) contributions.note = QStringLiteral("Run the job to see its results here.");
  else if (receptor == 0) contributions.note = QStringLiteral("Click a receptor on the map, or a cell of the results table.");
  else if (year) contributions = HighestHourPlot(*year, receptor);
  else contributions = ContributionPlot(*now.file, results_.SelectedReport(), receptor);
  panel_->plot(PlotPanel::kContributions)->Show(contributions);

  PlotData series, distribution;
  series.note = distribution.note = QStringLiteral("A year's results show each receptor's hours here.");
  QString why;
  // Asked for only with a year and a receptor, because the first call may read the table from
  // disk. On null, `why` carries the reason shown in both plots.
  const HourlyTable* hours = year && receptor != 0 ? results_.Hours(&why) : nullptr;
  if (hours) {
    series = SeriesPlot(*year, *hours, receptor);
    distribution = DistributionPlot(*year, *hours, receptor);
  } else if (year && receptor != 0) {
    series.note = distribution.note = why;
  }
  panel_->plot(PlotPanel::kSeries)->Show(series);
  panel_->plot(PlotPanel::kDistribution)->Show(distribution);
  // The tabs depend on the year alone: with a year but no receptor they can be opened and show
  // their note.
  panel_->tabs()->setTabEnabled(PlotPanel::kSeries, year != nullptr);
  panel_->tabs()->setTabEnabled(PlotPanel::kDistribution, year != nullptr);
  // The dock appears once a receptor is selected; if it was closed, the next update with a
  // receptor brings it back.
  if (now.Has() && receptor != 0 && !dock_->isVisible()) dock_->show();
  EnableButtons();
}

// A plot with nothing to show exports nothing; bars have no zoom to undo.
void PlotController::EnableButtons() {
  const PlotData& plot = panel_->shownPlot()->Plot();
  for (QPushButton* b : {panel_->pngButton(), panel_->svgButton(), panel_->copyButton()}) b->setEnabled(!plot.Empty());
  panel_->fullViewButton()->setEnabled(!plot.Empty() && plot.xAxis != PlotAxis::Category);
}

// Goes between the job's name and the extension: for the job "junction" the series tab gives
// "junction_series.png".
QString PlotController::Suffix() const {
  switch (panel_->tabs()->currentIndex()) {
    case PlotPanel::kSeries: return QStringLiteral("_series");
    case PlotPanel::kDistribution: return QStringLiteral("_distribution");
    default: return QStringLiteral("_contributions");
  }
}

QByteArray PlotController::Png(QSize size) const {
  return PngBytes(size, [&](QPainter& p) { PlotView::Render(panel_->shownPlot()->Plot(), p, size); });
}

QByteArray PlotController::Svg(QSize size) const {
  return SvgBytes(size, panel_->shownPlot()->Plot().title,
                  [&](QPainter& p) { PlotView::Render(panel_->shownPlot()->Plot(), p, size); });
}

void PlotController::ExportPng() {
  // Tested here too, since the method is public and can be called without the button that
  // EnableButtons disables.
  if (panel_->shownPlot()->Plot().Empty()) return;
  results_.SaveBesideJob(QStringLiteral("PNG Images (*.png)|*.png|All Files (*.*)|*.*"), Suffix() + QStringLiteral(".png"),
                         Png(kExportSize));
}

void PlotController::ExportSvg() {
  if (panel_->shownPlot()->Plot().Empty()) return;
  results_.SaveBesideJob(QStringLiteral("SVG Drawings (*.svg)|*.svg|All Files (*.*)|*.*"), Suffix() + QStringLiteral(".svg"),
                         Svg(kExportSize));
}

void PlotController::CopyData() {
  const PlotData& plot = panel_->shownPlot()->Plot();
  if (plot.Empty()) return;
  doc_.platform().SetClipboardText(plot.Tsv());
}

}  // namespace zph
