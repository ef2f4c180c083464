// The desktop clipboard: blocks read from text any program wrote, blocks
// written as spreadsheets read them, and a paste of a spreadsheet's rows
// into the receptor grid, as a user meets it.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QTabBar>

#include "e2e_harness.h"
#include "editor/grid/clipboard_text.h"
#include "editor/job/job_history.h"

namespace zph::testing {
namespace {

TEST(ClipboardText, ReadsWhatOtherProgramsWrite) {
  struct Case {
    const char* what;
    QString text;
    CellBlock block;
  };
  const Case cases[] = {
      {"spreadsheet rows, CR LF", "1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
      {"no final line end", "1\t2\n3\t4", {{"1", "2"}, {"3", "4"}}},
      {"comma-separated", "10,20,1.8\n30,40,1.8\n", {{"10", "20", "1.8"}, {"30", "40", "1.8"}}},
      {"old Mac line ends", "5\r6\r", {{"5"}, {"6"}}},
      {"one value", "42", {{"42"}}},
      {"blanks around cells", " 7 \t 8\n", {{"7", "8"}}},
      {"short rows filled", "1\t2\t3\n4\n", {{"1", "2", "3"}, {"4", "", ""}}},
      {"empty cells kept", "1\t\t3\n", {{"1", "", "3"}}},
      {"quoted separators", "\"Main, St\",2\n", {{"Main, St", "2"}}},
      {"quoted quotes and line ends", "\"a \"\"b\"\"\"\t\"x\ny\"\n", {{"a \"b\"", "x\ny"}}},
      {"a comma in a tab-separated text", "1,5\t2\n", {{"1,5", "2"}}},
  };
  for (const Case& c : cases) {
    const std::optional<CellBlock> block = ParseBlockText(c.text);
    ASSERT_TRUE(block.has_value()) << c.what;
    EXPECT_EQ(*block, c.block) << c.what;
  }
  EXPECT_FALSE(ParseBlockText(QString()).has_value());
}

TEST(ClipboardText, WritesTabSeparatedRowsThatReadBack) {
  const CellBlock block{{"Elm St", "10"}, {"a\tb", "say \"hi\""}};
  const QString text = BlockText(block);
  EXPECT_EQ(text, "Elm St\t10\n\"a\tb\"\t\"say \"\"hi\"\"\"\n");
  EXPECT_EQ(ParseBlockText(text), block);
}

struct ClipboardWindow : ::testing::Test {
  ZphHarness h;
  GridControl* grdR() { return h.w().grdR(); }
  void ShowReceptors() {
    h.ClickTab(5);
    grdR()->setFocus(Qt::MouseFocusReason);
  }
  QStringList Boxes() const {
    QStringList texts;
    for (const ShownBox& b : h.platform.boxes) texts << b.text;
    return texts;
  }
};

// Three receptors copied from a spreadsheet (name, X, Y, Z) land in rows
// 2..4, are stored and counted, and one undo takes the whole paste back.
TEST_F(ClipboardWindow, RowsFromASpreadsheetArePastedAndUndoneAsOneStep) {
  ShowReceptors();
  QGuiApplication::clipboard()->setText("North\t0\t50\t1.8\r\nEast\t50\t0\t1.8\r\nSouth\t0\t-50\t1.5\r\n");
  grdR()->SetRowCol(2, 1);
  QTest::keyClick(grdR(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(h.platform.boxes.empty());
  EXPECT_EQ(h.job.NRECP, 3);
  EXPECT_EQ(h.w().lblNumReceptors()->text(), "Number of Receptors = 3");
  EXPECT_EQ(h.job.Receptor(2).RNAME.str(), "North   ");
  EXPECT_EQ(h.job.Receptor(3).XR, 50.0f);
  EXPECT_EQ(h.job.Receptor(4).YR, -50.0f);
  EXPECT_EQ(h.job.Receptor(4).ZR, 1.5f);
  EXPECT_EQ(grdR()->TextMatrix(4, 3), "-50");

  QTest::keyClick(grdR(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(h.job.NRECP, 0);
  EXPECT_EQ(grdR()->TextMatrix(3, 2), "");
  EXPECT_EQ(grdR()->TextMatrix(2, 1), "Recpt 2");
}

// Copy puts the selection on the desktop's clipboard for other programs.
TEST_F(ClipboardWindow, CopyWritesTabSeparatedText) {
  ShowReceptors();
  QGuiApplication::clipboard()->setText("10,20\n");
  grdR()->SetRowCol(1, 2);
  QTest::keyClick(grdR(), Qt::Key_V, Qt::ControlModifier);
  grdR()->SetRowCol(1, 1);
  grdR()->SetColSel(4);
  QTest::keyClick(grdR(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "Recpt 1\t10\t20\t1.8\n");
}

// Copy and Cut reach every cell: the traffic of hour 4 (column 26 of the
// activity grid) and receptor rows of a large job past the 21st.
TEST_F(ClipboardWindow, CopyAndCutReachCellsFarIntoTheGrid) {
  ZphHarness::Choose(h.w().optMultiRun());  // eight hours
  h.ClickTab(3);
  GridControl* a = h.w().grdA();
  a->SetTextMatrix(1, 26, "1500");
  a->SetTextMatrix(1, 27, "7.5");
  a->setFocus(Qt::MouseFocusReason);
  a->SetRowCol(1, 26);
  a->SetColSel(27);
  QTest::keyClick(a, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "1500\t7.5\n");

  h.ClickTab(1);
  QTest::mouseClick(h.w().chkLargeJob(), Qt::LeftButton);
  ShowReceptors();
  QGuiApplication::clipboard()->setText("P\t1\t2\t1.8\nQ\t3\t4\t1.8\n");
  grdR()->SetRowCol(300, 1);
  QTest::keyClick(grdR(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(h.job.NRECP, 2);
  grdR()->SetRowCol(300, 1);
  grdR()->SetRowSel(301);
  grdR()->SetColSel(4);
  QTest::keyClick(grdR(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "P\t1\t2\t1.8\nQ\t3\t4\t1.8\n");
  QTest::keyClick(grdR(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(h.job.NRECP, 0);
  EXPECT_EQ(grdR()->TextMatrix(301, 2), "");
}

// A block wider than the grid, or one with a value its cell refuses, leaves
// the grid as it was.
TEST_F(ClipboardWindow, ABlockThatDoesNotFitOrIsRefusedChangesNothing) {
  ShowReceptors();
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"1\t2\t3\t4\n",
       "The clipboard holds 1 row(s) of 4 value(s), which do not fit from Recpt 1, X (m) to the end of the "
       "table (20 row(s) of 3 value(s) there). Nothing was pasted."},
      {"1\t2\n3\tnorth\n",
       "Only numeric data is allowed here.\r\n\r\n\"north\" was not accepted for Recpt 2, Y (m). Nothing was "
       "pasted."},
  };
  for (const Case& c : cases) {
    h.platform.boxes.clear();
    QGuiApplication::clipboard()->setText(c.text);
    grdR()->SetRowCol(1, 2);
    QTest::keyClick(grdR(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Boxes(), QStringList{c.message});
    EXPECT_EQ(grdR()->TextMatrix(1, 2), "");
    EXPECT_EQ(grdR()->TextMatrix(2, 2), "");
    EXPECT_EQ(h.job.Receptor(1).XR, 0.0f);
    EXPECT_EQ(h.w().history().Count(), 0);
  }
}

}  // namespace
}  // namespace zph::testing
