// The Results dock of the main window: the report selector listing the
// last run's reports, the map's options (value labels, contours, link
// shares by width or colour), the legend in the report's unit, the limit
// value and how many receptors are above it, the out-of-date note, the
// results table (receptors by reports, sortable) with the link shares of
// the selected cell, and the copy, export, print and limit buttons. A thin
// widget: ResultsController does the work.
#pragma once

#include <QWidget>

#include <optional>

#include "editor/results/colour_scale.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QTableWidget;

namespace zph {

class LegendView : public QWidget {
  Q_OBJECT
 public:
  explicit LegendView(QWidget* parent = nullptr);
  void Show(std::optional<ColourScale> scale, QString unit, std::optional<double> limit);
  const std::optional<ColourScale>& Scale() const { return scale_; }
  QSize sizeHint() const override { return {150, 190}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<ColourScale> scale_;
  QString unit_;
  std::optional<double> limit_;
};

class ResultsPanel : public QWidget {
  Q_OBJECT
 public:
  explicit ResultsPanel(QWidget* parent = nullptr);

  QComboBox* reportList() const { return cboReport_; }
  QCheckBox* valueLabels() const { return chkLabels_; }
  QCheckBox* contours() const { return chkContours_; }
  QCheckBox* shareColour() const { return chkShareColour_; }
  LegendView* legend() const { return legend_; }
  QLabel* limitLine() const { return lblLimit_; }
  QLabel* stateLine() const { return lblState_; }
  QLabel* yearLine() const { return lblYear_; }  // a year's period and hours
  QTableView* table() const { return tblResults_; }
  QTableWidget* shares() const { return tblShares_; }
  QPushButton* copyButton() const { return cmdCopy_; }
  QPushButton* csvButton() const { return cmdExportCsv_; }
  QPushButton* pngButton() const { return cmdExportPng_; }
  QPushButton* svgButton() const { return cmdExportSvg_; }
  QPushButton* printButton() const { return cmdPrintMap_; }
  QPushButton* limitsButton() const { return cmdLimits_; }

 private:
  QComboBox* cboReport_;
  QCheckBox* chkLabels_;
  QCheckBox* chkContours_;
  QCheckBox* chkShareColour_;
  LegendView* legend_;
  QLabel* lblLimit_;
  QLabel* lblState_;
  QLabel* lblYear_;
  QTableView* tblResults_;
  QTableWidget* tblShares_;
  QPushButton* cmdCopy_;
  QPushButton* cmdExportCsv_;
  QPushButton* cmdExportPng_;
  QPushButton* cmdExportSvg_;
  QPushButton* cmdPrintMap_;
  QPushButton* cmdLimits_;
};

}  // namespace zph
