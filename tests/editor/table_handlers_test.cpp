// What committed cells, cuts and pastes do to the job and to the row marks.
#include "editor/grid/table_handlers.h"
#include "editor/jobfile/typed_numbers.h"

#include <gtest/gtest.h>

#include <functional>

#include "grid_test_support.h"

namespace zph {
namespace {

using testing::GridHarness;

// Drives the link, receptor, activity and run-condition grids through typed entries, clicks and
// keys, and checks that cell text, job record, row marks, counts and messages stay in step. An
// accepted entry goes to the cell and the job, then the row is marked in this colour if complete,
// and the link and receptor counts follow from the marks. A refused entry leaves the cell and the
// job as they were and shows a box. Cut and paste go through the same job updates, with the
// clipboard block kept in the harness.
const QColor kYellow{255, 255, 192};

struct TableHandlers : ::testing::Test {
  GridHarness h;

  // Columns 3..8 of link row r: a 100 m link along y with a 10 m zone.
  void FillLink(int r) {
    const char* values[] = {"0", "-50", "0", "50", "0", "10"};
    // Column 3 takes values[0] and column 8 takes values[5]. Each value is a separate commit, so
    // the row is incomplete until its last empty cell is filled.
    for (int c = 3; c <= 8; ++c) GridHarness::Enter(*h.grdL, r, c, values[c - 3]);
  }
  // Name and height are left at the harness's starting values, so X and Y are enough to complete
  // the row.
  void FillReceptor(int r, const char* x, const char* y) {
    GridHarness::Enter(*h.grdR, r, 2, x);
    GridHarness::Enter(*h.grdR, r, 3, y);
  }
  QStringList Boxes() const {
    QStringList texts;
    for (const ShownBox& b : h.platform.boxes) texts << b.text;
    return texts;
  }
};

TEST_F(TableHandlers, AFullLinkRowIsCountedAndEmptyingACellUncountsIt) {
  FillLink(1);
  EXPECT_EQ(h.grdL->CellBackColor(1, 0), kYellow);
  EXPECT_EQ(h.lblNumLinks->text(), "Number of Links = 1");
  EXPECT_EQ(h.job.NLINK, 1);
  EXPECT_TRUE(h.job.Link(1).InUse);
  EXPECT_FLOAT_EQ(h.job.Link(1).YL1, -50);
  EXPECT_FLOAT_EQ(h.job.Link(1).WL, 10);
  EXPECT_GT(h.mapDraws, 0);

  // One needed cell left empty is enough to drop the link, although its other five values are
  // still there.
  GridHarness::Enter(*h.grdL, 1, 4, "");  // typed over with an empty text
  EXPECT_FALSE(h.grdL->CellBackColor(1, 0).isValid());
  EXPECT_EQ(h.lblNumLinks->text(), "Number of Links = 0");
  EXPECT_EQ(h.job.NLINK, 0);
  EXPECT_FALSE(h.job.Link(1).InUse);

  GridHarness::Enter(*h.grdL, 1, 4, "-50");
  EXPECT_EQ(h.job.NLINK, 1);
  GridHarness::Click(*h.grdL, 1, 6);
  h.grdL->SendKeyDown(24, 0);  // Delete, as the window passes it on
  EXPECT_EQ(h.grdL->TextMatrix(1, 6), "");
  // An emptied cell is stored as 0, which is also a valid coordinate. The job's number therefore
  // cannot tell empty from zero, and InUse has to carry that.
  EXPECT_FLOAT_EQ(h.job.Link(1).YL2, 0);
  EXPECT_EQ(h.job.NLINK, 0);
  EXPECT_EQ(h.lblNumLinks->text(), "Number of Links = 0");
}

TEST_F(TableHandlers, NamesAndTypesAloneMakeNoLink) {
  GridHarness::Enter(*h.grdL, 2, 1, "Main St");
  GridHarness::Enter(*h.grdL, 2, 2, "Bridge");
  EXPECT_EQ(h.job.Link(2).TYPE, 4);
  EXPECT_EQ(h.job.NLINK, 0);
  EXPECT_FALSE(h.grdL->CellBackColor(2, 0).isValid());
}

TEST_F(TableHandlers, NamesAreCutToTheirWidthPaddedAndMirroredOnTheActivityPage) {
  // Link names hold 12 characters and receptor names 8. Longer text is cut and shorter text is
  // filled with blanks, so "Elm" is stored with nine blanks after it. Comparisons must allow for
  // them.
  GridHarness::Enter(*h.grdL, 1, 1, "Interstate 405");  // 14 characters
  EXPECT_EQ(h.grdL->TextMatrix(1, 1), "Interstate 4");
  EXPECT_EQ(h.grdA->TextMatrix(1, 1), "Interstate 4");
  EXPECT_EQ(h.job.Link(1).LNAME.str(), "Interstate 4");
  GridHarness::Enter(*h.grdL, 2, 1, "ABCDEFGHIJKLMNO");  // 15 characters
  EXPECT_EQ(h.grdL->TextMatrix(2, 1), "ABCDEFGHIJKL");
  EXPECT_EQ(h.grdA->TextMatrix(2, 1), "ABCDEFGHIJKL");
  GridHarness::Enter(*h.grdL, 3, 1, "Elm");
  EXPECT_EQ(h.grdL->TextMatrix(3, 1), "Elm         ");
  EXPECT_EQ(h.grdA->TextMatrix(3, 1), "Elm         ");
  GridHarness::Enter(*h.grdR, 1, 1, "Schoolyard");
  EXPECT_EQ(h.grdR->TextMatrix(1, 1), "Schoolya");
  EXPECT_EQ(h.job.Receptor(1).RNAME.str(), "Schoolya");
}

TEST_F(TableHandlers, ATypeNameSetsTheCodeAndOtherTextKeepsIt) {
  GridHarness::Enter(*h.grdL, 1, 2, "Depressed");
  EXPECT_EQ(h.job.Link(1).TYPE, 2);
  // Text that names no known type stays in the cell while the code keeps its last value, 2 from
  // "Depressed". Cell and job can therefore differ here.
  GridHarness::Enter(*h.grdL, 1, 2, "tunnel");
  EXPECT_EQ(h.job.Link(1).TYPE, 2);
  EXPECT_EQ(h.grdL->TextMatrix(1, 2), "tunnel");
}

// A refused entry keeps the value that was there, and the message says what
// was refused, in which cell, and the range the cell accepts.
TEST_F(TableHandlers, RefusedRunConditionsKeepThePreviousValue) {
  struct Case {
    int row;
    const char* good;
    const char* typed;
    const char* message;
  };
  const Case cases[] = {
      {1, "2", "0.1",
       "Wind Speed must be greater than 0.5 m/s.\r\n\r\n\"0.1\" was not accepted for Wind Speed (m/s), "
       "Hour 2. The cell keeps 2."},
      {2, "90", "400",
       "Wind Direction must be between 0 and 360 degrees.\r\n\r\n\"400\" was not accepted for Wind "
       "Direction (degrees), Hour 2. The cell keeps 90."},
      {3, "10", "2",
       "Wind Direction Standard Deviation must be between 5 and 60 degrees.\r\n\r\n\"2\" was not "
       "accepted for Wind Direction Std. Dev. (degrees), Hour 2. The cell keeps 10."},
      {4, "4", "9",
       "Atmospheric Stability Class must be an integer between 1 and 7.\r\n\r\n\"9\" was not accepted "
       "for Atmospheric Stability Class (1-7), Hour 2. The cell keeps 4."},
      {5, "500", "4",
       "Mixing Height must be greater than 5 m.\r\n\r\n\"4\" was not accepted for Mixing Height (m), "
       "Hour 2. The cell keeps 500."},
      {7, "1", "-1",
       "Ambient Concentration must be greater than or equal to 0 ppm.\r\n\r\n\"-1\" was not accepted "
       "for Ambient Pollutant Concentration (ppm), Hour 2. The cell keeps 1."},
      {6, "20", "warm",
       "Only numeric data is allowed here.\r\n\r\n\"warm\" was not accepted for Ambient Temperature "
       "(degrees C), Hour 2. The cell keeps 20."},
  };
  for (const Case& c : cases) {
    // The good value has to be committed first: it is what the refusal falls back on and what the
    // message quotes. Boxes are cleared after it so that the list holds the refusal alone.
    GridHarness::Enter(*h.grdM, c.row, 2, c.good);
    h.platform.boxes.clear();
    GridHarness::Enter(*h.grdM, c.row, 2, c.typed);
    EXPECT_EQ(h.grdM->TextMatrix(c.row, 2), c.good) << c.row;
    EXPECT_EQ(Boxes(), QStringList{c.message}) << c.row;
  }
  // The job is read after all the cases, which shows that no refused value reached it and that
  // refusing one row left the others alone.
  const RunRecord& run = h.job.RunSlot(2);
  EXPECT_FLOAT_EQ(run.U, 2.0f);
  EXPECT_FLOAT_EQ(run.BRG, 90);
  EXPECT_FLOAT_EQ(run.SIGTH, 10.0f);
  EXPECT_EQ(run.CLAS, 4);
  EXPECT_FLOAT_EQ(run.MIXH, 500.0f);
  EXPECT_FLOAT_EQ(run.TEMP, 20);
  EXPECT_FLOAT_EQ(run.AMB, 1);
  EXPECT_EQ(h.platform.boxes.back().title, "ZPH - Version 1.30");
}

// The example that lost a link: a mixing zone width of 15 typed over as -5.
TEST_F(TableHandlers, ARefusedWidthKeepsTheLinkInUse) {
  FillLink(1);
  GridHarness::Enter(*h.grdL, 1, 8, "15");
  ASSERT_EQ(h.job.NLINK, 1);
  h.platform.boxes.clear();
  // If the cell were emptied or the job written before the check, the row would become incomplete
  // and NLINK would fall to 0.
  GridHarness::Enter(*h.grdL, 1, 8, "-5");
  EXPECT_EQ(h.grdL->TextMatrix(1, 8), "15");
  EXPECT_FLOAT_EQ(h.job.Link(1).WL, 15);
  EXPECT_EQ(h.job.NLINK, 1);
  EXPECT_EQ(Boxes(), QStringList{"Mixing Zone Width must be greater than 10 m.\r\n\r\n\"-5\" was not "
                                 "accepted for Link A, Mixing Zone Width. The cell keeps 15."});
  // An empty cell refused stays empty and says so.
  h.platform.boxes.clear();
  GridHarness::Enter(*h.grdL, 2, 8, "3");
  EXPECT_EQ(h.grdL->TextMatrix(2, 8), "");
  ASSERT_EQ(Boxes().size(), 1);
  EXPECT_TRUE(Boxes()[0].endsWith("Link B, Mixing Zone Width. The cell stays empty.")) << Boxes()[0].toStdString();
}

// The stability class is a whole number: a fraction is refused, not rounded.
TEST_F(TableHandlers, StabilityClassTakesWholeNumbersOnly) {
  // The cases run in order on one cell, and each refusal shows the value accepted before it: 2.5
  // leaves 2, and 1.4 leaves the 6 stored from "6.0". That text passes because its value is whole.
  const std::pair<const char*, int> cases[] = {{"2", 2}, {"2.5", 2}, {"6.0", 6}, {"1.4", 6}, {"4", 4}};
  for (const auto& [typed, stored] : cases) {
    GridHarness::Enter(*h.grdM, 4, 1, typed);
    EXPECT_EQ(h.job.RunSlot(1).CLAS, stored) << typed;
  }
  EXPECT_EQ(h.grdM->TextMatrix(4, 1), "4");
  ASSERT_EQ(Boxes().size(), 2);
  EXPECT_TRUE(Boxes()[0].startsWith("Only whole numbers are allowed here.\r\n\r\n\"2.5\" was not accepted for "
                                    "Atmospheric Stability Class (1-7), Hour 1. The cell keeps 2."))
      << Boxes()[0].toStdString();
}

TEST_F(TableHandlers, CanyonWidthsAreJudgedAgainstTheRowsStoredWidth) {
  // The width has to go in first, because the canyon check uses what is stored at that moment.
  // Half of 30 is 15, so 15 itself passes and 14.9 is refused.
  GridHarness::Enter(*h.grdL, 1, 8, "30");
  GridHarness::Enter(*h.grdL, 1, 9, "15");
  EXPECT_FLOAT_EQ(h.job.Link(1).MIXWA, 15);
  EXPECT_TRUE(h.platform.boxes.empty());
  GridHarness::Enter(*h.grdL, 1, 10, "14.9");
  EXPECT_EQ(h.grdL->TextMatrix(1, 10), "0");  // the value before is kept
  EXPECT_FLOAT_EQ(h.job.Link(1).MIXWB, 0);
  EXPECT_EQ(Boxes(), QStringList{"Canyon/Bluff Mixing Width must be greater than one half Mixing Zone Width."
                                 "\r\n\r\n\"14.9\" was not accepted for Link A, Canyon/Bluff Mix Right. "
                                 "The cell keeps 0."});
  GridHarness::Enter(*h.grdL, 2, 9, "14.9");  // row 2 has no width yet
  EXPECT_FLOAT_EQ(h.job.Link(2).MIXWA, 14.9f);
}

TEST_F(TableHandlers, ReceptorRowsAreCountedByTheirHeaderColour) {
  FillReceptor(1, "10", "20");
  FillReceptor(2, "30", "");  // an empty Y keeps it out
  EXPECT_EQ(h.job.NRECP, 1);
  EXPECT_EQ(h.lblNumReceptors->text(), "Number of Receptors = 1");
  EXPECT_TRUE(h.job.Receptor(1).InUse);
  EXPECT_FALSE(h.job.Receptor(2).InUse);
  // The count comes from the marked rows, so committing again in a complete row must not add a
  // second receptor.
  GridHarness::Enter(*h.grdR, 1, 2, "11");  // still complete: counted once
  EXPECT_EQ(h.job.NRECP, 1);
}

TEST_F(TableHandlers, ActivityAndRunRowsAreMarkedByTheRunsInUse) {
  GridHarness::Enter(*h.grdA, 1, 2, "1000");
  EXPECT_FALSE(h.grdA->CellBackColor(1, 0).isValid());
  GridHarness::Enter(*h.grdA, 1, 3, "10");
  EXPECT_EQ(h.grdA->CellBackColor(1, 0), kYellow);
  EXPECT_FLOAT_EQ(h.job.RunSlot(1).VPHL[0], 1000);
  EXPECT_FLOAT_EQ(h.job.RunSlot(1).EFL[0], 10);
  // Hour 1 has its volume in column 2 and its factor in column 3, so hour 2's factor is at 3 + 8 =
  // 11. The arrays in the job count links from 0, hence EFL[0] for row 1.
  GridHarness::Enter(*h.grdA, 1, 11, "7");  // hour 2's factor (eight columns a run), a later run
  EXPECT_FLOAT_EQ(h.job.RunSlot(2).EFL[0], 7);

  GridHarness::Enter(*h.grdM, 2, 1, "270");
  EXPECT_EQ(h.grdM->CellBackColor(2, 0), kYellow);
  EXPECT_FLOAT_EQ(h.job.RunSlot(1).BRG, 270);

  // Setting NRUNS directly does not repaint anything, so both rows are marked again by hand.
  // Complete for one run, they lack values for later ones and lose their colour.
  h.job.NRUNS = 8;
  h.activityTable->MarkRow(1);
  h.runs->MarkRow(2);
  EXPECT_FALSE(h.grdA->CellBackColor(1, 0).isValid());
  EXPECT_FALSE(h.grdM->CellBackColor(2, 0).isValid());
  EXPECT_EQ(h.job.NLINK, 0);  // activity marks never count links
}

TEST_F(TableHandlers, CutEmptiesTheBlockClearsTheJobAndUncountsItsRows) {
  FillReceptor(1, "10", "20");
  FillReceptor(2, "30", "40");
  EXPECT_EQ(h.job.NRECP, 2);
  h.job.unsavedChanges = false;
  // The selection is made backwards, from the lower right corner to the upper left. The cut must
  // put the corners in order, and it leaves the cursor on the top-left cell.
  GridHarness::Click(*h.grdR, 2, 4);
  h.grdR->SetRowSel(1);
  h.grdR->SetColSel(1);
  GridHarness::Key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_TRUE(h.job.unsavedChanges);
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(h.grdR->TextMatrix(r, c), "") << r << "," << c;
  EXPECT_EQ(h.job.Receptor(2).RNAME.str(), "        ");
  EXPECT_FLOAT_EQ(h.job.Receptor(2).XR, 0);
  EXPECT_FLOAT_EQ(h.job.Receptor(1).ZR, 0);
  EXPECT_EQ(h.job.NRECP, 0);
  EXPECT_EQ(h.lblNumReceptors->text(), "Number of Receptors = 0");
  // The cut text must be taken before the cells are emptied, since the paste below depends on it.
  // Rows and columns in the block count from 1.
  EXPECT_EQ(h.block.cells[2][3], "40");
  EXPECT_EQ(h.block.cells[1][1], "Recpt 1");
  EXPECT_EQ(h.grdR->Row(), 1);
  EXPECT_EQ(h.grdR->Col(), 1);

  GridHarness::Click(*h.grdR, 5, 1);
  GridHarness::Key(Qt::Key_V, Qt::ControlModifier);
  // The block's second row lands one below the target, so the 40 from row 2 arrives in row 6. Both
  // pasted rows are complete and count again.
  EXPECT_EQ(h.grdR->TextMatrix(6, 3), "40");
  EXPECT_FLOAT_EQ(h.job.Receptor(6).YR, 40);
  EXPECT_EQ(h.job.NRECP, 2);
  EXPECT_TRUE(h.job.Receptor(5).InUse && h.job.Receptor(6).InUse);
}

TEST_F(TableHandlers, CuttingRunConditionsDoesNotRestoreTheirDefaults) {
  GridHarness::Click(*h.grdM, 1, 1);
  GridHarness::Key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(h.grdM->TextMatrix(1, 1), "");
  // A run's wind speed starts at 1, as hour 3 shows in the paste test below, but a cut leaves the
  // cell empty and the job at 0.
  EXPECT_FLOAT_EQ(h.job.RunSlot(1).U, 0);
}

TEST_F(TableHandlers, CuttingALinkNameEmptiesItsMirrorButKeepsTheLinkInUse) {
  FillLink(1);
  GridHarness::Click(*h.grdL, 1, 1);
  // The name is not among the cells that make a row complete. Cutting it has to reach the activity
  // grid as well, and the job stores 12 blanks, not an empty text.
  h.grdL->SendKeyDown(24, 0);
  EXPECT_EQ(h.grdA->TextMatrix(1, 1), "");
  EXPECT_EQ(h.job.Link(1).LNAME.str(), "            ");
  // Coordinates, height and widths are all still there: the row is complete.
  EXPECT_EQ(h.job.NLINK, 1);
  EXPECT_TRUE(h.job.Link(1).InUse);
  EXPECT_EQ(h.grdL->CellBackColor(1, 0), kYellow);
}

// A block that reaches past the last row is refused whole: an accidental
// paste near the end never half-overwrites the table.
TEST_F(TableHandlers, ABlockReachingPastTheLastRowIsRefusedWhole) {
  GridHarness::Enter(*h.grdL, 19, 3, "1");
  GridHarness::Enter(*h.grdL, 19, 4, "2");
  GridHarness::Enter(*h.grdL, 20, 3, "3");
  GridHarness::Enter(*h.grdL, 20, 4, "4");
  GridHarness::Click(*h.grdL, 19, 3);
  h.grdL->SetRowSel(20);
  h.grdL->SetColSel(4);
  GridHarness::Key(Qt::Key_C, Qt::ControlModifier);
  // The block remembers where it was copied from, while the clipboard gets plain text with tabs
  // between cells and a newline after each row, the last included.
  EXPECT_EQ(h.block.row1, 19);
  EXPECT_EQ(h.block.row2, 20);
  EXPECT_EQ(h.block.col1, 3);
  EXPECT_EQ(h.block.col2, 4);
  EXPECT_EQ(h.platform.ClipboardText(), "1\t2\n3\t4\n");

  h.platform.boxes.clear();
  // Row 20 is the last, so one row is left for a block of two. The fit is checked before any cell
  // is written, which is why row 20 stays empty too.
  GridHarness::Click(*h.grdL, 20, 5);
  GridHarness::Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(h.grdL->TextMatrix(20, 5), "");
  EXPECT_EQ(h.grdL->TextMatrix(20, 6), "");
  EXPECT_FLOAT_EQ(h.job.Link(20).XL2, 0);
  EXPECT_EQ(Boxes(), QStringList{"The clipboard holds 2 row(s) of 2 value(s), which do not fit from Link T, "
                                 "Endpoint 2 Coordinate X2 to the end of the table (1 row(s) of 2 value(s) "
                                 "there). Nothing was pasted."});
  // Onto row 19 it fits.
  GridHarness::Click(*h.grdL, 19, 5);
  GridHarness::Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(h.grdL->TextMatrix(20, 6), "4");
  // The value copied from column 3 lands in column 5, so the job field is chosen by the target
  // cell and not by the source.
  EXPECT_FLOAT_EQ(h.job.Link(19).XL2, 1);
  EXPECT_EQ(h.grdL->Row(), 19);
  EXPECT_EQ(h.grdL->Col(), 5);
}

// A pasted block is judged by the cells it lands in; one refused value
// refuses the whole block.
TEST_F(TableHandlers, APasteIsValidatedByTheGridItLandsIn) {
  // Both values are valid receptor coordinates, but in the wind speed row neither reaches the
  // minimum.
  GridHarness::Enter(*h.grdR, 1, 2, "0.2");
  GridHarness::Enter(*h.grdR, 1, 3, "-4");
  GridHarness::Click(*h.grdR, 1, 2);
  h.grdR->SetColSel(3);
  GridHarness::Key(Qt::Key_C, Qt::ControlModifier);
  h.platform.boxes.clear();
  GridHarness::Click(*h.grdM, 1, 3);
  GridHarness::Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(h.grdM->TextMatrix(1, 3), "1");  // unchanged
  EXPECT_EQ(h.grdM->TextMatrix(1, 4), "1");
  EXPECT_FLOAT_EQ(h.job.RunSlot(3).U, 1.0f);
  // The first refused cell is the one reported, with a single box: hour 4 would be refused for -4
  // as well but is not mentioned. The ending differs from a typed entry because no cell was
  // touched.
  EXPECT_EQ(Boxes(), (QStringList{"Wind Speed must be greater than 0.5 m/s.\r\n\r\n\"0.2\" was not accepted "
                                  "for Wind Speed (m/s), Hour 3. Nothing was pasted."}));
}

TEST_F(TableHandlers, CopyAndPasteOntoTheSameCellsChangeNothingButTheFlag) {
  FillLink(1);
  const JobModel before = h.job;
  // Filling the row has already raised the flag. Lowering it here separates the two keys: copying
  // must leave it down, pasting must raise it even when the values are the same.
  h.job.unsavedChanges = false;
  GridHarness::Click(*h.grdL, 1, 1);
  // Columns 1 to 10 include the padded name and the type text, so both must survive the trip
  // through the clipboard unchanged.
  h.grdL->SetColSel(10);
  GridHarness::Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_FALSE(h.job.unsavedChanges);
  GridHarness::Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(h.job.unsavedChanges);
  EXPECT_TRUE(h.job.SameJob(before));
  EXPECT_EQ(h.job.NLINK, 1);
}

// The target is the selection's top-left cell whichever corner the cursor
// holds, and the cursor ends there.
TEST_F(TableHandlers, APasteLandsOnTheSelectionsTopLeftCell) {
  GridHarness::Enter(*h.grdR, 3, 2, "7");
  GridHarness::Click(*h.grdR, 3, 2);
  GridHarness::Key(Qt::Key_C, Qt::ControlModifier);
  // The cursor is at (6, 3) and the far corner at (5, 2). The single copied value goes to (5, 2)
  // alone and is not repeated over the selected cells, so (6, 3) stays empty.
  GridHarness::Click(*h.grdR, 6, 3);
  h.grdR->SetRowSel(5);
  h.grdR->SetColSel(2);
  GridHarness::Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(h.grdR->TextMatrix(5, 2), "7");
  EXPECT_FLOAT_EQ(h.job.Receptor(5).XR, 7);
  EXPECT_EQ(h.grdR->TextMatrix(6, 3), "");
  EXPECT_EQ(h.grdR->Row(), 5);
  EXPECT_EQ(h.grdR->Col(), 2);
}

// A commit, a cut and a paste on the link and receptor grids each redraw the
// map (the other two grids have no map to redraw).
TEST_F(TableHandlers, LinkAndReceptorChangesRedrawTheMap) {
  // The order matters: the commit gives the cell a 3, the cut puts it on the clipboard, and the
  // paste needs it there, since an empty clipboard changes nothing.
  const std::pair<const char*, std::function<void()>> acts[] = {
      {"commit", [] { GridHarness::Type("3"); GridHarness::Key(Qt::Key_Return); }},
      {"cut", [] { GridHarness::Key(Qt::Key_X, Qt::ControlModifier); }},
      {"paste", [] { GridHarness::Key(Qt::Key_V, Qt::ControlModifier); }},
  };
  for (GridControl* grid : {h.grdL, h.grdR}) {
    for (const auto& [what, act] : acts) {
      GridHarness::Click(*grid, 2, 3);
      // Reset after the click, so that a redraw caused by moving the cursor or by the previous act
      // is not counted.
      h.mapDraws = 0;
      act();
      EXPECT_GT(h.mapDraws, 0) << grid->objectName().toStdString() << " " << what;
    }
  }
}

TEST_F(TableHandlers, APasteOfAnEmptyClipboardChangesNothing) {
  GridHarness::Enter(*h.grdR, 4, 2, "12");
  h.platform.SetClipboardText(QString());
  GridHarness::Click(*h.grdR, 4, 2);
  GridHarness::Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(h.grdR->TextMatrix(4, 2), "12");
  EXPECT_FLOAT_EQ(h.job.Receptor(4).XR, 12);
}

TEST_F(TableHandlers, NoCommitWhileBusy) {
  GridHarness::Click(*h.grdR, 1, 2);
  GridHarness::Type("5");
  h.busy = true;
  // Moving the cursor would normally commit the open edit. While busy is set the edit box stays
  // open and the job is left unchanged.
  h.grdR->SetRow(2);
  EXPECT_TRUE(h.txtEdit->isVisible());
  EXPECT_FALSE(h.job.unsavedChanges);
  h.busy = false;
}

TEST(RoundHalfEven, SendsHalvesToTheEvenNeighbour) {
  // Ties go to the even side: 0.5 gives 0 and 2.5 gives 2, where rounding halves up would give 1
  // and 3. 2.4999 is no tie and goes to the nearest.
  const std::pair<double, int> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-1.5, -2}, {2.4999, 2}, {7, 7}};
  for (const auto& [v, r] : cases) EXPECT_EQ(RoundHalfEven(v), r) << v;
}

}  // namespace
}  // namespace zph
