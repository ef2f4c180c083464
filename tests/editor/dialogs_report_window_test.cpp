// The report window: pages split at the model's form feeds with the control
// bytes dropped, read-only, printable.
#include <gtest/gtest.h>

#include <QPointer>
#include <QLabel>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

#include "e2e_harness.h"
#include "editor/dialogs/report_window.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

// Checks how report bytes become pages and how the window shows, prints and saves them. The first
// test feeds bytes straight to the page splitter; the others open a path through a viewer, the
// successful ones after writing the report to disk, then work the window's own buttons. A scripted
// platform stands in for the desktop: answers are queued before the click that needs them, and
// boxes, dialogs and print jobs are read back from its lists afterwards. The Qt application must
// exist before a window is made.
TEST(ReportPages, SplitsAtFormFeedsAndDropsControlBytes) {
  struct Case {
    const char* name;
    QByteArray bytes;
    std::vector<QStringList> pages;
  };
  // Blank text before the first form feed makes no page, but real text there does ("x"). An empty
  // page between two form feeds is kept as one empty line, and so is an empty report, so the count
  // never reaches 0 here.
  const Case cases[] = {
      // "1" before the first record: CR LF, FF, BS, blank, CR, then the text.
      {"two pages", "\r\n\f\b \rPAGE 1\r\nline\r\n\f\b \rPAGE 2\r\nend", {{"PAGE 1", "line"}, {"PAGE 2", "end"}}},
      {"no form feed", "a\r\n  b  \r\n", {{"a", "  b  "}}},
      {"empty page between", "\f\b \rA\r\n\f\b \r\r\n\f\b \rC", {{"A"}, {""}, {"C"}}},
      {"text before the first form feed", "x\n\fA\n", {{"x"}, {"A"}}},
      {"empty", "", {{""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReportPages pages(nullptr, std::string_view(c.bytes.constData(), std::size_t(c.bytes.size())));
    // Stops here on a wrong count, because the loop below indexes the expected pages by the actual
    // count.
    ASSERT_EQ(pages.Count(), static_cast<int>(c.pages.size()));
    for (int p = 0; p < pages.Count(); ++p) EXPECT_EQ(pages.Lines(p), c.pages[std::size_t(p)]) << p;
  }
}

// A report of many pages shows a window of them at a time: the pager moves
// through it, and any page can be brought into view by its number.
TEST(ReportWindow, LongReportsArePaged) {
  EnsureQtApplication();
  ScriptedPlatform platform;
  QByteArray bytes = "\r\n";
  // Two full windows and a last one of 5 pages, so the pager also meets a short window.
  const int pages = ReportWindow::kPagesShown * 2 + 5;
  for (int p = 1; p <= pages; ++p) bytes += "\f\b \r  PAGE " + QByteArray::number(p) + "\r\n  line\r\n";
  const QString path = QDir(platform.ProgramFolder()).filePath("long.out");
  ASSERT_TRUE(WriteBytes(path, bytes));
  ReportViewer viewer(platform);
  ReportWindow* window = viewer.Open(path);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->PageCount(), pages);
  EXPECT_TRUE(window->lblPages()->isVisible());
  EXPECT_EQ(window->lblPages()->text(), QString("Pages 1-%1 of %2").arg(ReportWindow::kPagesShown).arg(pages));
  EXPECT_FALSE(window->cmdPagesBack()->isEnabled());
  QString shown = window->txtReport()->toPlainText();
  // The line end in the search text keeps "PAGE 1" from matching "PAGE 10".
  EXPECT_TRUE(shown.contains("  PAGE 1\n"));
  EXPECT_FALSE(shown.contains(QString("  PAGE %1\n").arg(ReportWindow::kPagesShown + 1)));

  QTest::mouseClick(window->cmdPagesOn(), Qt::LeftButton);
  QTest::mouseClick(window->cmdPagesOn(), Qt::LeftButton);
  // Two steps on start the view at page 2 * kPagesShown + 1. The second argument fills both %2
  // places, since the last page shown is also the total.
  EXPECT_EQ(window->lblPages()->text(), QString("Pages %1-%2 of %2").arg(2 * ReportWindow::kPagesShown + 1).arg(pages));
  EXPECT_FALSE(window->cmdPagesOn()->isEnabled());
  EXPECT_TRUE(window->txtReport()->toPlainText().startsWith(QString("  PAGE %1\n").arg(2 * ReportWindow::kPagesShown + 1)));

  window->spnPage()->setValue(42);  // typed into the page box
  // FirstShown counts from 0: page 42 has index 41, which lies in the second window, so the view
  // moves back from the third.
  EXPECT_EQ(window->FirstShown(), ReportWindow::kPagesShown);
  EXPECT_EQ(window->txtReport()->textCursor().block().text(), "  PAGE 42");
  window->close();
}

TEST(ReportWindow, ShowsTheFileReadOnlyInAFixedFont) {
  EnsureQtApplication();
  ScriptedPlatform platform;
  const QString path = QDir(platform.ProgramFolder()).filePath("KS$.OUT");
  ASSERT_TRUE(WriteBytes(path, "\r\n\f\b \r  JOB: X\r\n  RECEPTOR\r\n\f\b \r  PAGE 2"));
  ReportViewer viewer(platform);
  ReportWindow* window = viewer.Open(path);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->PageCount(), 2);
  EXPECT_TRUE(window->txtReport()->isReadOnly());
  // QFontInfo describes the font actually found, not just the one asked for.
  EXPECT_TRUE(QFontInfo(window->txtReport()->font()).fixedPitch());
  // PlainText puts a form feed back between pages, and lines end in LF alone.
  EXPECT_EQ(window->PlainText(), "  JOB: X\n  RECEPTOR\n\f  PAGE 2");
  const QString shown = window->txtReport()->toPlainText();
  EXPECT_TRUE(shown.contains("  RECEPTOR"));
  EXPECT_FALSE(shown.contains(QChar('\b')));

  QTest::mouseClick(window->cmdPrint(), Qt::LeftButton);
  ASSERT_EQ(platform.printed.size(), 1u);
  window->close();  // deletes itself
}

// The caption names the kept report in full; Save As writes its bytes
// unchanged (form feeds and CR LF included) where the user chooses, and a
// refused place is an error box; Escape closes the window.
TEST(ReportWindow, CaptionSaveAsAndEscape) {
  EnsureQtApplication();
  ScriptedPlatform platform;
  const QByteArray bytes = "\r\n\f\b \r  JOB: X\r\n  RECEPTOR\r\n";
  const QString path = QDir(platform.ProgramFolder()).filePath("route9.out");
  ASSERT_TRUE(WriteBytes(path, bytes));
  ReportViewer viewer(platform);
  QPointer<ReportWindow> window = viewer.Open(path);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowTitle(), QDir::toNativeSeparators(path) + " - Report");

  const QString copy = QDir(platform.UserDataFolder()).filePath("kept.out");
  platform.AnswerDialog(copy);
  QTest::mouseClick(window->cmdSaveAs(), Qt::LeftButton);
  ASSERT_EQ(platform.dialogs.size(), 1u);
  EXPECT_TRUE(platform.dialogs[0].save);
  EXPECT_EQ(platform.dialogs[0].initialName, "route9.out");
  EXPECT_EQ(ReadBytes(copy), bytes);
  EXPECT_TRUE(platform.boxes.empty());

  // Made read-only only after the first copy, which had to succeed in the same folder.
  platform.MakeReadOnly(platform.UserDataFolder());
  platform.AnswerDialog(QDir(platform.UserDataFolder()).filePath("refused.out"));
  QTest::mouseClick(window->cmdSaveAs(), Qt::LeftButton);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text,
            CannotSave(QDir(platform.UserDataFolder()).filePath("refused.out"), "the folder is read-only"));
  EXPECT_FALSE(QFile::exists(QDir(platform.UserDataFolder()).filePath("refused.out")));

  platform.dialogs.clear();
  QTest::mouseClick(window->cmdSaveAs(), Qt::LeftButton);  // cancelled: nothing happens
  // Still the one box from the refused save.
  EXPECT_EQ(platform.boxes.size(), 1u);

  QTest::keyClick(window.data(), Qt::Key_Escape);
  // Deferred deletes wait for an event loop, which the test does not run, so they are sent by hand
  // before the QPointer is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

TEST(ReportWindow, UnreadableFileIsAnErrorBox) {
  EnsureQtApplication();
  ScriptedPlatform platform;
  ReportViewer viewer(platform);
  // Nothing wrote this file, so Open returns null and leaves one error box.
  EXPECT_EQ(viewer.Open(QDir(platform.ProgramFolder()).filePath("missing.out")), nullptr);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].title, "ERROR");
}

}  // namespace
}  // namespace zph::testing
