// The Qt platform's dialogs and widgets, driven headless.
#include "editor/platform/qt_platform.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <memory>

namespace zph {
namespace {

void EnsureApplication() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "platform_qt_test";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
}

struct SeenBox {
  QString text, title;
  QMessageBox::StandardButtons buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Presses `press` in the next message box that opens and records it.
void PressInNextBox(QMessageBox::StandardButton press, SeenBox* seen) {
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [press, seen, poll] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      QTimer::singleShot(10, *poll);
      return;
    }
    seen->text = box->text();
    seen->title = box->windowTitle();
    seen->buttons = box->standardButtons();
    seen->icon = box->icon();
    box->button(press)->click();
  };
  QTimer::singleShot(0, *poll);
}

TEST(QtPlatform, MessageBoxShowsTextTitleButtonsAndIcon) {
  EnsureApplication();
  QtPlatform platform;
  const struct {
    MsgButtons buttons;
    MsgIcon icon;
    QMessageBox::StandardButton press;
    QMessageBox::StandardButtons shown;
    QMessageBox::Icon qtIcon;
    MsgResult result;
  } cases[] = {
      {MsgButtons::OK, MsgIcon::Exclamation, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Warning,
       MsgResult::OK},
      {MsgButtons::OKCancel, MsgIcon::None, QMessageBox::Cancel,
       QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoIcon, MsgResult::Cancel},
      {MsgButtons::YesNoCancel, MsgIcon::Exclamation, QMessageBox::No,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Warning, MsgResult::No},
      {MsgButtons::AbortRetryIgnore, MsgIcon::Information, QMessageBox::Retry,
       QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Information,
       MsgResult::Retry},
  };
  for (const auto& c : cases) {
    SeenBox seen;
    PressInNextBox(c.press, &seen);
    EXPECT_EQ(platform.MsgBox("Current data may have been changed.\r\nDo you <want> to save?",
                              "ZPH - Version 1.30", c.buttons, c.icon),
              c.result);
    EXPECT_EQ(seen.text, "Current data may have been changed.\nDo you <want> to save?");
    EXPECT_EQ(seen.title, "ZPH - Version 1.30");
    EXPECT_EQ(seen.buttons, c.shown);
    EXPECT_EQ(seen.icon, c.qtIcon);
  }
}

TEST(QtPlatform, EditKeystrokesGoToTheFocusedTextBox) {
  EnsureApplication();
  QtPlatform platform;
  QLineEdit box;
  box.show();
  box.activateWindow();
  box.setFocus();
  QApplication::processEvents();
  if (QApplication::focusWidget() != &box) GTEST_SKIP() << "no focus on this display";
  box.setText("12.5");
  box.selectAll();
  platform.SendEditKeystroke(EditKey::Cut);
  EXPECT_EQ(box.text(), "");
  EXPECT_EQ(QApplication::clipboard()->text(), "12.5");
  platform.SendEditKeystroke(EditKey::Paste);
  platform.SendEditKeystroke(EditKey::Paste);
  EXPECT_EQ(box.text(), "12.512.5");
}

TEST(QtPlatform, OneShotTimerFiresOnceAndNotForAGoneContext) {
  EnsureApplication();
  QtPlatform platform;
  int fired = 0, orphaned = 0;
  auto context = std::make_unique<QObject>();
  platform.SingleShot(1, nullptr, [&] { ++fired; });
  platform.SingleShot(1, context.get(), [&] { ++orphaned; });
  context.reset();
  QElapsedTimer clock;
  clock.start();
  while (fired == 0 && clock.elapsed() < 2000) platform.ProcessEvents();
  platform.ProcessEvents();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(orphaned, 0);
}

TEST(QtPlatform, TextViewerHookReceivesThePath) {
  QtPlatform platform;
  QString shown;
  platform.SetTextViewer([&](QString path) { shown = path; });
  platform.OpenTextViewer("KS$.OUT");
  EXPECT_EQ(shown, "KS$.OUT");
}

}  // namespace
}  // namespace zph
