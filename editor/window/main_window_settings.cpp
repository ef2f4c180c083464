// The window's size, place and page, kept in the platform's settings so the
// next run opens where the user left it, and always on the screen: no
// larger than its free area, its title, menu and tabs inside it.
#include <QByteArray>
#include <QScreen>

#include <algorithm>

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
  FitOnScreen(geometry.isEmpty());
  const int page = platform_.Setting(kPageKey, 1).toInt();
  if (page >= 2 && page <= 5) ShowPage(page);
}

void MainWindow::FitOnScreen(bool centre) {
  const QScreen* screen = this->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // The frame the window system draws around the window, where known.
  const QRect frame = frameGeometry(), inner = geometry();
  const QSize border = frame.size() - inner.size();
  const QSize fits = inner.size().boundedTo(area.size() - border).expandedTo(minimumSize());
  if (fits != inner.size()) resize(fits);
  const QSize outer = fits + border;
  QPoint at = frame.topLeft();
  if (centre) at = area.topLeft() + QPoint(area.width() - outer.width(), area.height() - outer.height()) / 2;
  // Right and bottom edges inside first, so a window wider than the screen
  // (its minimum beyond it) keeps its top left corner, and the menu, on it.
  at.setX(std::max(area.left(), std::min(at.x(), area.left() + area.width() - outer.width())));
  at.setY(std::max(area.top(), std::min(at.y(), area.top() + area.height() - outer.height())));
  move(at);
}

}  // namespace zph
