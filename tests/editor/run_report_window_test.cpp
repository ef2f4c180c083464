// The report window: pages split at the model's form feeds with the control
// bytes dropped, read-only, printable.
#include <gtest/gtest.h>

#include <QTextEdit>

#include "e2e_harness.h"
#include "editor/run/report_window.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

// Checks that report lines are split into pages at form feeds, and that the viewer shows those
// pages read-only, prints them through the platform and reports an unreadable file. The scripted
// platform records boxes and print jobs, so no real printer or dialog is involved.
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
  // The empty record before the first form feed makes no page, hence two pages and not three. Just
  // the control bytes and their one blank go; the two blanks that indent the text stay.
  ASSERT_TRUE(WriteBytes(path, "\r\n\f\b \r  JOB: X\r\n  RECEPTOR\r\n\f\b \r  PAGE 2"));
  ReportViewer viewer(platform);
  ReportWindow* window = viewer.Open(path);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->PageCount(), 2);
  EXPECT_TRUE(window->txtReport()->isReadOnly());
  EXPECT_TRUE(QFontInfo(window->txtReport()->font()).fixedPitch());
  // Pages are joined by a form feed and lines by a newline, with no form feed before the first
  // page.
  EXPECT_EQ(window->PlainText(), "  JOB: X\n  RECEPTOR\n\f  PAGE 2");
  const QString shown = window->txtReport()->toPlainText();
  EXPECT_TRUE(shown.contains("  RECEPTOR"));
  EXPECT_FALSE(shown.contains(QChar('\b')));

  QTest::mouseClick(window->cmdPrint(), Qt::LeftButton);
  ASSERT_EQ(platform.printed.size(), 1u);
  // The pointer must not be used after this call.
  window->close();  // deletes itself
}

TEST(ReportWindow, UnreadableFileIsAnErrorBox) {
  EnsureQtApplication();
  ScriptedPlatform platform;
  ReportViewer viewer(platform);
  // A null return goes with the box, so a caller has no window to use.
  EXPECT_EQ(viewer.Open(QDir(platform.ProgramFolder()).filePath("missing.out")), nullptr);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].title, "ERROR");
}

}  // namespace
}  // namespace zph::testing
