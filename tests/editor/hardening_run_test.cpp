// Runs that cannot give a report, beyond a model that is missing, may not be
// run or dies: a model that leaves no report, and a folder where the model
// should be (a missing model). Each ends with one message and no viewer, and
// the window is usable again. A folder where the report is to be kept sends
// the report to the user's data folder instead.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "e2e_harness.h"
#include "editor/jobfile/job_file_writer.h"
#include "editor/launch/model_run.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

struct RunWithoutReport : ::testing::Test {
  ZphHarness h;

  void SetUp() override {
    JobModel sample = SampleJob();
    const QString jobPath = h.InFolder("sample.dat");
    ASSERT_TRUE(WriteBytes(jobPath, JobFileBytes(sample)));
    h.platform.AnswerDialog(jobPath);
    QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);
    ASSERT_FALSE(h.job.unsavedChanges);
    h.platform.boxes.clear();
  }
  void PressRun() { h.RunToEnd(); }
  QString Report() { return h.InFolder("sample.out"); }
  void ExpectNothingShownAndWindowBack() {
    EXPECT_TRUE(h.platform.viewedFiles.empty());
    EXPECT_EQ(h.platform.beeps, 0);
    EXPECT_FALSE(h.platform.busy);
    EXPECT_EQ(h.w().cmdRun()->text(), "Run");
    EXPECT_TRUE(h.w().cmdRun()->isEnabled());
    EXPECT_FALSE(QFile::exists(h.InFolder(kJobScratchFile)));
    EXPECT_FALSE(QFile::exists(h.InFolder(h.platform.Names().runScript)));
  }
};

// A folder in the place of the report beside the job: the report cannot be
// kept there and goes to the user's data folder; the folder is untouched.
TEST_F(RunWithoutReport, FolderInThePlaceOfTheReport) {
  ASSERT_TRUE(QDir(h.Folder()).mkpath("sample.out/inside"));
  h.InstallModel("#!/bin/sh\necho report\n");
  PressRun();
  EXPECT_TRUE(h.platform.boxes.empty());
  ASSERT_EQ(h.platform.viewedFiles.size(), 1u);
  EXPECT_EQ(h.platform.viewedFiles[0], QDir(h.platform.UserDataFolder()).filePath("sample.out"));
  EXPECT_EQ(ReadBytes(h.platform.viewedFiles[0]), "report\n");
  EXPECT_TRUE(QFileInfo(h.InFolder("sample.out/inside")).isDir());
}

TEST_F(RunWithoutReport, ModelEndingWithoutAReport) {
  h.InstallModel("#!/bin/sh\nrm -f 'KS$.OUT'\nexit 0\n");
  ASSERT_TRUE(WriteBytes(Report(), "report of an earlier run"));
  PressRun();
  EXPECT_EQ(h.platform.processes.size(), 1u);
  ASSERT_EQ(h.platform.boxes.size(), 1u);  // its wording is the launcher's own
  EXPECT_EQ(h.platform.boxes[0].title, "ZPH - Version 1.30");
  EXPECT_EQ(h.platform.boxes[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(ReadBytes(Report()), "report of an earlier run");  // only a report replaces it
  ExpectNothingShownAndWindowBack();
}

TEST_F(RunWithoutReport, FolderInThePlaceOfTheModel) {
  const QString model = h.InFolder(h.platform.Names().modelProgram);
  ASSERT_TRUE(QFile::remove(model));
  ASSERT_TRUE(QDir().mkpath(model));
  PressRun();
  ASSERT_EQ(h.platform.boxes.size(), 1u);
  EXPECT_TRUE(h.platform.boxes[0].text.contains(h.platform.Names().modelProgram));
  EXPECT_TRUE(h.platform.processes.empty());
  ExpectNothingShownAndWindowBack();
}

}  // namespace
}  // namespace zph::testing
