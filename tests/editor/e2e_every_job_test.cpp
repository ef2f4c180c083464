// A new user's job of the kinds the first editor could not hold: a signalised
// intersection approach beside a street canyon, two runs averaged as a group,
// first as a nitrogen dioxide job (the model takes intersections with carbon
// monoxide only, so the checks stop it), then as carbon monoxide. Every value
// is typed into the grids; the job is saved, run with the real model and its
// report read in the report window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextEdit>

#include "e2e_harness.h"
#include "editor/jobfile/job_file_reader.h"
#include "editor/jobfile/job_file_writer.h"
#include "editor/dialogs/report_window.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

struct User {
  ZphHarness& h;

  // A picture of the window for people to look at, when ZPH_SCREENS names a
  // folder (run under a real display for true fonts).
  void Shoot(const char* name) { h.Shoot(name); }

  void ClickTab(int tab) {
    QTabBar* bar = h.w().tabMain();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
    ASSERT_EQ(h.w().CurrentTab(), tab);
  }
  static void Click(GridControl* grid, int row, int col) { ZphHarness::ClickCell(grid, row, col); }
  static void TypeCell(GridControl* grid, int row, int col, const QString& text) {
    ZphHarness::TypeCell(grid, row, col, text);
  }
  void TypeRow(GridControl* grid, int row, int firstCol, const QStringList& texts) {
    for (int i = 0; i < texts.size(); ++i) TypeCell(grid, row, firstCol + i, texts[i]);
  }
  void TypeColumn(GridControl* grid, int firstRow, int col, const QStringList& texts) {
    for (int i = 0; i < texts.size(); ++i) TypeCell(grid, firstRow + i, col, texts[i]);
  }
  // The link type from the list over the type cell, moved with the keyboard.
  void ChooseLinkType(int row, const QString& type) {
    Click(h.w().grdL(), row, 2);
    QComboBox* list = h.w().cboEditL();
    ASSERT_TRUE(list->isVisible());
    list->setFocus();
    QTest::keyClicks(list, type.left(1));  // the list finds the type by its first letter
    ASSERT_EQ(list->currentText(), type);
    Click(h.w().grdL(), row, 1);  // leaving the cell commits the choice
  }
};

TEST(EndToEnd, IntersectionCanyonAndAGroupOfTwoRuns) {
  ZphHarness h;
  User user{h};
  ASSERT_TRUE(h.InstallRealModel());

  h.TypeInto(h.w().txtJobTitle(), "Junction by the canyon", h.w().txtAltitude());
  ZphHarness::Choose(h.w().optNO2());
  EXPECT_EQ(h.job.PTYP, 2);

  // Two runs, the first opening a multi-run group that the second closes.
  user.ClickTab(4);
  QTest::mouseClick(h.w().cmdAddRun(), Qt::LeftButton);
  ASSERT_EQ(h.job.NRUNS, 2);
  GridControl* m = h.w().grdM();
  user.TypeRow(m, 12, 1, {"2", "9"});
  user.TypeRow(m, 13, 1, {"Morning", "Evening"});
  EXPECT_EQ(m->TextMatrix(14, 1), "Group 1");
  EXPECT_EQ(m->TextMatrix(14, 2), "Group 1");
  // Wind speed, bearing, sigma, class, mixing height, temperature; then the
  // chemistry in place of the ambient row.
  // The wind blows along the canyon street, as the model requires for its
  // receptors between the walls.
  user.TypeColumn(m, 1, 1, {"1", "180", "10", "6", "1000", "10"});
  user.TypeColumn(m, 1, 2, {"2", "0", "15", "5", "800", "15"});
  user.TypeColumn(m, 8, 1, {"0.05", "0.02", "0.03", "0.008"});
  user.TypeColumn(m, 8, 2, {"0.04", "0.01", "0.02", "0.004"});
  EXPECT_EQ(h.job.RunSlot(2).O3, 0.04f);
  EXPECT_EQ(h.job.RunSlot(1).KR, 0.008f);
  EXPECT_EQ(h.job.RunSlot(2).RUNNAME.str(), "Evening     ");
  user.Shoot("no2-runs-and-group.png");

  // An intersection approach with its stop line, and a canyon street.
  user.ClickTab(2);
  GridControl* l = h.w().grdL();
  user.TypeCell(l, 1, 1, "Approach");
  user.ChooseLinkType(1, "Intersection");
  EXPECT_EQ(h.job.Link(1).TYPE, 6);
  user.TypeRow(l, 1, 3, {"4", "-400", "4", "100", "0", "10", "0", "0", "390", "8", "10", "30"});
  EXPECT_EQ(h.job.NLINK, 1);
  user.TypeCell(l, 2, 1, "High Street");
  user.TypeRow(l, 2, 3, {"-100", "-200", "-100", "200", "0", "14", "12", "12"});
  EXPECT_EQ(h.job.NLINK, 2);
  EXPECT_EQ(h.job.Link(1).STPL, 390.0f);
  EXPECT_EQ(h.job.Link(2).MIXWB, 12.0f);
  user.Shoot("intersection-and-canyon-links.png");

  // Traffic, emissions, and the approach's signal and queue values beside
  // each run's traffic: vehicles per cycle, queued, past the stop line, idle
  // emission, idle times.
  user.ClickTab(3);
  GridControl* a = h.w().grdA();
  EXPECT_GT(a->ColWidth(4), 0);  // shown now that the job has an intersection
  user.TypeRow(a, 1, 2, {"1200", "15", "40", "10", "1100", "0.8", "35", "5"});
  user.TypeRow(a, 1, 10, {"1500", "15", "30", "20", "1000", "0.8", "30", "5"});
  user.TypeRow(a, 2, 2, {"1800", "14"});
  user.TypeRow(a, 2, 10, {"900", "12"});
  EXPECT_EQ(h.job.RunSlot(2).INT[0].NDLA, 20);
  EXPECT_EQ(h.job.RunSlot(1).INT[0].EFI, 0.8f);
  user.Shoot("intersection-signal-values.png");

  user.ClickTab(5);
  GridControl* r = h.w().grdR();
  user.TypeRow(r, 1, 2, {"15", "15"});
  user.TypeRow(r, 2, 2, {"-110", "0"});
  EXPECT_EQ(h.job.NRECP, 2);
  user.Shoot("map-walls-and-queue.png");

  user.ClickTab(1);
  const QString jobFile = h.InFolder("junction.dat");
  h.platform.AnswerDialog(jobFile);
  h.w().mnuFSaveAs()->trigger();
  ASSERT_TRUE(QFile::exists(jobFile));

  // The model takes intersection approaches with carbon monoxide only.
  h.RunToEnd();
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{"Intersection links can be modeled for carbon monoxide only"});
  EXPECT_TRUE(h.platform.viewedFiles.empty());

  // As carbon monoxide the ambient row comes back, to be filled in.
  h.platform.boxes.clear();
  user.ClickTab(1);
  ZphHarness::Choose(h.w().optCO());
  user.ClickTab(4);
  EXPECT_GT(m->RowHeight(7), 0);
  user.TypeRow(m, 7, 1, {"1", "1.5"});
  user.Shoot("carbon-monoxide-group.png");
  user.ClickTab(1);
  h.w().mnuFSave()->trigger();

  // The saved file reads back whole (the chemistry typed for nitrogen
  // dioxide stays in the window only) and is written again byte for byte.
  JobModel saved;
  ASSERT_EQ(ReadFile(jobFile, saved, h.platform), ReadOutcome::Completed);
  EXPECT_EQ(saved.PTYP, 1);
  EXPECT_EQ(saved.Link(1).TYPE, 6);
  EXPECT_EQ(saved.Link(1).SPD, 30.0f);
  EXPECT_EQ(saved.RunSlot(2).INT[0].NCYC, 30);
  EXPECT_EQ(saved.RunSlot(1).RTYP, 2);
  EXPECT_EQ(saved.RunSlot(2).RTYP, 9);
  EXPECT_EQ(saved.RunSlot(2).AMB, 1.5f);
  EXPECT_EQ(saved.RunSlot(1).RUNNAME.str(), "Morning     ");
  const QByteArray bytes = ReadBytes(jobFile);
  EXPECT_EQ(JobFileBytes(saved), bytes);

  h.RunToEnd();
  ASSERT_EQ(h.BoxTexts(), std::vector<QString>{});
  ASSERT_EQ(h.platform.viewedFiles.size(), 1u);
  ReportWindow* report = h.commands->viewer().Open(h.platform.viewedFiles[0]);
  ASSERT_NE(report, nullptr);
  const QString text = report->txtReport()->toPlainText();
  // The approach in the link table as an intersection, with its signal
  // values; the canyon street; and the group's average of its two runs.
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("A\\. Approach +\\*.*\\* +IN "))))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("B\\. High Street +\\*.*\\* +AG "))));
  EXPECT_TRUE(text.contains("MULTI-RUN AVERAGE CONCENTRATIONS")) << text.toStdString();
  EXPECT_TRUE(text.contains("Morning"));
  EXPECT_TRUE(text.contains("Evening"));
  EXPECT_FALSE(text.contains("Stop - Program terminated."));
  report->close();
}

}  // namespace
}  // namespace zph::testing
