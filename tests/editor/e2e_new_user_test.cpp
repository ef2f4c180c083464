// A new user's first job, end to end: one link, one receptor, the traffic
// and the weather typed into the grids, saved under a new name, run with the
// real model, and the report read in the report window.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QTextEdit>

#include "e2e_harness.h"
#include "editor/launch/model_run.h"
#include "editor/dialogs/report_window.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

struct NewUser {
  ZphHarness& h;

  void ClickTab(int tab) {
    QTabBar* bar = h.w().tabMain();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
    ASSERT_EQ(h.w().CurrentTab(), tab);
  }
  static void TypeCell(GridControl* grid, int row, int col, const QString& text) {
    ZphHarness::TypeCell(grid, row, col, text);
  }
};

// The concentration at the end of the receptor's result line: the last of
// its "*"-separated fields.
std::optional<double> ReceptorConcentration(const QString& report, const QString& receptor) {
  for (const QString& line : report.split('\n')) {
    if (!line.contains(receptor) || line.count('*') < 2) continue;
    bool ok = false;
    const double value = line.section('*', -1).trimmed().toDouble(&ok);
    if (ok) return value;
  }
  return std::nullopt;
}

TEST(EndToEnd, NewUserTypesAJobSavesItAndRunsTheModel) {
  ZphHarness h;
  NewUser user{h};
  ASSERT_TRUE(h.InstallRealModel());

  h.TypeInto(h.w().txtJobTitle(), "First job", h.w().txtAltitude());

  user.ClickTab(2);  // a link from (0, -50) to (0, 50), at grade, 10 m wide
  const char* link[] = {"0", "-50", "0", "50", "0", "10"};
  for (int c = 3; c <= 8; ++c) user.TypeCell(h.w().grdL(), 1, c, link[c - 3]);
  EXPECT_EQ(h.job.NLINK, 1);

  user.ClickTab(3);  // 1000 vehicles an hour at 10 g/mi
  user.TypeCell(h.w().grdA(), 1, 2, "1000");
  user.TypeCell(h.w().grdA(), 1, 3, "10");

  user.ClickTab(4);  // wind from the west across the road, ambient 0.5 ppm
  user.TypeCell(h.w().grdM(), 2, 1, "270");
  user.TypeCell(h.w().grdM(), 3, 1, "5");
  user.TypeCell(h.w().grdM(), 6, 1, "10");
  user.TypeCell(h.w().grdM(), 7, 1, "0.5");

  user.ClickTab(5);  // a receptor 30 m downwind, at the default height
  user.TypeCell(h.w().grdR(), 1, 2, "30");
  user.TypeCell(h.w().grdR(), 1, 3, "0");
  EXPECT_EQ(h.job.NRECP, 1);

  user.ClickTab(1);
  const QString jobFile = h.InFolder("first job.dat");
  h.platform.AnswerDialog(jobFile);
  h.w().mnuFSaveAs()->trigger();
  ASSERT_TRUE(QFile::exists(jobFile));
  EXPECT_FALSE(h.job.unsavedChanges);

  // The wind speed, class and mixing height were left at the defaults shown
  // in grey: Run asks, and OK takes them (and saves the job with them).
  h.RunToEnd();
  ASSERT_EQ(h.BoxTexts(), std::vector<QString>{
                              "These Run Conditions still show their defaults, in grey; nobody has typed them:\r\n\r\n"
                              "  Wind Speed (m/s): 1, in 1 run\r\n"
                              "  Atmospheric Stability Class (1-7): 7, in 1 run\r\n"
                              "  Mixing Height (m): 1000, in 1 run\r\n\r\nUse these defaults?"})
      << "the run stopped; until the model computes and reports, this test fails here";
  EXPECT_FALSE(h.job.unsavedChanges);
  EXPECT_TRUE(ReadBytes(jobFile).contains("270.0 1.0 7 1000.0 5.0 0.5 10.0"));
  ASSERT_EQ(h.platform.viewedFiles.size(), 1u);
  const QString reportPath = h.InFolder("first job.out");
  EXPECT_EQ(h.platform.viewedFiles[0], reportPath);
  EXPECT_TRUE(QFile::exists(reportPath));
  EXPECT_FALSE(QFile::exists(h.InFolder(kJobScratchFile)));
  EXPECT_FALSE(QFile::exists(h.InFolder(h.platform.Names().runScript)));

  ReportWindow* report = h.commands->viewer().Open(reportPath);
  ASSERT_NE(report, nullptr);
  const QString text = report->txtReport()->toPlainText();
  const std::optional<double> concentration = ReceptorConcentration(text, "Recpt 1");
  ASSERT_TRUE(concentration.has_value()) << "no result line for Recpt 1 in:\n" << text.toStdString();
  EXPECT_GT(*concentration, 0.5) << "the road must add to the ambient 0.5 ppm";
  report->close();
}

}  // namespace
}  // namespace zph::testing
