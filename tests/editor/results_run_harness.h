// Runs of the real model in the window with every command attached: the
// jobs the results tests run (a row of receptors beside a road, a grid of
// them between two roads) and the fixture that opens, runs and looks at them.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QProcess>
#include <QStatusBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

#include "e2e_harness.h"
#include "editor/job/job_history.h"
#include "editor/jobfile/job_file_writer.h"
#include "editor/map/map_overlay.h"
#include "editor/map/map_picture.h"
#include "editor/platform/file_ops.h"
#include "editor/app/results_controller.h"
#include "editor/map/results_panel.h"
#include "job_test_support.h"

namespace zph::testing {

// One 1 km road along the Y axis, wind across it from the west, receptors
// east of it at growing distances: the nearer, the higher.
inline JobModel RowJob(std::int16_t rtyp = 1) {
  JobModel job = SampleJob();
  job.JOB.Set("Receptors in a row");
  job.Link(1).YL1 = -500;
  job.Link(1).YL2 = 500;
  const float xs[] = {10, 30, 60, 120, 250};
  job.NRECP = 5;
  for (int i = 1; i <= 5; ++i) {
    ReceptorRecord& r = job.Receptor(i);
    r.XR = xs[i - 1];
    r.YR = 100.0f * (i - 3);
    r.ZR = 1.8f;
    r.InUse = true;
  }
  for (int h = 1; h <= job.RunSlots(); ++h) job.RunSlot(h).RTYP = rtyp;
  job.RunSlot(1).AMB = 0.5f;
  return job;
}

// A 5 x 4 grid of receptors (the editor's twenty) between a 600 m road
// and a busier cross street south of them, the wind at a slant.
inline JobModel GridJob() {
  JobModel job = RowJob();
  job.JOB.Set("Receptor grid");
  job.RunSlot(1).BRG = 235;
  job.Link(1).YL1 = -300;
  job.Link(1).YL2 = 300;
  job.NLINK = 2;
  LinkRecord& cross = job.Link(2);
  cross.LNAME.Set("Cross St");
  cross.XL1 = -50;
  cross.YL1 = -180;
  cross.XL2 = 300;
  cross.YL2 = -180;
  cross.WL = 10;
  cross.InUse = true;
  job.RunSlot(1).VPHL[1] = 3000;
  job.RunSlot(1).EFL[1] = 10;
  job.NRECP = 20;
  int i = 1;
  for (float y : {-120.0f, -40.0f, 40.0f, 120.0f})
    for (float x : {10.0f, 40.0f, 80.0f, 140.0f, 220.0f}) {
      ReceptorRecord& r = job.Receptor(i);
      r.RNAME.Set("G" + std::to_string(i));
      r.XR = x;
      r.YR = y;
      r.ZR = 1.8f;
      r.InUse = true;
      ++i;
    }
  return job;
}


// The concentration column of a CSV without quoted fields, by row.
inline std::vector<double> CsvConcentrations(const QByteArray& csv) {
  std::vector<double> values;
  const QList<QByteArray> lines = csv.split('\n');
  for (qsizetype k = 1; k < lines.size(); ++k) {
    if (lines[k].trimmed().isEmpty()) continue;
    values.push_back(lines[k].split(',')[11].toDouble());
  }
  return values;
}

struct RealRun : ::testing::Test {
  ZphHarness h;
  QTemporaryDir jobs;
  QString jobPath;

  void SetUp() override {
    InstallRealModel(h);
    // The map grows with the window; these tests measure on 400 x 400.
    h.w().picMap()->setFixedSize(400, 400);
  }
  static void InstallRealModel(ZphHarness& harness) {
    const QString model = harness.InFolder(harness.platform.Names().modelProgram);
    QFile::remove(model);
    ASSERT_TRUE(QFile::copy(QStringLiteral(KESTREL_EXE), model));
  }
  ResultsController& results() { return h.commands->results(); }
  void Open(JobModel job, const QString& name) {
    jobPath = QDir(jobs.path()).filePath(name);
    ASSERT_TRUE(WriteBytes(jobPath, JobFileBytes(job)));
    h.platform.AnswerDialog(jobPath);
    QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);
    h.platform.boxes.clear();
  }
  void Run() {
    h.platform.viewedFiles.clear();
    QTest::mouseClick(h.w().cmdRun(), Qt::LeftButton);
    ASSERT_TRUE(h.WaitForRun());
    ASSERT_EQ(h.BoxTexts(), std::vector<QString>{});
    ASSERT_EQ(h.platform.viewedFiles.size(), 1u);
  }
  QColor MapColourAt(double x, double y) {
    const QPointF p = h.w().picMap()->ToPixel({x, y});
    return h.w().picMap()->Image().pixelColor(p.toPoint());
  }
  QString StatusText() { return h.w().statusBar()->currentMessage(); }
};

}  // namespace zph::testing
