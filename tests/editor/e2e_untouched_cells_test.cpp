// What the user did not give stays ungiven, through the real window: a new
// job with links imported and a run added keeps every untouched cell of its
// runs empty (the defaults in grey), through undo and a change of units, and
// Run refuses it without writing a file; F5 on an incomplete job that has a
// file leaves that file as it was and the caption's star in place.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QPushButton>

#include <gdal_priv.h>

#include "e2e_harness.h"
#include "editor/app/gis_commands.h"
#include "editor/dialogs/import_dialog.h"
#include "editor/grid/table_handlers.h"
#include "editor/jobfile/job_file_writer.h"
#include "editor/tables/activity_fields.h"
#include "editor/tables/condition_rows.h"
#include "gis_test_support.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

struct UntouchedCells : ::testing::Test {
  ZphHarness h;

  // Every value cell of runs 1..runs, in Link Activity for links 1..links and
  // in Run Conditions, is empty; the rows with a default show it in grey.
  void ExpectRunsEmpty(int links, int runs) {
    GridControl* a = h.w().grdA();
    GridControl* m = h.w().grdM();
    for (int h2 = 1; h2 <= runs; ++h2) {
      for (int l = 1; l <= links; ++l)
        for (int f : {activity::kTraffic, activity::kTraffic + 1})
          EXPECT_EQ(a->TextMatrix(l, activity::Col(h2, f)), "") << "link " << l << " run " << h2 << " field " << f;
      for (int q = 1; q <= 7; ++q) EXPECT_EQ(m->TextMatrix(q, h2), "") << "row " << q << " run " << h2;
    }
    // No row of them is marked complete.
    for (int l = 1; l <= links; ++l) EXPECT_NE(a->CellBackColor(l, 0), kCompleteRowColor) << "link " << l;
    for (int q = 1; q <= 7; ++q) EXPECT_NE(m->CellBackColor(q, 0), kCompleteRowColor) << "row " << q;
    EXPECT_EQ(m->RowPlaceholder(1), "1");
    EXPECT_EQ(m->RowPlaceholder(2), "");
  }
};

TEST_F(UntouchedCells, NewImportAddRunUndoAndUnitsLeaveThemEmptyAndRunRefuses) {
  h.w().mnuFNew()->trigger();
  const QString roads = h.InFolder("roads.gpkg");
  ASSERT_TRUE(WriteFixture(roads.toStdString(), "GPKG", 32632, wkbLineString, {{"name", OFTString}},
                           {{"LINESTRING (600000 5300000, 600400 5300000)", {"South leg"}},
                            {"LINESTRING (600000 5300100, 600400 5300100)", {"North leg"}}}));
  h.platform.AnswerDialog(roads);
  h.commands->gis().runDialog = [](QDialog&) { return QDialog::Accepted; };
  h.w().mnuGImportLinks()->trigger();
  ASSERT_EQ(h.job.NLINK, 2);
  ExpectRunsEmpty(2, 1);

  h.ClickTab(4);
  QTest::mouseClick(h.w().cmdAddRun(), Qt::LeftButton);
  ASSERT_EQ(h.job.NRUNS, 2);
  ExpectRunsEmpty(2, 2);
  h.w().mnuEUndo()->trigger();
  h.w().mnuERedo()->trigger();
  ASSERT_EQ(h.job.NRUNS, 2);
  ExpectRunsEmpty(2, 2);

  h.ClickTab(5);  // a receptor, at the height the grid shows
  ZphHarness::TypeCell(h.w().grdR(), 1, 2, "200");
  ZphHarness::TypeCell(h.w().grdR(), 1, 3, "50");
  ASSERT_EQ(h.job.NRECP, 1);

  h.ClickTab(1);
  h.AnswerUnits(true, true, true);
  ZphHarness::Choose(h.w().optFeet());
  ASSERT_EQ(h.job.SCALE, 0.3048f);
  ExpectRunsEmpty(2, 2);
  QApplication::processEvents();  // the window takes the keys back from the dialog
  ASSERT_EQ(QApplication::activeWindow(), h.window.get());

  // Run refuses, at the first empty cell, and writes nothing: the job has
  // no file yet, and no dialog asks for one.
  h.platform.boxes.clear();
  h.RunToEnd();
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{"Please complete Link Activity for all links"});
  for (const ShownDialog& d : h.platform.dialogs) EXPECT_FALSE(d.save);
  EXPECT_TRUE(h.platform.processes.empty());
  EXPECT_EQ(h.w().CurrentTab(), 3);
  EXPECT_EQ(h.w().grdA()->Row(), 1);  // on the first empty cell: link 1's traffic in run 1
  EXPECT_EQ(h.w().grdA()->Col(), activity::Col(1, activity::kTraffic));

  // With the traffic given, the defaults shown in grey are asked about;
  // Cancel leaves them, and the check names the wind direction.
  for (int run = 1; run <= 2; ++run)
    for (int link = 1; link <= 2; ++link) {
      ZphHarness::TypeCell(h.w().grdA(), link, activity::Col(run, activity::kTraffic), "1000");
      ZphHarness::TypeCell(h.w().grdA(), link, activity::Col(run, activity::kTraffic + 1), "10");
    }
  h.platform.boxes.clear();
  h.platform.AnswerBox(MsgResult::Cancel);
  h.RunToEnd();
  ASSERT_EQ(h.BoxTexts().size(), 2u);
  EXPECT_TRUE(h.BoxTexts()[0].startsWith("These Run Conditions still show their defaults, in grey"));
  EXPECT_TRUE(h.BoxTexts()[0].contains("  Wind Speed (m/s): 1, in 2 runs"));
  EXPECT_EQ(h.BoxTexts()[1], "Please complete Run Conditions for all runs");
  EXPECT_EQ(h.w().CurrentTab(), 4);
  EXPECT_EQ(h.w().grdM()->Row(), 1);
  EXPECT_EQ(h.w().grdM()->TextMatrix(1, 1), "");
  EXPECT_TRUE(h.platform.processes.empty());
}

// A job saved whole, then an emission factor emptied: F5 names the empty
// cell, and the file and the caption's star are as they were.
TEST_F(UntouchedCells, F5OnAnIncompleteJobLeavesItsFileAlone) {
  const QString path = h.OpenJob(SampleJob(), "junction.dat");
  const QByteArray saved = ReadBytes(path);
  h.ClickTab(3);
  GridControl* a = h.w().grdA();
  a->setFocus(Qt::MouseFocusReason);
  a->SetRowCol(1, activity::Col(1, activity::kTraffic + 1));
  QTest::keyClick(a, Qt::Key_Delete);
  ASSERT_EQ(a->TextMatrix(1, activity::Col(1, activity::kTraffic + 1)), "");
  ASSERT_TRUE(h.w().windowTitle().contains("*"));
  a->SetRowCol(1, activity::Col(1, activity::kTraffic));  // the cursor moved on, to a filled cell
  h.platform.boxes.clear();
  QTest::keyClick(a, Qt::Key_F5);
  ASSERT_TRUE(h.WaitForRun());
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{"Please complete Link Activity for all links"});
  EXPECT_EQ(a->Row(), 1);  // back on the empty cell
  EXPECT_EQ(a->Col(), activity::Col(1, activity::kTraffic + 1));
  EXPECT_EQ(ReadBytes(path), saved);
  EXPECT_TRUE(h.job.unsavedChanges);
  EXPECT_EQ(h.w().windowTitle(), "junction.dat * - ZPH - Version 1.30");
  EXPECT_TRUE(h.platform.processes.empty());
}

}  // namespace
}  // namespace zph::testing
