// The report window: pages split at the model's form feeds with the control
// bytes dropped, read-only, printable.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTextEdit>

#include "e2e_harness.h"
#include "editor/dialogs/report_window.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

TEST(ReportPages, SplitsAtFormFeedsAndDropsControlBytes) {
  struct Case {
    const char* name;
    QStringList lines;
    std::vector<QStringList> pages;
  };
  const Case cases[] = {
      // "1" before the first record: CR LF, FF, BS, blank, CR, then the text.
      {"two pages", {"", "\f\b \rPAGE 1", "line", "\f\b \rPAGE 2", "end"},
       {{"PAGE 1", "line"}, {"PAGE 2", "end"}}},
      {"no form feed", {"a", "  b  "}, {{"a", "  b  "}}},
      {"empty page between", {"\f\b \rA", "\f\b \r", "\f\b \rC"}, {{"A"}, {""}, {"C"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReportPages(c.lines), c.pages);
  }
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
  EXPECT_TRUE(QFontInfo(window->txtReport()->font()).fixedPitch());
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

  platform.MakeReadOnly(platform.UserDataFolder());
  platform.AnswerDialog(QDir(platform.UserDataFolder()).filePath("refused.out"));
  QTest::mouseClick(window->cmdSaveAs(), Qt::LeftButton);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Error 75: Path/File access error");
  EXPECT_FALSE(QFile::exists(QDir(platform.UserDataFolder()).filePath("refused.out")));

  platform.dialogs.clear();
  QTest::mouseClick(window->cmdSaveAs(), Qt::LeftButton);  // cancelled: nothing happens
  EXPECT_EQ(platform.boxes.size(), 1u);

  QTest::keyClick(window.data(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window.isNull());
}

TEST(ReportWindow, UnreadableFileIsAnErrorBox) {
  EnsureQtApplication();
  ScriptedPlatform platform;
  ReportViewer viewer(platform);
  EXPECT_EQ(viewer.Open(QDir(platform.ProgramFolder()).filePath("missing.out")), nullptr);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].title, "ERROR");
}

}  // namespace
}  // namespace zph::testing
