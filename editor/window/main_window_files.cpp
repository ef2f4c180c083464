// The window's side of its job file: the caption naming it, page stepping
// from the keyboard, and a job file dropped on the window.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "editor/grid/grid_control.h"
#include "editor/job/job_model.h"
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
  const QString caption = CaptionText(FilePath(), job_.unsavedChanges, ProgramTitle());
  if (windowTitle() != caption) setWindowTitle(caption);
}

void MainWindow::StepPage(int delta) {
  const int tab = (intCurTab_ - 1 + delta + 5) % 5 + 1;
  SelectTab(tab);
  if (intCurTab_ != tab) return;  // a refused value kept the old page
  if (GridControl* grid = GridOfTab(tab))
    grid->setFocus(Qt::TabFocusReason);
  else
    c_.txtJobTitle->setFocus(Qt::TabFocusReason);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
  const QString path = DroppedFile(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  if (commands_.openDropped) commands_.openDropped(path);
}

}  // namespace zph
