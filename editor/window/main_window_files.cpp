// The window's side of its job file: the caption naming it, page stepping
// from the keyboard, a job file dropped on the window, and the place of a
// problem the checks before a run found.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <QRadioButton>

#include "editor/checks/pre_run_checks.h"
#include "editor/grid/grid_control.h"
#include "editor/job/job_model.h"
#include "editor/tables/activity_fields.h"
#include "editor/window/main_window.h"
#include "editor/window/text_box.h"

namespace zph {

namespace {

// The one local file a drag carries, or an empty text.
QString DroppedFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().front();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

QString MainWindow::CaptionText(const QString& path, bool changed, const QString& programTitle) {
  const QString name = QFileInfo(path).fileName();
  if (name.isEmpty() && !changed) return programTitle;
  const QString shown = name.isEmpty() ? QStringLiteral("Untitled") : name;
  return QStringLiteral("%1%2 - %3").arg(shown, changed ? QStringLiteral(" *") : QString(), programTitle);
}

void MainWindow::UpdateCaption() {
  const QString path = txtControlFile_->text();
  const bool named = !path.isEmpty() && path != QLatin1String("<Enter or Select a File>");
  const QString caption = CaptionText(named ? path : QString(), job_.unsavedChanges, ProgramTitle());
  if (windowTitle() != caption) setWindowTitle(caption);
}

void MainWindow::StepPage(int delta) {
  const int tab = (intCurTab_ - 1 + delta + 5) % 5 + 1;
  SelectTab(tab);
  if (intCurTab_ != tab) return;  // a refused value kept the old page
  if (GridControl* grid = GridOfTab(tab))
    grid->setFocus(Qt::TabFocusReason);
  else
    txtJobTitle_->setFocus(Qt::TabFocusReason);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QString path = DroppedFile(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  if (onFileDropped) onFileDropped(path);
}

QWidget* MainWindow::ControlOf(ProblemPlace place) const {
  switch (place) {
    case ProblemPlace::Roughness: return txtRoughness_;
    case ProblemPlace::Altitude: return txtAltitude_;
    case ProblemPlace::MolecularWeight: return txtMolecularWt_;
    case ProblemPlace::SettlingVelocity: return txtSettlingVel_;
    case ProblemPlace::DepositionVelocity: return txtDepositionVel_;
    case ProblemPlace::PollutantType: return optCO_;
    case ProblemPlace::Links: return grdL_;
    case ProblemPlace::Activity: return grdA_;
    case ProblemPlace::Conditions: return grdM_;
    case ProblemPlace::Receptors: return grdR_;
  }
  return nullptr;
}

void MainWindow::ShowProblem(const PreRunFailure& failure) {
  if (CurrentTab() != failure.tab) SelectTab(failure.tab);
  if (failure.run > 0) ShowRunPage(RunPages::PageOf(failure.run));
  QWidget* control = ControlOf(failure.place);
  if (failure.row > 0) {
    // Run columns of the grids count from the page in view.
    int col = failure.col;
    if (failure.run > 0 && control == grdA_) col -= RunsBefore() * activity::kFieldsPerRun;
    if (failure.run > 0 && control == grdM_) col -= RunsBefore();
    if (auto* grid = qobject_cast<GridControl*>(control)) grid->SetRowCol(failure.row, col);
  }
  if (control) control->setFocus(Qt::OtherFocusReason);
}

}  // namespace zph
