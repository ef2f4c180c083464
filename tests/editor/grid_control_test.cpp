#include "editor/grid/grid_control.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <string>
#include <vector>

#include "grid_test_support.h"

namespace zph {
namespace {

// A 4 x 5 grid, one fixed row and column, 600-twip columns, 300-twip rows.
struct SmallGrid : ::testing::Test, testing::ApplicationFirst {
  void SetUp() override {
    g.resize(400, 200);
    g.SetRows(4);
    g.SetCols(5);
    for (int c = 0; c < 5; ++c) g.SetColWidth(c, 600);
    for (int r = 0; r < 4; ++r) g.SetRowHeight(r, 300);
    g.show();
    g.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    g.setFocus();
  }
  GridControl g;
};

TEST_F(SmallGrid, CursorStartsOnTheFirstDataCellAndFlatIndexAddressesCells) {
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 1);
  g.SetTextArray(2 * 5 + 3, "x");
  EXPECT_EQ(g.TextMatrix(2, 3), "x");
  EXPECT_EQ(g.Index(2, 3), 13);
  EXPECT_EQ(g.TextArray(13), "x");
}

TEST_F(SmallGrid, SizesAreKeptInTwipsAndShownInPixels) {
  g.SetColWidth(2, 1095);
  EXPECT_EQ(g.ColWidth(2), 1095);
  EXPECT_EQ(g.columnWidth(2), 73);
  EXPECT_EQ(g.RowHeight(1), 300);
  EXPECT_EQ(g.rowHeight(1), 20);
}

TEST_F(SmallGrid, CellGeometryIsTheCurrentCellInTwipsFromTheGridCorner) {
  g.SetRowCol(2, 3);
  const QRect inGrid = g.CellRectInGrid();
  EXPECT_EQ(g.CellLeft(), inGrid.x() * 15);
  EXPECT_EQ(g.CellTop(), inGrid.y() * 15);
  // Three 40-pixel columns and two 20-pixel rows lie before the cell.
  EXPECT_EQ(inGrid.x(), g.frameWidth() + 120);
  EXPECT_EQ(inGrid.y(), g.frameWidth() + 40);
  EXPECT_NEAR(g.CellWidth(), 600, 15);
  EXPECT_NEAR(g.CellHeight(), 300, 15);
  EXPECT_EQ(g.CellRectInParent(), inGrid.translated(g.pos()));
  EXPECT_EQ(g.childAt(inGrid.center()), g.viewport());
}

TEST_F(SmallGrid, HeaderCellsStayInPlaceWhenTheDataScrolls) {
  g.SetRows(40);
  g.SetTextMatrix(0, 2, "head");
  g.SetTextMatrix(30, 0, "30");
  const QPoint header = testing::GridHarness::CellCentre(g, 0, 2);
  g.SetRow(30);  // scrolls the data area
  EXPECT_EQ(testing::GridHarness::CellCentre(g, 0, 2), header);
  const QRect rowLabel = g.CellRect(30, 0);
  const QRect cell = g.CellRect(30, 1);
  EXPECT_EQ(rowLabel.top(), cell.top());
  EXPECT_EQ(rowLabel.left(), g.frameWidth());
  EXPECT_NE(g.childAt(header), g.viewport());
}

TEST_F(SmallGrid, MovingFiresLeaveWithTheOldCellThenEnterWithTheNew) {
  std::vector<std::string> events;
  QObject::connect(&g, &GridControl::leaveCell, [&] {
    events.push_back("leave " + std::to_string(g.Row()) + "," + std::to_string(g.Col()));
  });
  QObject::connect(&g, &GridControl::enterCell, [&] {
    events.push_back("enter " + std::to_string(g.Row()) + "," + std::to_string(g.Col()));
  });
  g.SetRow(3);
  g.SetRow(3);  // same cell: nothing
  g.SetCol(0);  // a handler may visit a fixed cell
  EXPECT_EQ(events, (std::vector<std::string>{"leave 1,1", "enter 3,1", "leave 3,1", "enter 3,0"}));
}

TEST_F(SmallGrid, ArrowKeysMoveWithinTheDataAreaAndShiftExtendsTheSelection) {
  QTest::keyClick(&g, Qt::Key_Up);
  QTest::keyClick(&g, Qt::Key_Left);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 1);
  for (int i = 0; i < 6; ++i) QTest::keyClick(&g, Qt::Key_Right);
  QTest::keyClick(&g, Qt::Key_Down);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 4);
  QTest::keyClick(&g, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(&g, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.RowSel(), 3);
  EXPECT_EQ(g.ColSel(), 3);
}

TEST_F(SmallGrid, ClickingAHeaderSelectsItsColumnAndNoCellIsEditedByTheTable) {
  g.SetTextMatrix(0, 2, "head");
  const QPoint header = testing::GridHarness::CellCentre(g, 0, 2);
  testing::GridHarness::ClickAt(g, header);
  EXPECT_EQ(g.Row(), 1);
  EXPECT_EQ(g.Col(), 2);
  EXPECT_EQ(g.RowSel(), 3);
  testing::GridHarness::ClickAt(g, testing::GridHarness::CellCentre(g, 2, 0));
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.ColSel(), 4);
  testing::GridHarness::ClickAt(g, header, true);
  testing::GridHarness::ClickAt(g, testing::GridHarness::CellCentre(g, 1, 2), true);
  QTest::keyClicks(&g, "zz");
  EXPECT_EQ(g.TextMatrix(0, 2), "head");
  EXPECT_EQ(g.TextMatrix(1, 2), "");
  EXPECT_EQ(g.findChild<QLineEdit*>(), nullptr);  // Qt opened no editor of its own
}

TEST_F(SmallGrid, ArrowKeysSkipColumnsOfWidthZero) {
  g.SetColWidth(2, 0);
  g.SetColWidth(3, 0);
  QTest::keyClick(&g, Qt::Key_Right);
  EXPECT_EQ(g.Col(), 4);
  QTest::keyClick(&g, Qt::Key_Left);
  EXPECT_EQ(g.Col(), 1);
  EXPECT_EQ(g.ColWidth(2), 0);

  // Home and End stop at the first and last column shown, as the hidden run
  // columns of a one-run job require.
  g.SetColWidth(2, 600);
  g.SetColWidth(4, 0);  // columns 3 and 4 hidden
  QTest::keyClick(&g, Qt::Key_End);
  EXPECT_EQ(g.Col(), 2);
  g.SetColWidth(1, 0);
  QTest::keyClick(&g, Qt::Key_Home);
  EXPECT_EQ(g.Col(), 2);
}

TEST_F(SmallGrid, KeysArriveAsClassicCodesAndTypedCharacters) {
  QSignalSpy down(&g, &GridControl::keyDown);
  QSignalSpy press(&g, &GridControl::keyPress);
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    int code, shift, ascii;  // ascii 0: no key press
  };
  const Case cases[] = {
      {Qt::Key_5, Qt::NoModifier, 53, 0, '5'},
      {Qt::Key_Return, Qt::NoModifier, 13, 0, 13},
      {Qt::Key_Space, Qt::NoModifier, 32, 0, 32},
      {Qt::Key_Escape, Qt::NoModifier, 27, 0, 27},
      {Qt::Key_Delete, Qt::NoModifier, 46, 0, 0},
      {Qt::Key_C, Qt::ControlModifier, 67, 2, 3},
      {Qt::Key_X, Qt::ControlModifier, 88, 2, 24},
      {Qt::Key_V, Qt::ControlModifier, 86, 2, 22},
      {Qt::Key_F1, Qt::NoModifier, 112, 0, 0},
      {Qt::Key_Minus, Qt::NoModifier, 189, 0, '-'},
      {Qt::Key_Left, Qt::ShiftModifier, 37, 1, 0},
  };
  for (const Case& c : cases) {
    down.clear();
    press.clear();
    QTest::keyClick(&g, c.key, c.mods);
    // A held modifier arrives first as a key of its own (Ctrl 17, Shift 16).
    ASSERT_EQ(down.size(), c.shift ? 2 : 1) << c.code;
    EXPECT_EQ(down.last()[0].toInt(), c.code);
    EXPECT_EQ(down.last()[1].toInt(), c.shift) << c.code;
    if (c.shift) EXPECT_EQ(down.first()[1].toInt(), c.shift) << "modifier key " << c.code;
    EXPECT_EQ(press.size(), c.ascii ? 1 : 0) << c.code;
    if (c.ascii && !press.isEmpty()) EXPECT_EQ(press[0][0].toInt(), c.ascii) << c.code;
  }
}

TEST_F(SmallGrid, KeyPreviewRewritesOrSwallowsKeys) {
  QSignalSpy down(&g, &GridControl::keyDown);
  g.SetKeyPreview([](int& code, int&) {
    if (code == 46) code = 24;
    if (code >= 112 && code <= 127) code = 0;
  });
  QTest::keyClick(&g, Qt::Key_Delete);
  QTest::keyClick(&g, Qt::Key_F2);
  ASSERT_EQ(down.size(), 1);
  EXPECT_EQ(down[0][0].toInt(), 24);
}

}  // namespace
}  // namespace zph
