// The window's results: what the last run left, shown on the map and in the
// Results dock. A run's results file is read when the run ends; one that is
// missing, incomplete or not this job's leaves the map as geometry only with
// the reason in the status bar, never values of an earlier run. After an
// edit the results are marked out of date (and current again when the edit
// is undone); opening another job clears them. The map and table follow the
// chosen report and receptor; the table copies as tab-separated text and
// exports as Kestrel's CSV; the map exports as PNG or SVG and prints, with
// title, legend and scale bar. Limit values come from the user's settings.
#pragma once

#include <QObject>
#include <QSize>
#include <QSortFilterProxyModel>

#include <functional>

#include "editor/map/map_overlay.h"
#include "editor/results/current_results.h"
#include "editor/results/limit_values.h"
#include "editor/results/results_table_model.h"
#include "editor/year/hourly_table.h"
#include "editor/year/year_results.h"

class QDockWidget;
class QPainter;
class QTimer;

namespace zph {

class EditorView;
class JobDocument;
class JobModel;
class MapView;
class ResultsPanel;
class ResultsView;
struct RunOutcome;

class ResultsController : public QObject {
  Q_OBJECT
 public:
  // A child of the view's dialog parent; its dock goes to `results`.
  ResultsController(JobDocument& document, EditorView& view, ResultsView& results, MapView& map);
  ~ResultsController() override;

  // The results a run left, of the job `ran` as it was when the run started
  // from the file `jobFile`.
  void RunFinished(const RunOutcome& outcome, const JobModel& ran, const QString& jobFile);
  // Drops the results; `message` goes to the status bar.
  void Clear(const QString& message);
  // Out of date when the job differs from the one that ran; cleared when
  // another job was opened.
  void Refresh();
  void SelectReport(int report);      // 0-based
  void SelectReceptor(int receptor);  // input index, 0 for none

  const CurrentResults& Current() const { return current_; }
  // After a year: its statistics (their reports are Current()'s), and its
  // table of hours, read when first asked for (nullptr, with the reason in
  // `why`, when the year kept none or it cannot be read).
  const YearResults* Year() const { return year_ ? &*year_ : nullptr; }
  const HourlyTable* Hours(QString* why);
  // What the next Run would run besides the job, as a text ("" for the
  // job's own runs): results of other inputs are out of date.
  std::function<QString()> yearInputs;
  int SelectedReport() const { return report_; }
  int SelectedReceptor() const { return receptor_; }
  const LimitValues& Limits() const { return limits_; }
  void SetLimits(std::vector<LimitValue> limits);  // also into the settings
  // How many receptors of the chosen report are above its limit, if it has one.
  std::optional<int> AboveLimitCount() const;
  std::optional<MapOverlay> Overlay() const;
  // The results' lengths in the job's length unit now (1 unless the unit
  // was changed after the run).
  double LengthFactor() const;

  ResultsPanel& panel() const { return *panel_; }
  QDockWidget* dock() const { return dock_; }
  ResultsTableModel& model() { return model_; }
  QSortFilterProxyModel& proxy() { return proxy_; }

  // The commands behind the dock's buttons.
  void CopyTable();
  void ExportCsv();
  void ExportPng();
  void ExportSvg();
  void PrintMap();
  void EditLimits();

  // The map sheet (title, map, legend, scale bar) as PNG or SVG bytes.
  QByteArray MapPng(QSize size) const;
  QByteArray MapSvg(QSize size) const;
  QString SheetTitle() const;
  void DrawSheet(QPainter& painter, QSize size) const;

  // Asks where to write `bytes`, beside the job that ran and named after it
  // with `suffix` (".csv", "_series.png"), and writes them.
  void SaveBesideJob(const QString& filter, const QString& suffix, const QByteArray& bytes);

 signals:
  // The chosen report or receptor, or the results themselves, changed.
  void shown();

 private:
  void Show(const QString& message);
  void YearFinished(const RunOutcome& outcome, const JobModel& ran, const QString& jobFile, const QByteArray& bytes);
  void ShowReport();
  void ShowShares();
  void Status(const QString& message);
  void MapClicked(double x, double y);
  void TableCellChosen();

  JobDocument& doc_;
  EditorView& view_;
  ResultsView& results_;
  MapView& map_;
  CurrentResults current_;
  LimitValues limits_;
  ResultsTableModel model_;
  QSortFilterProxyModel proxy_;
  ResultsPanel* panel_;
  QDockWidget* dock_;
  QTimer* poll_;
  int report_ = 0;
  int receptor_ = 0;
  std::optional<YearResults> year_;
  QString hourlyPath_;                 // in the run's folder, which current_ holds
  std::optional<HourlyTable> hours_;
  QString hoursProblem_;
  QString ranInputs_;  // yearInputs() when the results came
};

}  // namespace zph
