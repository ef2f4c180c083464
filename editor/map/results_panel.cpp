/*
 * Builds the results dock and paints its legend. LegendView keeps a copy of the scale, unit and
 * limit it was last given and draws from them at each repaint, so whoever changes the results must
 * call Show again. ResultsPanel only creates, names and lays out its widgets: it connects no
 * signals and gives the results table no model, leaving both to the code that uses its accessors.
 */
#include "editor/map/results_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "editor/map/map_overlay.h"

namespace zph {
namespace {

// Returns the widget in its own type, so one expression can create it, name it and store it in a
// typed member.
template <typename T>
T* Named(T* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

}  // namespace

LegendView::LegendView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("picLegend"));
  // The bar, and beside it numbers as wide as the widest a legend writes.
  setMinimumSize(4 + 24 + 6 + fontMetrics().horizontalAdvance(QStringLiteral("-8.888e+88")) + 4, 170);
}

// Replaces all three values together; a scale of nullopt blanks the legend, whatever the unit and
// limit are.
void LegendView::Show(std::optional<ColourScale> scale, QString unit, std::optional<double> limit) {
  scale_ = std::move(scale);
  unit_ = std::move(unit);
  limit_ = limit;
  update();
}

void LegendView::paintEvent(QPaintEvent*) {
  // Without a scale nothing is painted, which leaves the widget's plain background.
  if (!scale_) return;
  QPainter p(this);
  // The 4 pixels taken off left and right are the outer two 4s in the constructor's minimum width;
  // change them together.
  DrawLegend(p, QRectF(rect()).adjusted(4, 2, -4, -2), *scale_, unit_, limit_);
}

ResultsPanel::ResultsPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fraResults"));
  cboReport_ = Named(new QComboBox(this), "cboReport");
  chkLabels_ = Named(new QCheckBox(QStringLiteral("Value labels"), this), "chkValueLabels");
  chkContours_ = Named(new QCheckBox(QStringLiteral("Contours"), this), "chkContours");
  chkContours_->setToolTip(QStringLiteral("Contour lines over a receptor grid"));
  // Agrees with MapOverlay, whose contours are on by default. Set here, before anyone can have
  // connected to the box, so no handler sees the change.
  chkContours_->setChecked(true);
  chkShareColour_ = Named(new QCheckBox(QStringLiteral("Link shares by colour"), this), "chkShareColour");
  chkShareColour_->setToolTip(QStringLiteral("Each link coloured by its share of the selected value; unticked, drawn wider the larger its share"));
  legend_ = new LegendView(this);
  lblLimit_ = Named(new QLabel(this), "lblLimit");
  // Wrapped, here and in the two labels below, so a long message grows downwards and does not
  // force the dock wider.
  lblLimit_->setWordWrap(true);
  lblState_ = Named(new QLabel(this), "lblResultsState");
  lblState_->setWordWrap(true);
  lblState_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
  lblYear_ = Named(new QLabel(this), "lblYear");
  lblYear_->setWordWrap(true);
  // A hidden widget takes no room in the layout, so the line leaves no gap until it is shown.
  lblYear_->hide();
  tblResults_ = Named(new QTableView(this), "tblResults");
  tblResults_->setSortingEnabled(true);
  // Lets the user pick ranges and separate cells with Shift and Ctrl, not just one cell.
  tblResults_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  tblResults_->verticalHeader()->hide();
  // Starts with its two columns and no rows; the rows are filled in from outside.
  tblShares_ = Named(new QTableWidget(0, 2, this), "tblShares");
  tblShares_->setHorizontalHeaderLabels({QStringLiteral("Link"), QStringLiteral("Share")});
  tblShares_->verticalHeader()->hide();
  tblShares_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tblShares_->horizontalHeader()->setStretchLastSection(true);
  cmdCopy_ = Named(new QPushButton(QStringLiteral("Copy"), this), "cmdCopyResults");
  cmdExportCsv_ = Named(new QPushButton(QStringLiteral("Export CSV..."), this), "cmdExportCsv");
  cmdExportPng_ = Named(new QPushButton(QStringLiteral("Map as PNG..."), this), "cmdExportPng");
  cmdExportSvg_ = Named(new QPushButton(QStringLiteral("Map as SVG..."), this), "cmdExportSvg");
  cmdPrintMap_ = Named(new QPushButton(QStringLiteral("Print Map..."), this), "cmdPrintMap");
  cmdLimits_ = Named(new QPushButton(QStringLiteral("Limit Values..."), this), "cmdLimits");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Report:"), this));
  layout->addWidget(cboReport_);
  layout->addWidget(lblYear_);
  auto* options = new QHBoxLayout;
  auto* checks = new QVBoxLayout;
  checks->addWidget(chkLabels_);
  checks->addWidget(chkContours_);
  checks->addWidget(chkShareColour_);
  checks->addWidget(lblLimit_);
  checks->addWidget(lblState_);
  // Takes up the spare height, so the boxes and labels stay together at the top beside the taller
  // legend.
  checks->addStretch();
  // The stretch gives extra width to the options, not to the legend.
  options->addLayout(checks, 1);
  options->addWidget(legend_);
  layout->addLayout(options);
  // Stretch 3 here against 2 for the shares table: of 500 pixels to divide, about 300 go to the
  // results and 200 to the shares, as far as their minimum sizes allow.
  layout->addWidget(tblResults_, 3);
  layout->addWidget(new QLabel(QStringLiteral("Link shares of the selected cell:"), this));
  layout->addWidget(tblShares_, 2);
  // Two buttons a row: the dock stays narrow enough to leave the pages room.
  auto* buttons = new QGridLayout;
  buttons->addWidget(cmdCopy_, 0, 0);
  buttons->addWidget(cmdExportCsv_, 0, 1);
  buttons->addWidget(cmdExportPng_, 1, 0);
  buttons->addWidget(cmdExportSvg_, 1, 1);
  buttons->addWidget(cmdPrintMap_, 2, 0);
  buttons->addWidget(cmdLimits_, 2, 1);
  layout->addLayout(buttons);
}

}  // namespace zph
