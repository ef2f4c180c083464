// The window's size, place and page, kept in the platform's settings so the
// next run opens where the user left it.
#include <QByteArray>

#include "editor/platform/platform.h"
#include "editor/window/main_window.h"

namespace zph {

namespace {
const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kPageKey = QStringLiteral("window/page");
}  // namespace

void MainWindow::SaveWindowState() {
  platform_.SetSetting(kGeometryKey, saveGeometry());
  platform_.SetSetting(kPageKey, intCurTab_);
}

void MainWindow::RestoreWindowState() {
  const QByteArray geometry = platform_.Setting(kGeometryKey).toByteArray();
  // A place on a screen no longer there is brought back onto one by Qt.
  if (!geometry.isEmpty()) restoreGeometry(geometry);
  const int page = platform_.Setting(kPageKey, 1).toInt();
  if (page >= 2 && page <= 5) ShowPage(page);
}

}  // namespace zph
