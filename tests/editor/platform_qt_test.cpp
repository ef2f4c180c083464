// The Qt platform's dialogs and widgets, driven headless.
#include "editor/platform/qt_platform.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <memory>

namespace zph {
namespace {

// Widgets and timers need an application object, so tests call this first. One that already exists
// is used as it is.
void EnsureApplication() {
  if (QApplication::instance()) return;
  // QApplication keeps references to argc and argv for as long as it lives, so they must be static
  // too.
  static int argc = 1;
  static char name[] = "platform_qt_test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: a QApplication torn down by the exit handlers, after
  // Qt's own globals, crashes.
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

// A copy of what a message box showed, taken while it was open, since MsgBox returns only after
// the box has closed.
struct SeenBox {
  QString text, title;
  QMessageBox::StandardButtons buttons;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Presses `press` in the next message box that opens and records what it showed.
class BoxPresser {
 public:
  // MsgBox blocks until the box is answered, so the press has to come from a timer that ticks
  // inside the box's own event loop. Build the presser before calling MsgBox, and keep `seen`
  // alive as long as the presser.
  BoxPresser(QMessageBox::StandardButton press, SeenBox* seen) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this, press, seen] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      // No box is open yet, or the active window is of another kind: try again at the next tick,
      // 10 ms later.
      if (!box) return;
      // Stopped before the click, so one presser answers one box and leaves a later one alone.
      timer_.stop();
      seen->text = box->text();
      seen->title = box->windowTitle();
      seen->buttons = box->standardButtons();
      seen->icon = box->icon();
      // Comes last, because the click closes the box. `press` must be one of the buttons shown:
      // button() gives null for the others.
      box->button(press)->click();
    });
    timer_.start();
  }

 private:
  QTimer timer_;
};

TEST(QtPlatform, MessageBoxShowsTextTitleButtonsAndIcon) {
  EnsureApplication();
  QtPlatform platform;
  // Each row presses a button the box really has and expects the result of that name. Exclamation
  // shows as Qt's Warning icon, and None as no icon.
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
    BoxPresser presser(c.press, &seen);
    EXPECT_EQ(platform.MsgBox("Current data may have been changed.\r\nDo you <want> to save?",
                              "ZPH - Version 1.30", c.buttons, c.icon),
              c.result);
    // Only the line end changes, from CR LF to LF; "<want>" must come through as typed, not be
    // lost as markup.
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
  // Showing and activating take effect through events, so focus can be checked only after this.
  QApplication::processEvents();
  // Some displays never give a window focus; the keystrokes would then have no target, so the test
  // is skipped and not failed.
  if (QApplication::focusWidget() != &box) GTEST_SKIP() << "no focus on this display";
  box.setText("12.5");
  box.selectAll();
  platform.SendEditKeystroke(EditKey::Cut);
  EXPECT_EQ(box.text(), "");
  EXPECT_EQ(QApplication::clipboard()->text(), "12.5");
  platform.SendEditKeystroke(EditKey::Paste);
  // Each paste inserts at the cursor. The cut left the box empty, so two pastes of 12.5 give
  // "12.512.5".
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
  // The context goes while its timer is still pending: no events have run since it was set.
  context.reset();
  QElapsedTimer clock;
  clock.start();
  while (fired == 0 && clock.elapsed() < 2000) platform.ProcessEvents();
  // One more round, so that a second firing or the orphaned callback has a chance to show.
  platform.ProcessEvents();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(orphaned, 0);
}

// The report's pages are parted by form feeds; on paper each begins a sheet,
// and its columns line up only in a fixed-pitch face.
TEST(QtPlatform, PrintedTextStartsANewSheetAtEachFormFeed) {
  EnsureApplication();
  // A form feed parts pages, so one at the very start or end adds no sheet: "\fonly\n\f" is one
  // sheet, though an empty last line remains. A line end right before a form feed adds no blank
  // line. Two form feeds together keep the empty page, so "a\n\f\fb" takes three sheets.
  const struct {
    const char* name;
    QString text;
    int sheets;
    QStringList lines;  // the printed lines, "|" before one that opens a sheet
  } cases[] = {
      {"no form feed", "one\r\ntwo", 1, {"one", "two"}},
      {"three pages", "Page one\nline 2\n\fPage two\n\fPage three", 3,
       {"Page one", "line 2", "|Page two", "|Page three"}},
      {"form feed inside a line", "a\fb", 2, {"a", "|b"}},
      {"form feed first and last", "\fonly\n\f", 1, {"only", ""}},
      {"empty page between", "a\n\f\fb", 3, {"a", "|", "|b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTextDocument document;
    QtPlatform::FillPrintDocument(c.text, &document);
    EXPECT_TRUE(QFontInfo(document.defaultFont()).fixedPitch());
    QStringList lines;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
      // The policy is a set of flags, so the one bit is tested.
      const bool opens = b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
      lines << (opens ? "|" : "") + b.text();
    }
    EXPECT_EQ(lines, c.lines);
    // Without a page size the document is not divided into pages. At this size no case fills a
    // page, so only the form feeds add sheets.
    document.setPageSize(QSizeF(2000, 2000));  // room for every page's lines
    EXPECT_EQ(document.pageCount(), c.sheets);
  }
}

TEST(QtPlatform, TextViewerHookReceivesThePath) {
  QtPlatform platform;
  QString shown;
  // The hook must run before OpenTextViewer returns, since the path is checked straight after
  // without any events.
  platform.SetTextViewer([&](QString path) { shown = path; });
  platform.OpenTextViewer("KS$.OUT");
  EXPECT_EQ(shown, "KS$.OUT");
}

}  // namespace
}  // namespace zph

namespace zph {
namespace {

// A save dialog names the file with the first pattern of the filter chosen:
// lower case, as people and other programs write extensions.
TEST(QtPlatform, SaveDialogGivesTheLowerCaseExtension) {
  QFileDialog dialog;
  // Qt's own dialog can be driven without being shown; a native one belongs to the system.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // One entry per file type: QtFilter joins them with two semicolons, and the dialog wants them as
  // a list.
  const QStringList filters =
      QtPlatform::QtFilter("SVG Drawings (*.svg)|*.svg|PNG Images (*.png)|*.png").split(QStringLiteral(";;"));
  dialog.setNameFilters(filters);
  dialog.selectNameFilter(filters[0]);
  dialog.selectFile(QStringLiteral("junction.svg"));
  // On a change of type while saving, Qt's dialog swaps the extension for the first pattern's.
  // QtFilter lists *.png before *.Png and *.PNG, which gives junction.png; another order would
  // change the name.
  dialog.selectNameFilter(filters[1]);  // as the user picks another type
  ASSERT_FALSE(dialog.selectedFiles().isEmpty());
  // Only the end is compared, because the dialog puts its current folder in front.
  EXPECT_TRUE(dialog.selectedFiles().first().endsWith(QStringLiteral("/junction.png")))
      << dialog.selectedFiles().first().toStdString();
}

}  // namespace
}  // namespace zph
