// Large jobs in the window: a job past the classic counts opens with grids of
// the model's large-job size, its runs a page of 24 at a time, edits reach
// the runs of any page, an entry left empty on a page out of view still
// stops the run, and Run starts the real model in its large-job mode.
#include <gtest/gtest.h>

#include <QLabel>
#include <QToolButton>

#include "bench/deck_generator.h"
#include "e2e_harness.h"
#include "editor/tables/activity_fields.h"
#include "editor/grid/table_handlers.h"
#include "editor/job/job_history.h"
#include "editor/jobfile/typed_numbers.h"
#include "editor/app/file_commands.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

struct User {
  ZphHarness& h;

  static void TypeCell(GridControl* grid, int row, int col, const QString& text) {
    ZphHarness::TypeCell(grid, row, col, text);
  }
  void EmptyCell(GridControl* grid, int row, int col) {
    grid->setFocus(Qt::MouseFocusReason);
    grid->SetRowCol(row, col);
    QTest::keyClick(grid, Qt::Key_Delete);
  }
};

QString Shown(float v) { return QString::fromStdString(DisplayText(v)); }

TEST(EndToEnd, LargeJobPagesThroughItsRunsAndRunsInTheLargeMode) {
  ZphHarness h;
  User user{h};
  ASSERT_TRUE(h.InstallRealModel());
  const QString deck = h.InFolder("corridor.dat");
  ASSERT_TRUE(WriteBytes(deck, QByteArray::fromStdString(kestrel::bench::CorridorDeck({30, 25, 30, 1, 19}))));
  h.commands->files().OpenPath(deck);
  ASSERT_EQ(h.BoxTexts(), std::vector<QString>{});

  MainWindow& w = h.w();
  EXPECT_TRUE(h.job.Large());
  EXPECT_TRUE(w.chkLargeJob()->isChecked());
  EXPECT_EQ(w.grdR()->Rows(), 10001);
  EXPECT_EQ(w.grdL()->Rows(), 2001);
  EXPECT_EQ(w.grdA()->Rows(), 2001);
  EXPECT_EQ(w.lblNumReceptors()->text(), "Number of Receptors = 30");
  EXPECT_EQ(w.lblNumLinks()->text(), "Number of Links = 25");
  EXPECT_EQ(w.grdR()->CellBackColor(30, 0), kCompleteRowColor);

  h.ClickTab(3);
  GridControl* a = w.grdA();
  ASSERT_TRUE(w.lblRunPage(0)->isVisible());
  EXPECT_EQ(w.lblRunPage(0)->text(), "Runs 1-24 of 30");
  EXPECT_FALSE(w.cmdRunsBack(0)->isEnabled());
  QTest::mouseClick(w.cmdRunsOn(0), Qt::LeftButton);
  EXPECT_EQ(w.lblRunPage(0)->text(), "Runs 25-30 of 30");
  EXPECT_EQ(w.lblRunPage(1)->text(), "Runs 25-30 of 30");
  EXPECT_FALSE(w.cmdRunsOn(0)->isEnabled());
  EXPECT_EQ(a->TextMatrix(0, activity::Col(1, activity::kTraffic)), "Traffic Volume (vph) Hour 25");
  EXPECT_EQ(w.grdM()->TextMatrix(0, 6), "Hour 30");
  EXPECT_EQ(a->TextMatrix(25, activity::Col(1, activity::kTraffic)), Shown(h.job.RunSlot(25).VPHL[24]));
  EXPECT_EQ(w.grdM()->TextMatrix(2, 6), Shown(h.job.RunSlot(30).BRG));
  EXPECT_GT(a->ColWidth(activity::Col(6, activity::kTraffic)), 0);
  EXPECT_EQ(a->ColWidth(activity::Col(7, activity::kTraffic)), 0);  // no run 31
  h.Shoot("large-job-activity-page-2.png");

  // An edit on the second page is run 30's, and undoes as one step.
  const float before = h.job.RunSlot(30).VPHL[24], sixth = h.job.RunSlot(6).VPHL[24];
  user.TypeCell(a, 25, activity::Col(6, activity::kTraffic), "1234");
  EXPECT_EQ(h.job.RunSlot(30).VPHL[24], 1234.0f);
  EXPECT_EQ(h.job.RunSlot(6).VPHL[24], sixth);
  w.mnuEUndo()->trigger();
  EXPECT_EQ(h.job.RunSlot(30).VPHL[24], before);
  EXPECT_EQ(a->TextMatrix(25, activity::Col(6, activity::kTraffic)), Shown(before));
  EXPECT_EQ(w.lblRunPage(0)->text(), "Runs 25-30 of 30");

  // A traffic cell of run 26 left empty stays empty out of view: the link's
  // row is incomplete on every page and Run names what is missing.
  user.EmptyCell(a, 3, activity::Col(2, activity::kTraffic));
  EXPECT_NE(a->CellBackColor(3, 0), kCompleteRowColor);
  QTest::mouseClick(w.cmdRunsBack(0), Qt::LeftButton);
  EXPECT_EQ(w.lblRunPage(0)->text(), "Runs 1-24 of 30");
  EXPECT_EQ(a->TextMatrix(0, activity::Col(2, activity::kTraffic)), "Traffic Volume (vph) Hour 2");
  EXPECT_NE(a->CellBackColor(3, 0), kCompleteRowColor);
  EXPECT_EQ(a->CellBackColor(4, 0), kCompleteRowColor);
  EXPECT_EQ(w.ActivityCellText(3, activity::Col(26, activity::kTraffic)), "");
  h.ClickTab(1);
  h.platform.boxes.clear();
  h.RunToEnd();
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{"Please complete Link Activity for all links"});
  EXPECT_TRUE(h.platform.viewedFiles.empty());
  // The page with the empty cell comes into view.
  EXPECT_EQ(w.CurrentTab(), 3);
  EXPECT_EQ(w.lblRunPage(0)->text(), "Runs 25-30 of 30");
  EXPECT_EQ(a->TextMatrix(3, activity::Col(2, activity::kTraffic)), "");
  user.TypeCell(a, 3, activity::Col(2, activity::kTraffic), "777");
  EXPECT_EQ(h.job.RunSlot(26).VPHL[2], 777.0f);
  EXPECT_EQ(a->CellBackColor(3, 0), kCompleteRowColor);
  h.ClickTab(4);
  h.Shoot("large-job-conditions-page-2.png");
  h.ClickTab(5);
  h.Shoot("large-job-receptors-and-map.png");

  // Saved and run: the model reads 30 receptors only in its large-job mode,
  // and the window shows that report.
  h.ClickTab(1);
  h.platform.boxes.clear();
  w.mnuFSave()->trigger();
  h.RunToEnd();
  ASSERT_EQ(h.BoxTexts(), std::vector<QString>{});
  ASSERT_EQ(h.platform.viewedFiles.size(), 1u);
  const KestrelRun large = RunKestrel(deck, {QStringLiteral("--large")});
  EXPECT_EQ(large.exitCode, 0);
  EXPECT_EQ(ReadBytes(h.platform.viewedFiles[0]), large.report);
  EXPECT_FALSE(large.report.contains("Stop - Program terminated."));
  EXPECT_NE(RunKestrel(deck).report, large.report);  // the classic limits refuse it

  // A group left open in run 30: the check names it at its code, on its page.
  h.job.RunSlot(30).RTYP = 2;
  w.ShowRunPage(0);
  h.platform.boxes.clear();
  h.RunToEnd();
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{"Runs 30 to 30 form a group that no run coded 9 closes: "
                                               "the model would report nothing for them"});
  EXPECT_EQ(w.CurrentTab(), 4);
  EXPECT_EQ(w.lblRunPage(1)->text(), "Runs 25-30 of 30");
  EXPECT_EQ(w.grdM()->Row(), 12);
  EXPECT_EQ(w.grdM()->Col(), 6);
  h.job.RunSlot(30).RTYP = 1;
  h.ClickTab(1);

  // One standard run, chosen while the second page is in view: the first
  // page comes back, with no pager.
  ZphHarness::Choose(w.optMultiRun());
  EXPECT_EQ(h.job.NRUNS, 30);
  EXPECT_EQ(h.job.RunSlot(30).RTYP, 9);
  ZphHarness::Choose(w.optStandard());
  EXPECT_EQ(h.job.NRUNS, 1);
  h.ClickTab(3);
  EXPECT_FALSE(w.lblRunPage(0)->isVisible());
  EXPECT_EQ(a->TextMatrix(0, activity::Col(1, activity::kTraffic)), "Traffic Volume (vph) Hour 1");
  EXPECT_GT(a->ColWidth(activity::Col(1, activity::kTraffic)), 0);
  EXPECT_EQ(a->ColWidth(activity::Col(2, activity::kTraffic)), 0);
  EXPECT_EQ(a->TextMatrix(25, activity::Col(1, activity::kTraffic)), Shown(h.job.RunSlot(1).VPHL[24]));
}

// The Large job box on a new job: grids of the large-job size, a receptor
// past the 20th, and no way back to the classic slots while it is there.
TEST(EndToEnd, LargeJobBoxGrowsTheGridsAndKeepsWhatTheyHold) {
  ZphHarness h;
  User user{h};
  MainWindow& w = h.w();
  EXPECT_FALSE(w.chkLargeJob()->isChecked());
  EXPECT_EQ(w.grdR()->Rows(), 21);
  h.ClickTab(5);
  user.TypeCell(w.grdR(), 2, 2, "15");
  h.ClickTab(1);
  QTest::mouseClick(w.chkLargeJob(), Qt::LeftButton);
  EXPECT_TRUE(h.job.Large());
  EXPECT_EQ(w.grdR()->Rows(), 10001);
  EXPECT_EQ(w.grdR()->TextMatrix(2, 2), "15");  // an entry not yet a receptor survives
  EXPECT_EQ(w.grdR()->TextMatrix(250, 1), "R250");
  EXPECT_EQ(h.w().history().UndoText(), "Large Job");
  w.mnuEUndo()->trigger();
  EXPECT_FALSE(h.job.Large());
  EXPECT_FALSE(w.chkLargeJob()->isChecked());
  EXPECT_EQ(w.grdR()->Rows(), 21);
  EXPECT_EQ(w.grdR()->TextMatrix(2, 2), "15");
  w.mnuERedo()->trigger();
  EXPECT_TRUE(w.chkLargeJob()->isChecked());
  EXPECT_EQ(w.grdR()->Rows(), 10001);

  h.ClickTab(5);
  user.TypeCell(w.grdR(), 250, 2, "40");
  user.TypeCell(w.grdR(), 250, 3, "-5");
  EXPECT_TRUE(h.job.Receptor(250).InUse);
  EXPECT_EQ(h.job.NRECP, 1);
  h.ClickTab(1);
  h.platform.boxes.clear();
  QTest::mouseClick(w.chkLargeJob(), Qt::LeftButton);
  h.Shoot("large-job-box.png");
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{"This job has receptors, links or runs beyond the 20 receptors, "
                                               "20 links and 24 runs a classic job holds. It stays a large job."});
  EXPECT_TRUE(w.chkLargeJob()->isChecked());
  EXPECT_TRUE(h.job.Large());
  EXPECT_EQ(w.grdR()->TextMatrix(250, 2), "40");
}

// Add Run past the 24th: a classic job says where more runs are held; a
// large job takes the run and shows its page, the cursor on it.
TEST(EndToEnd, TheTwentyFifthRunNeedsALargeJob) {
  ZphHarness h;
  MainWindow& w = h.w();
  h.job.NRUNS = 24;
  w.ShowRuns();
  h.ClickTab(4);
  w.grdM()->SetRowCol(1, 24);
  QTest::mouseClick(w.cmdAddRun(), Qt::LeftButton);
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{"A job holds at most 24 runs; a large job (Job Parameters) holds up to 8784"});
  EXPECT_EQ(h.job.NRUNS, 24);

  h.platform.boxes.clear();
  h.ClickTab(1);
  QTest::mouseClick(w.chkLargeJob(), Qt::LeftButton);
  h.ClickTab(4);
  w.grdM()->SetRowCol(1, 24);
  QTest::mouseClick(w.cmdAddRun(), Qt::LeftButton);
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{});
  EXPECT_EQ(h.job.NRUNS, 25);
  EXPECT_EQ(w.lblRunPage(1)->text(), "Runs 25-25 of 25");
  EXPECT_EQ(w.grdM()->TextMatrix(0, 1), "Hour 25");
  EXPECT_EQ(w.grdM()->Col(), 1);
  EXPECT_GT(w.grdM()->ColWidth(1), 0);
  EXPECT_EQ(w.grdM()->ColWidth(2), 0);
}

}  // namespace
}  // namespace zph::testing
