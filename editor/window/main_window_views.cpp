// The main window as the commands above it see it: the narrow views it
// implements (editor/views) over its own controls. The job document's file,
// a change as one undo step that the window then shows, the pages, the focus
// moves and problems of the File and Run commands, the Run button, the
// status bar and the map.
#include <QApplication>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

#include "editor/checks/pre_run_checks.h"
#include "editor/grid/grid_control.h"
#include "editor/job/job_history.h"
#include "editor/job/job_model.h"
#include "editor/map/map_picture.h"
#include "editor/platform/platform.h"
#include "editor/tables/activity_fields.h"
#include "editor/window/main_window.h"
#include "editor/window/main_window_layout.h"
#include "editor/window/text_box.h"

namespace zph {

namespace {

// What the file-name box shows when no file is named.
constexpr const char* kNoFileName = "<Enter or Select a File>";

}  // namespace

// The prompt text in the box counts as no file, and an emptied box gives an empty string too, so
// callers need to test only for empty.
QString MainWindow::FilePath() const {
  const QString path = c_.txtControlFile->text();
  return path == QLatin1String(kNoFileName) ? QString() : path;
}

void MainWindow::SetFilePath(const QString& path) { c_.txtControlFile->setText(path); }

// The change and the refresh of the window run together inside the history's step, so the controls
// are read from the job after it has changed. The step holds `change` by reference, which is good
// only while this call lasts.
void MainWindow::ApplyChange(const QString& step, const std::function<void(JobModel&)>& change) {
  history_->Apply(step, [this, &change](JobModel& job) {
    change(job);
    // The flag goes back to its earlier value, not to false, so a change applied during a busy
    // stretch doesn't end that stretch early.
    const bool wasBusy = blnBusy_;
    blnBusy_ = true;
    ReadData();
    blnBusy_ = wasBusy;
    DrawMap();
  });
}

// Empty unless page 2, the links page, is in view. A selection may be dragged upwards, so the
// smaller of its two ends starts the loop and the slots come out ascending.
std::vector<int> MainWindow::SelectedLinks() const {
  std::vector<int> selected;
  if (intCurTab_ != 2) return selected;
  const GridControl& g = *c_.grdL;
  for (int row = std::min(g.Row(), g.RowSel()); row <= std::max(g.Row(), g.RowSel()); ++row) {
    // With one fixed row, grid row 1 is slot 1, and header row 0 gives slot 0, which the range
    // test drops.
    const int slot = row - g.FixedRows() + 1;
    if (slot >= 1 && slot <= job_.LinkSlots() && job_.Link(slot).InUse) selected.push_back(slot);
  }
  return selected;
}

void MainWindow::FocusButton(Button button) {
  // Indexed by the value of `Button`, so the order here must match the order of its enumerators.
  QPushButton* const buttons[] = {c_.cmdSelect, c_.cmdSave, c_.cmdRun};
  buttons[int(button)]->setFocus(Qt::OtherFocusReason);
  platform_.ProcessEvents();
}

QWidget* MainWindow::ControlOf(ProblemPlace place) const {
  switch (place) {
    case ProblemPlace::Roughness: return c_.txtRoughness;
    case ProblemPlace::Altitude: return c_.txtAltitude;
    case ProblemPlace::MolecularWeight: return c_.txtMolecularWt;
    case ProblemPlace::SettlingVelocity: return c_.txtSettlingVel;
    case ProblemPlace::DepositionVelocity: return c_.txtDepositionVel;
    case ProblemPlace::PollutantType: return c_.optCO;
    case ProblemPlace::Links: return c_.grdL;
    case ProblemPlace::Activity: return c_.grdA;
    case ProblemPlace::Conditions: return c_.grdM;
    case ProblemPlace::Receptors: return c_.grdR;
  }
  return nullptr;
}

// The tab and the page of runs change first, because the column sums below depend on the page then
// in view. A failure without a row only moves the focus.
void MainWindow::ShowProblem(const PreRunFailure& failure) {
  if (CurrentTab() != failure.tab) SelectTab(failure.tab);
  if (failure.run > 0) ShowRunPage(RunPages::PageOf(failure.run));
  QWidget* control = ControlOf(failure.place);
  if (failure.row > 0) {
    // Run columns of the grids count from the page in view.
    int col = failure.col;
    // With 24 runs a page, run 30 is on the second page: its condition column 30 becomes 30 - 24 =
    // 6, while an activity column drops by 24 times the fields per run.
    if (failure.run > 0 && control == c_.grdA) col -= RunsBefore() * activity::kFieldsPerRun;
    if (failure.run > 0 && control == c_.grdM) col -= RunsBefore();
    if (auto* grid = qobject_cast<GridControl*>(control)) grid->SetRowCol(failure.row, col);
  }
  if (control) control->setFocus(Qt::OtherFocusReason);
}

void MainWindow::ShowRunning(bool running) {
  QPushButton* button = c_.cmdRun;
  button->setText(running ? QStringLiteral("Cancel") : QStringLiteral("Run"));
  button->setToolTip(running ? QStringLiteral("Click here to stop the model; the earlier results are kept")
                             : QStringLiteral("Click here to run this job"));
  // The same button starts and cancels a run, so it stays enabled throughout; only the menu
  // command is disabled meanwhile.
  button->setEnabled(true);
  QPalette palette = button->palette();
  const QColor colour = running ? kCancelColour : kRunColour;
  palette.setColor(QPalette::Button, colour);
  palette.setColor(QPalette::Disabled, QPalette::Button, colour);
  button->setPalette(palette);
  button->setAutoFillBackground(true);
  button->update();
  c_.mnuFRun->setEnabled(!running);
  // Made on the first call and owned by the window, so the progress code has to allow for a null
  // bar before then.
  if (!runProgress_) {
    runProgress_ = new QProgressBar(this);
    runProgress_->setObjectName(QStringLiteral("barRunProgress"));
    runProgress_->setMaximumWidth(220);
    runProgress_->setTextVisible(false);
    statusBar()->addPermanentWidget(runProgress_);
  }
  runProgress_->setRange(0, 0);  // to and fro until the model says how far
  runProgress_->setVisible(running);
}

// A fraction of 0.5 sets the bar to 500 of 1000. Without a fraction the bar keeps its state, and
// only the tooltip and the status text change.
void MainWindow::ShowRunProgress(std::optional<double> fraction, const QString& text, const QString& detail) {
  if (runProgress_ && fraction) {
    runProgress_->setRange(0, 1000);
    runProgress_->setValue(static_cast<int>(*fraction * 1000));
  }
  if (runProgress_) runProgress_->setToolTip(detail);
  statusBar()->showMessage(text);
}

void MainWindow::ShowStatus(const QString& message) { statusBar()->showMessage(message); }

// Draws the job it is given, which need not be the window's own.
void MainWindow::DrawPreview(const JobModel& job) { c_.picMap->Draw(job); }

void MainWindow::SetOverlay(std::optional<MapOverlay> overlay) { c_.picMap->SetOverlay(std::move(overlay)); }

QPointF MainWindow::ToPixel(QPointF point) const { return c_.picMap->ToPixel(point); }

// One handler is held at a time: a later call replaces the earlier one.
void MainWindow::OnMapClicked(std::function<void(double x, double y)> clicked) { mapClicked_ = std::move(clicked); }

}  // namespace zph
