#include "editor/grid/grid_control.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <functional>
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


// ---- The grid's own model: snapshots, restores, large shapes, signals ----

// A grid of rows x cols that is never shown: the model alone is under test.
struct ShapedGrid : testing::ApplicationFirst {
  ShapedGrid(int rows, int cols) {
    g.SetRows(rows);
    g.SetCols(cols);
  }
  GridControl g;
};

QString At(int r, int c) { return QString::number(r) + ":" + QString::number(c); }

TEST(GridSnapshot, SharesTheRowsAndKeepsItsTextsWhenTheGridChanges) {
  ShapedGrid s(3, 4);
  s.g.SetTextMatrix(1, 2, "a");
  const GridControl::Texts first = s.g.AllTexts();
  const GridControl::Texts second = s.g.AllTexts();
  ASSERT_EQ(first.size(), 3);
  for (int r = 0; r < 3; ++r) {
    ASSERT_EQ(first[r].size(), 4) << r;
    EXPECT_TRUE(first[r].isSharedWith(second[r])) << r;
  }
  EXPECT_EQ(first[1][2], "a");
  s.g.SetTextMatrix(1, 2, "b");  // writing the grid leaves the snapshots alone
  EXPECT_EQ(first[1][2], "a");
  EXPECT_EQ(s.g.AllTexts()[1][2], "b");
  // Only the written row was copied: the others are still shared.
  EXPECT_TRUE(first[2].isSharedWith(s.g.AllTexts()[2]));
  EXPECT_FALSE(first[1].isSharedWith(s.g.AllTexts()[1]));
}

TEST(GridSnapshot, RestoringPutsTheTextsBackWithOneSignal) {
  ShapedGrid s(4, 3);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) s.g.SetTextMatrix(r, c, At(r, c));
  const GridControl::Texts before = s.g.AllTexts();
  s.g.SetTextMatrix(1, 1, "x");
  s.g.SetTextMatrix(2, 0, "y");
  QSignalSpy changed(s.g.model(), &QAbstractItemModel::dataChanged);
  s.g.SetAllTexts(before);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(s.g.TextMatrix(r, c), At(r, c)) << r << "," << c;
  // One signal for the block of rows 1..2 that differed, every column.
  ASSERT_EQ(changed.size(), 1);
  const QModelIndex from = changed[0][0].value<QModelIndex>(), to = changed[0][1].value<QModelIndex>();
  EXPECT_EQ(from.row(), 1);
  EXPECT_EQ(from.column(), 0);
  EXPECT_EQ(to.row(), 2);
  EXPECT_EQ(to.column(), 2);
  EXPECT_TRUE(s.g.AllTexts()[1].isSharedWith(before[1]));  // the snapshot's rows are taken over
  changed.clear();
  s.g.SetAllTexts(before);  // nothing differs: nothing to repaint
  EXPECT_EQ(changed.size(), 0);
}

TEST(GridSnapshot, ASnapshotOfAnotherShapeGivesTheCellsThatFit) {
  struct Case {
    int rows, cols;  // of the snapshot; the grid is 3 x 3 of "g"
    char text;       // every cell of the snapshot
    std::vector<std::string> expected;  // the grid afterwards, row by row
    int count;                          // dataChanged signals
  };
  const Case cases[] = {
      {2, 2, 's', {"ssg", "ssg", "ggg"}, 1},
      {4, 4, 's', {"sss", "sss", "sss"}, 1},
      {1, 3, 's', {"sss", "ggg", "ggg"}, 1},
      {3, 1, 's', {"sgg", "sgg", "sgg"}, 1},
      {0, 0, 's', {"ggg", "ggg", "ggg"}, 0},
      {2, 5, 'g', {"ggg", "ggg", "ggg"}, 0},  // what fits is the same already
  };
  for (const Case& c : cases) {
    ShapedGrid s(3, 3);
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) s.g.SetTextMatrix(r, k, "g");
    QSignalSpy changed(s.g.model(), &QAbstractItemModel::dataChanged);
    s.g.SetAllTexts(GridControl::Texts(c.rows, QStringList(c.cols, QString(QChar(c.text)))));
    EXPECT_EQ(changed.size(), c.count) << c.rows << "x" << c.cols;
    EXPECT_EQ(s.g.Rows(), 3);
    EXPECT_EQ(s.g.Cols(), 3);
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k)
        EXPECT_EQ(s.g.TextMatrix(r, k), QString(QChar(c.expected[r][k])))
            << c.rows << "x" << c.cols << " at " << r << "," << k;
  }
}

TEST(GridShape, LargeGridsKeepTheirTextsWhenTheyGrowAndShrink) {
  // The receptor grid of 10,000 receptors, the activity grid of 2,000 links
  // and 24 runs, and of 20 links and a year of hourly runs.
  struct Case {
    int rows, cols;
  };
  for (const Case& c : {Case{10001, 5}, Case{2001, 194}, Case{21, 70274}}) {
    ShapedGrid s(c.rows, c.cols);
    const int lastR = c.rows - 1, lastC = c.cols - 1;
    s.g.SetTextMatrix(lastR, lastC, "corner");
    s.g.SetTextMatrix(1, 1, "first");
    s.g.SetCellBackColor(lastR, lastC, testing::kTint);
    s.g.SetCellAlignment(lastR, lastC, Qt::AlignRight);

    QSignalSpy inserted(s.g.model(), &QAbstractItemModel::rowsInserted);
    s.g.SetRows(c.rows + 100);
    s.g.SetCols(c.cols + 100);
    EXPECT_EQ(inserted.size(), 1) << c.rows;  // one block, not a signal per row
    EXPECT_EQ(s.g.TextMatrix(lastR, lastC), "corner") << c.rows;
    EXPECT_EQ(s.g.TextMatrix(1, 1), "first") << c.rows;
    EXPECT_EQ(s.g.TextMatrix(c.rows + 99, c.cols + 99), "") << c.rows;
    EXPECT_EQ(s.g.CellBackColor(lastR, lastC), testing::kTint) << c.rows;

    // Shrinking past the corner drops it; growing back brings a blank cell.
    s.g.SetRows(lastR);
    s.g.SetCols(lastC);
    EXPECT_EQ(s.g.TextMatrix(1, 1), "first") << c.rows;
    s.g.SetRows(c.rows);
    s.g.SetCols(c.cols);
    EXPECT_EQ(s.g.TextMatrix(lastR, lastC), "") << c.rows;
    EXPECT_FALSE(s.g.CellBackColor(lastR, lastC).isValid()) << c.rows;
    EXPECT_EQ(s.g.CellAlignment(lastR, lastC), Qt::AlignLeft | Qt::AlignVCenter) << c.rows;
    EXPECT_EQ(s.g.TextMatrix(1, 1), "first") << c.rows;
    const GridControl::Texts all = s.g.AllTexts();
    ASSERT_EQ(all.size(), c.rows);
    EXPECT_EQ(all[lastR].size(), c.cols);
  }
}

TEST(GridSignals, WritingACellSignalsThatCellOnlyAndOnlyWhenItChanges) {
  ShapedGrid s(4, 5);
  QSignalSpy changed(s.g.model(), &QAbstractItemModel::dataChanged);
  struct Case {
    std::function<void()> write;
    int count;  // dataChanged signals expected
  };
  const Case cases[] = {
      {[&] { s.g.SetTextMatrix(2, 3, "x"); }, 1},
      {[&] { s.g.SetTextMatrix(2, 3, "x"); }, 0},
      {[&] { s.g.SetTextArray(2 * 5 + 3, "y"); }, 1},
      {[&] { s.g.SetCellBackColor(2, 3, testing::kTint); }, 1},
      {[&] { s.g.SetCellBackColor(2, 3, testing::kTint); }, 0},
      {[&] { s.g.SetCellAlignment(2, 3, Qt::AlignRight); }, 1},
      {[&] { s.g.SetTextMatrix(9, 9, "outside"); }, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    changed.clear();
    c.write();
    ASSERT_EQ(changed.size(), c.count) << "case " << n;
    for (const QList<QVariant>& signal : changed) {
      EXPECT_EQ(signal[0].value<QModelIndex>(), s.g.model()->index(2, 3)) << "case " << n;
      EXPECT_EQ(signal[1].value<QModelIndex>(), s.g.model()->index(2, 3)) << "case " << n;
    }
    ++n;
  }
  EXPECT_EQ(s.g.TextMatrix(2, 3), "y");
  EXPECT_EQ(s.g.CellAlignment(2, 3), Qt::AlignRight | Qt::AlignVCenter);
}

TEST(GridShape, ColumnsOfWidthZeroAreHiddenAndComeBackAtTheirWidth) {
  // A one-run job in the year-long activity grid: all but the first run's
  // eight columns hidden, then all shown again.
  ShapedGrid s(21, 70274);
  for (int c = 10; c < 70274; ++c) s.g.SetColWidth(c, 0);
  EXPECT_FALSE(s.g.isColumnHidden(9));
  EXPECT_TRUE(s.g.isColumnHidden(10));
  EXPECT_TRUE(s.g.isColumnHidden(70273));
  EXPECT_TRUE(s.g.isColumnHidden(0));  // the fixed column lives in its band
  s.g.SetCols(70274);  // the same shape again changes nothing
  EXPECT_TRUE(s.g.isColumnHidden(70273));
  s.g.SetColWidth(70273, 1095);
  EXPECT_FALSE(s.g.isColumnHidden(70273));
  EXPECT_EQ(s.g.columnWidth(70273), 73);  // 1095 twips, 15 to the pixel
  EXPECT_EQ(s.g.ColWidth(70272), 0);
}

}  // namespace
}  // namespace zph
