// ReadData: a job in memory shown in the window's fields, options and grids.
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "editor/grid/grid_control.h"
#include "editor/grid/table_handlers.h"
#include "job_test_support.h"
#include "window_test_support.h"

namespace zph::testing {
namespace {

// Checks that ReadData copies a job held in memory into the window's text boxes, option buttons,
// captions and the four grids. Each test fills the harness's job, calls ReadData once and compares
// what the controls then show. The first uses an ordinary multi-run job in feet, the second values
// outside the usual choices, where ReadData also writes back to the job.
QString Text(GridControl* g, int r, int c) { return g->TextMatrix(r, c); }

// The sample job in feet, rural, multi-run, with a second (fill) link and a
// second named receptor.
JobModel FeetMultiRunJob() {
  JobModel job = SampleJob();
  job.SCALE = 0.3048f;
  job.ALT = 30;
  job.Z0 = 10;
  job.NRUNS = 8;
  // Seven runs coded 2 closed by one coded 9 form a single eight-run group, the same codes that
  // choosing multi-run on the page produces.
  for (int h = 1; h <= 7; ++h) job.RunSlot(h).RTYP = 2;
  job.RunSlot(8).RTYP = 9;
  job.RunSlot(8).VPHL[0] = 250.5f;
  job.NRECP = 2;
  job.Receptor(2).RNAME.Set("Corner");
  job.Receptor(2).XR = -12.25f;
  job.Receptor(2).InUse = true;
  job.NLINK = 2;
  LinkRecord& fill = job.Link(2);
  fill.TYPE = 3;
  fill.XL2 = 0.3048f;
  fill.WL = 12;
  fill.MIXWA = 3;
  fill.InUse = true;
  return job;
}

TEST(WindowReadDataTest, FillsFieldsOptionsAndGrids) {
  MainWindowHarness h;
  MainWindow& w = h.w();
  h.job = FeetMultiRunJob();
  w.ReadData();
  EXPECT_TRUE(h.platform.boxes.empty());

  // The title keeps its fixed 40 characters: 10 of text and 30 trailing blanks.
  EXPECT_EQ(w.txtJobTitle()->text(), QStringLiteral("Sample job") + QString(30, ' '));
  EXPECT_TRUE(w.optMultiRun()->isChecked());
  EXPECT_EQ(h.job.NRUNS, 8);
  // Run r starts at column 2 + 8 * (r - 1), so run 8 starts at 58; a nonzero width means it is not
  // hidden.
  EXPECT_EQ(w.grdA()->ColWidth(58), 1148);  // hour 8: eight columns a run
  EXPECT_EQ(w.lblNumRuns()->text(), "Averaging Interval = 8 hours");
  EXPECT_TRUE(w.optRural()->isChecked());
  EXPECT_EQ(w.txtRoughness()->text(), "10.0");
  EXPECT_FALSE(w.txtRoughness()->isEnabled());
  EXPECT_TRUE(w.optFeet()->isChecked());
  EXPECT_FALSE(w.optCancel()->isChecked());
  EXPECT_EQ(w.lblAltitude()->text(), "Altitude Above Sea Level (ft):");
  EXPECT_EQ(w.txtUnitsL()->text(), "Units:  Feet");
  EXPECT_EQ(w.txtUnitsR()->text(), "Units:  Feet");
  EXPECT_EQ(w.txtScaleFactor()->text(), "0.3048");
  EXPECT_EQ(w.txtAltitude()->text(), "30");
  EXPECT_EQ(w.lblNumLinks()->text(), "Number of Links = 2");
  EXPECT_EQ(w.lblNumReceptors()->text(), "Number of Receptors = 2");

  GridControl* r = w.grdR();
  // Receptor names keep their padding to 8 characters, link names theirs to 12.
  EXPECT_EQ(Text(r, 1, 1), "Recpt 1 ");
  EXPECT_EQ(Text(r, 2, 1), "Corner  ");
  EXPECT_EQ(Text(r, 1, 2), "30");
  EXPECT_EQ(Text(r, 1, 3), "0");
  EXPECT_EQ(Text(r, 1, 4), "1.8");
  EXPECT_EQ(Text(r, 2, 2), "-12.25");
  EXPECT_EQ(r->CellBackColor(2, 0), kCompleteRowColor);
  // An invalid colour means the row was never marked complete; the job has only two receptors.
  EXPECT_FALSE(r->CellBackColor(3, 0).isValid());

  GridControl* l = w.grdL();
  EXPECT_EQ(Text(l, 1, 1), "Link A      ");
  EXPECT_EQ(Text(l, 1, 2), "At-Grade");
  EXPECT_EQ(Text(l, 2, 2), "Fill");
  EXPECT_EQ(Text(l, 1, 4), "-50");
  EXPECT_EQ(Text(l, 1, 6), "50");
  EXPECT_EQ(Text(l, 1, 8), "10");
  // Coordinates show in the job's own units: 0.3048 is not divided by SCALE to give 1.
  EXPECT_EQ(Text(l, 2, 5), "0.3048");
  EXPECT_EQ(Text(l, 2, 9), "3");
  EXPECT_EQ(Text(l, 2, 10), "0");
  EXPECT_EQ(l->CellBackColor(2, 0), kCompleteRowColor);
  EXPECT_FALSE(l->CellBackColor(3, 0).isValid());

  GridControl* a = w.grdA();
  EXPECT_EQ(Text(a, 1, 1), "Link A      ");
  EXPECT_EQ(Text(a, 1, 2), "1000");
  EXPECT_EQ(Text(a, 1, 3), "10");
  // VPHL[0] of run 8 belongs to link 1, hence row 1 at that run's first column.
  EXPECT_EQ(Text(a, 1, 58), "250.5");
  EXPECT_EQ(Text(a, 2, 59), "0");
  EXPECT_EQ(a->CellBackColor(2, 0), kCompleteRowColor);

  GridControl* m = w.grdM();
  // Here rows are quantities and columns are runs, so run 1 fills column 1 downwards.
  const char* run1[] = {"1", "270", "5", "7", "1000", "10", "0"};
  for (int q = 1; q <= 7; ++q) {
    EXPECT_EQ(Text(m, q, 1), run1[q - 1]) << q;
    EXPECT_EQ(m->CellBackColor(q, 0), kCompleteRowColor) << q;
  }
  EXPECT_EQ(Text(m, 2, 8), "0");  // run 8's bearing, its default shown
}

TEST(WindowReadDataTest, UnusualUnitsRoughnessAndNames) {
  MainWindowHarness h;
  MainWindow& w = h.w();
  h.job = SampleJob();
  h.job.SCALE = 0.5f;
  h.job.ALT = 100;
  // 250 matches none of the fixed classes (10, 100, 400), so the box must open for typing.
  h.job.Z0 = 250;
  h.job.LNAMEF = 0;
  h.job.RNAMEF = 0;
  // Choosing a run type sets 1 or 8 runs, so a surviving 3 shows that ReadData did not reset the
  // count.
  h.job.NRUNS = 3;  // as a file with three standard-run headers leaves it
  h.job.RunSlot(3).U = 2.5f;
  w.ReadData();

  // Other units: no altitude for an unknown unit.
  EXPECT_TRUE(w.optOther()->isChecked());
  // The stored altitude is cleared too, not just its display: the 100 set above is gone from the
  // job.
  EXPECT_EQ(h.job.ALT, 0.0f);
  EXPECT_EQ(w.txtAltitude()->text(), "0");
  EXPECT_EQ(w.lblAltitude()->text(), "Altitude Above Sea Level (?):");
  EXPECT_EQ(w.txtUnitsL()->text(), "Units:  ?");
  EXPECT_EQ(w.txtScaleFactor()->text(), "0.5");
  EXPECT_TRUE(w.optOtherRoughness()->isChecked());
  EXPECT_EQ(w.txtRoughness()->text(), "250");
  EXPECT_TRUE(w.txtRoughness()->isEnabled());

  // Standard was already chosen: the run count read stays.
  EXPECT_TRUE(w.optStandard()->isChecked());
  EXPECT_EQ(h.job.NRUNS, 3);
  EXPECT_EQ(Text(w.grdM(), 1, 3), "2.5");

  // With the name flags at 0 the grids show a short label, a letter for links and a number for
  // receptors, instead of the stored names.
  EXPECT_EQ(Text(w.grdL(), 1, 1), "A");
  EXPECT_EQ(Text(w.grdA(), 1, 1), "A");
  EXPECT_EQ(Text(w.grdR(), 1, 1), "1");
}

}  // namespace
}  // namespace zph::testing
