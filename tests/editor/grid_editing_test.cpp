// In-place editing driven through real keys and clicks on the grids.
#include "editor/grid/grid_editing.h"

#include <gtest/gtest.h>

#include <QScrollBar>

#include <functional>

#include "grid_test_support.h"

namespace zph {
namespace {

using testing::GridHarness;

// Drives the four grids with real clicks and keys, then checks three places: the grid's text, the
// job record behind it and the job's unsaved-changes mark. Each test gets a new harness, so it
// starts from the same filled rows and an unchanged job. A click places the cursor, and keys go to
// whichever widget has the focus. Once an editor has opened and taken the focus, the next key
// therefore lands in the editor and not in the grid.
struct GridEditing : ::testing::Test {
  GridHarness h;
};

TEST_F(GridEditing, TypingOpensTheEditorOverTheCellWithTheCaretAfterTheCharacter) {
  GridHarness::Click(*h.grdR, 3, 2);
  GridHarness::Type("5");
  ASSERT_TRUE(h.txtEdit->isVisible());
  EXPECT_EQ(h.txtEdit->text(), "5");
  EXPECT_EQ(h.txtEdit->cursorPosition(), 1);
  EXPECT_TRUE(h.txtEdit->hasFocus());
  // The editor and the grid are children of the same window, so the cell's rectangle in parent
  // coordinates compares directly with the editor's geometry.
  EXPECT_EQ(h.txtEdit->geometry(), h.grdR->CellRectInParent());
  GridHarness::Type("0");
  EXPECT_EQ(h.txtEdit->text(), "50");
}

TEST_F(GridEditing, EnterSpaceAndDoubleClickOpenOnTheOldTextWithTheCaretAtTheEnd) {
  struct Case {
    const char* name;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"Enter", [] { GridHarness::Key(Qt::Key_Return); }},
      {"Space", [] { GridHarness::Key(Qt::Key_Space); }},
      {"double-click", [this] { GridHarness::ClickAt(*h.grdR, h.grdR->CellRectInGrid().center(), true); }},
  };
  for (const Case& c : cases) {
    GridHarness::Click(*h.grdR, 2, 1);
    ASSERT_FALSE(h.txtEdit->isVisible()) << c.name;
    c.open();
    ASSERT_TRUE(h.txtEdit->isVisible()) << c.name;
    EXPECT_EQ(h.txtEdit->text(), "Recpt 2") << c.name;
    // "Recpt 2" has 7 characters, so position 7 is just after the last one.
    EXPECT_EQ(h.txtEdit->cursorPosition(), 7) << c.name;
    // Closing without a commit leaves "Recpt 2" in the cell and no editor showing, which the next
    // case needs at its start.
    GridHarness::Key(Qt::Key_Escape);
  }
}

TEST_F(GridEditing, EscapeDropsTheEditAndKeepsTheOldText) {
  GridHarness::Click(*h.grdR, 1, 4);
  GridHarness::Type("9");
  GridHarness::Key(Qt::Key_Escape);
  EXPECT_FALSE(h.txtEdit->isVisible());
  EXPECT_TRUE(h.grdR->hasFocus());
  EXPECT_EQ(h.grdR->TextMatrix(1, 4), "1.8");
  GridHarness::Key(Qt::Key_Down);  // leaving the cell stores nothing either
  EXPECT_EQ(h.grdR->TextMatrix(1, 4), "1.8");
  EXPECT_FALSE(h.job.unsavedChanges);
}

TEST_F(GridEditing, EnterCommitsAndStaysOnTheCell) {
  GridHarness::Click(*h.grdR, 2, 2);
  GridHarness::Type("12.5");
  GridHarness::Key(Qt::Key_Return);
  EXPECT_FALSE(h.txtEdit->isVisible());
  EXPECT_EQ(h.grdR->TextMatrix(2, 2), "12.5");
  EXPECT_FLOAT_EQ(h.job.Receptor(2).XR, 12.5f);
  EXPECT_TRUE(h.job.unsavedChanges);
  EXPECT_EQ(h.grdR->Row(), 2);
  EXPECT_EQ(h.grdR->Col(), 2);
}

TEST_F(GridEditing, UpAndDownCommitThenMoveButStayAtTheEdges) {
  struct Case {
    GridControl* grid;
    int row;
    Qt::Key key;
    int expectedRow;
  };
  // Row 0 is the header, so the receptor grid's 21 rows give data rows 1 to 20 and the run grid's
  // 8 rows give 1 to 7. Up from row 1 must stay there and not enter the header.
  const Case cases[] = {
      {h.grdR, 1, Qt::Key_Up, 1},   {h.grdR, 20, Qt::Key_Down, 20},
      {h.grdR, 5, Qt::Key_Up, 4},   {h.grdR, 5, Qt::Key_Down, 6},
      {h.grdM, 7, Qt::Key_Down, 7}, {h.grdM, 3, Qt::Key_Up, 2},
  };
  for (const Case& c : cases) {
    const int col = c.grid == h.grdM ? 1 : 3;
    GridHarness::Click(*c.grid, c.row, col);
    GridHarness::Type("8");
    GridHarness::Key(c.key);
    // Read at the row that was edited, not at the cursor, which may have moved on by now.
    EXPECT_EQ(c.grid->TextMatrix(c.row, col), "8") << c.row;
    EXPECT_EQ(c.grid->Row(), c.expectedRow) << c.row;
    EXPECT_TRUE(c.grid->hasFocus());
  }
  EXPECT_FLOAT_EQ(h.job.Receptor(1).YR, 8);
  EXPECT_FLOAT_EQ(h.job.Receptor(20).YR, 8);
  // The run grid is transposed: the column picks the run and the row picks the quantity. Column 1
  // is run 1, where row 7 holds AMB and row 3 holds SIGTH.
  EXPECT_FLOAT_EQ(h.job.RunSlot(1).AMB, 8);
  EXPECT_FLOAT_EQ(h.job.RunSlot(1).SIGTH, 8);
}

TEST_F(GridEditing, AnEditLeftOpenIsCommittedWhenItsGridGetsTheFocusAgain) {
  GridHarness::Click(*h.grdR, 3, 3);
  GridHarness::Type("44");
  h.grdM->setFocus();  // the user clicks elsewhere; the edit stays open
  EXPECT_TRUE(h.txtEdit->isVisible());
  // Losing the focus did not close the edit; getting it back is what commits "44".
  h.grdR->setFocus();
  EXPECT_FALSE(h.txtEdit->isVisible());
  EXPECT_FLOAT_EQ(h.job.Receptor(3).YR, 44);
}

TEST_F(GridEditing, ArrowKeysWithoutAnEditOnlyMoveTheCursor) {
  GridHarness::Click(*h.grdR, 2, 2);
  GridHarness::Key(Qt::Key_Right);
  GridHarness::Key(Qt::Key_Down);
  EXPECT_EQ(h.grdR->Row(), 3);
  EXPECT_EQ(h.grdR->Col(), 3);
  EXPECT_FALSE(h.txtEdit->isVisible());
  EXPECT_FALSE(h.job.unsavedChanges);
}

TEST_F(GridEditing, ModifiedKeysOpenNoEditor) {
  GridHarness::Click(*h.grdR, 2, 2);
  GridHarness::Key(Qt::Key_Return, Qt::ShiftModifier);  // key-down ignored, key press opens
  EXPECT_TRUE(h.txtEdit->isVisible());
  // Closes the editor that Shift+Enter opened; otherwise the Alt+Space check below would find it
  // still showing.
  GridHarness::Key(Qt::Key_Escape);
  GridHarness::Key(Qt::Key_Space, Qt::AltModifier);
  EXPECT_FALSE(h.txtEdit->isVisible());
}

TEST_F(GridEditing, TheLinkTypeListAppearsOnColumnTwoOnTheCellsTypeOrAtGrade) {
  struct Case {
    QString cell, shown;
  };
  // "Road" is not a link type, so the list falls back to "At-Grade", and leaving the cell writes
  // that over "Road".
  const Case cases[] = {{"Fill", "Fill"}, {"Parking Lot", "Parking Lot"}, {"Road", "At-Grade"}};
  int row = 1;
  for (const Case& c : cases) {
    h.grdL->SetTextMatrix(row, 2, c.cell);
    GridHarness::Click(*h.grdL, row, 2);
    ASSERT_TRUE(h.cboEditL->isVisible()) << c.cell.toStdString();
    EXPECT_EQ(h.cboEditL->currentText(), c.shown);
    // The list is shown without taking the focus, so keys still reach the grid until the list is
    // focused explicitly.
    EXPECT_TRUE(h.grdL->hasFocus());
    EXPECT_EQ(h.cboEditL->x(), h.grdL->CellRectInParent().x());
    EXPECT_EQ(h.cboEditL->width(), h.grdL->CellRectInParent().width());
    GridHarness::Click(*h.grdL, row, 1);  // leaving commits what the list shows
    EXPECT_FALSE(h.cboEditL->isVisible());
    EXPECT_EQ(h.grdL->TextMatrix(row, 2), c.shown);
    ++row;
  }
  EXPECT_EQ(h.job.Link(1).TYPE, 3);
  EXPECT_EQ(h.job.Link(2).TYPE, 5);
  EXPECT_EQ(h.job.Link(3).TYPE, 1);
}

TEST_F(GridEditing, ArrowKeysInTheListMoveTheGridCursorAndCommitTheChoice) {
  GridHarness::Click(*h.grdL, 4, 2);
  // The click left the focus on the grid; without this line the Down key would go to the grid and
  // not to the list.
  h.cboEditL->setFocus();
  h.cboEditL->setCurrentIndex(3);  // "Bridge"
  GridHarness::Key(Qt::Key_Down);
  EXPECT_EQ(h.grdL->Row(), 5);
  EXPECT_EQ(h.grdL->Col(), 2);
  EXPECT_EQ(h.grdL->TextMatrix(4, 2), "Bridge");
  // Types are stored counting from 1: "Bridge" at list index 3 becomes type 4.
  EXPECT_EQ(h.job.Link(4).TYPE, 4);
  EXPECT_TRUE(h.cboEditL->isVisible());  // placed again on row 5
  EXPECT_EQ(h.cboEditL->currentText(), "At-Grade");
  h.cboEditL->setFocus();
  GridHarness::Key(Qt::Key_Right);
  EXPECT_EQ(h.grdL->Col(), 3);
  EXPECT_FALSE(h.cboEditL->isVisible());
  EXPECT_EQ(h.job.Link(5).TYPE, 1);
}

TEST_F(GridEditing, ATypeTypedIntoColumnTwoSurvivesLeavingTheCell) {
  GridHarness::Click(*h.grdL, 1, 2);
  // The list already covers this cell, but the grid has the focus, so the letters are typed as an
  // ordinary edit.
  GridHarness::Type("Fill");
  GridHarness::Key(Qt::Key_Return);
  EXPECT_EQ(h.job.Link(1).TYPE, 3);
  // Leaving column two commits what the list shows. The list must have followed the typed type by
  // then, or its earlier "At-Grade" would replace "Fill".
  GridHarness::Click(*h.grdL, 2, 5);
  EXPECT_EQ(h.grdL->TextMatrix(1, 2), "Fill");
  EXPECT_EQ(h.job.Link(1).TYPE, 3);
}

TEST_F(GridEditing, AClickThatBringsTheFocusLandsOnTheCellUnderThePointer) {
  h.grdM->setFocus();
  h.grdL->verticalScrollBar()->setValue(h.grdL->verticalScrollBar()->maximum());
  // Uses ClickAt because Click would scroll first. The centre is worked out after the scroll bar
  // has moved, so it is where row 20 now stands.
  GridHarness::ClickAt(*h.grdL, GridHarness::CellCentre(*h.grdL, 20, 3));
  EXPECT_TRUE(h.grdL->hasFocus());
  EXPECT_EQ(h.grdL->Row(), 20);
  EXPECT_EQ(h.grdL->Col(), 3);
}

TEST_F(GridEditing, TypingOnACellScrolledOutOfSightBringsItBackUnderTheEditor) {
  GridHarness::Click(*h.grdL, 1, 3);
  h.grdL->verticalScrollBar()->setValue(h.grdL->verticalScrollBar()->maximum());
  GridHarness::Type("4");
  ASSERT_TRUE(h.txtEditL->isVisible());
  EXPECT_TRUE(h.grdL->geometry().contains(h.txtEditL->geometry()));
  EXPECT_EQ(h.txtEditL->geometry(), h.grdL->CellRectInParent());
}

TEST_F(GridEditing, ScrollingTheLinkGridCommitsTheOpenEdit) {
  GridHarness::Click(*h.grdL, 2, 7);
  GridHarness::Type("3");
  // No key is pressed and no other widget is focused, so the scroll alone has to commit the edit.
  h.grdL->verticalScrollBar()->setValue(h.grdL->verticalScrollBar()->maximum());
  EXPECT_FALSE(h.txtEditL->isVisible());
  EXPECT_FLOAT_EQ(h.job.Link(2).HL, 3);
}

// A reset moves the cursors while busy and may leave an editor shown; what
// it holds belongs to no cell of the new job and must not land on row 1.
TEST_F(GridEditing, AnEditLeftOverByAResetIsDroppedNotStoredOnTheNewCell) {
  GridHarness::Click(*h.grdR, 3, 2);
  GridHarness::Type("7");
  GridHarness::Click(*h.grdL, 3, 2);  // shows the Link Type list
  ASSERT_TRUE(h.cboEditL->isVisible());
  // The tables were given this flag, and cursor moves made while it is set must not commit the
  // cells being left.
  h.busy = true;
  h.grdR->SetRowCol(1, 1);
  // The editor is now empty but still open, so a wrong commit would show as a blanked name in row
  // 1.
  h.txtEdit->clear();
  h.grdL->SetRowCol(1, 1);
  h.busy = false;

  // Regaining the focus normally commits an open edit, so this is the moment the leftover one
  // could be stored.
  h.grdR->setFocus();
  EXPECT_FALSE(h.txtEdit->isVisible());
  EXPECT_EQ(h.grdR->TextMatrix(1, 1), "Recpt 1");
  EXPECT_EQ(h.grdR->TextMatrix(3, 2), "");
  // The job keeps names padded with spaces, here to 8 characters for a receptor and 12 for a link.
  EXPECT_EQ(h.job.Receptor(1).RNAME.str(), "Recpt 1 ");
  // Moves off cell (1, 1), when a list still counted as open would write its link type over the
  // name "Link A".
  GridHarness::Click(*h.grdL, 2, 1);
  EXPECT_FALSE(h.cboEditL->isVisible());
  EXPECT_EQ(h.grdL->TextMatrix(1, 1), "Link A");
  EXPECT_EQ(h.job.Link(1).LNAME.str(), "Link A      ");
  EXPECT_FALSE(h.job.unsavedChanges);
}

TEST(GridIndex, IsRowTimesColumnsPlusColumn) {
  // There is no harness here to create the application, and Qt needs one before any widget is
  // constructed.
  testing::EnsureApplication();
  GridControl g;
  g.SetRows(21);
  g.SetCols(11);
  EXPECT_EQ(CellIndex(g, 0, 0), 0);
  // With 11 columns, row 3 and column 2 give 3 * 11 + 2 = 35. The last cell gives 20 * 11 + 10 =
  // 230, one less than the 231 cells.
  EXPECT_EQ(CellIndex(g, 3, 2), 35);
  EXPECT_EQ(CellIndex(g, 20, 10), 230);
}

}  // namespace
}  // namespace zph
