// Run: the steps before the model, the model's process and what is shown
// after it, for a model that works, one that cannot start and one that dies.
#include <gtest/gtest.h>

#include <QPalette>

#include "e2e_harness.h"
#include "editor/jobfile/job_writer.h"
#include "editor/run/file_commands.h"
#include "editor/run/model_launch.h"
#include "editor/run/run_command.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

struct RunFixture : ::testing::Test {
  ZphHarness h;
  QString jobPath;

  // Opens the sample job (one link, one receptor, one standard run) as a
  // user would, through Select File.
  void OpenSampleJob() {
    JobModel sample = SampleJob();
    jobPath = h.InFolder("sample.dat");
    ASSERT_TRUE(WriteBytes(jobPath, JobFileBytes(sample)));
    h.platform.AnswerDialog(jobPath);
    QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);
    ASSERT_EQ(h.job.NLINK, 1);
    ASSERT_FALSE(h.job.blnDataChanged);
    h.platform.boxes.clear();
    h.platform.dialogs.clear();
  }
  void PressRun() { QTest::mouseClick(h.w().cmdRun(), Qt::LeftButton); }
  QString Scratch(const char* name) { return h.InFolder(QString::fromLatin1(name)); }
  void ExpectRunButtonRestored() {
    EXPECT_EQ(h.w().cmdRun()->text(), "Run");
    EXPECT_TRUE(h.w().cmdRun()->isEnabled());
    EXPECT_EQ(h.w().cmdRun()->palette().color(QPalette::Button), kRunColour);
    EXPECT_FALSE(h.platform.busy);
  }
  void ExpectScratchGone() {
    EXPECT_FALSE(QFile::exists(Scratch(kJobScratchFile)));
    EXPECT_FALSE(QFile::exists(h.InFolder(h.platform.Names().runScript)));
  }
};

// A stand-in model that copies its input to its output and keeps the script
// it was started from.
TEST_F(RunFixture, SuccessfulRunShowsTheReportAndRemovesTheScratchFiles) {
  OpenSampleJob();
  h.InstallModel("#!/bin/sh\ncp RunMe.sh seen-script\ncat\n");
  PressRun();

  EXPECT_TRUE(h.platform.boxes.empty());
  ASSERT_EQ(h.platform.processes.size(), 1u);
  EXPECT_EQ(h.platform.processes[0].program, "/bin/sh");
  EXPECT_EQ(h.platform.processes[0].arguments, QStringList{"RunMe.sh"});
  EXPECT_EQ(QDir(h.platform.processes[0].folder).canonicalPath(), QDir(h.Folder()).canonicalPath());
  EXPECT_EQ(ReadBytes(h.InFolder("seen-script")), QByteArray("./Kestrel <'KS$.IN' >'KS$.OUT'\n"));
  EXPECT_EQ(ReadBytes(Scratch(kReportFile)), ReadBytes(jobPath));
  ExpectScratchGone();
  ASSERT_EQ(h.platform.viewedFiles.size(), 1u);
  EXPECT_EQ(h.platform.viewedFiles[0], Scratch(kReportFile));
  EXPECT_EQ(h.platform.beeps, 2);
  ExpectRunButtonRestored();
}

// While the model runs the button reads "Wait", disabled and yellow, with the
// busy pointer on.
TEST_F(RunFixture, WaitButtonWhileTheModelRuns) {
  OpenSampleJob();
  h.InstallModel("exit 0\n");
  QString caption;
  bool enabled = true;
  QColor colour;
  bool busy = false;
  h.platform.ScriptProcesses([&](const StartedProcess&) {
    caption = h.w().cmdRun()->text();
    enabled = h.w().cmdRun()->isEnabled();
    colour = h.w().cmdRun()->palette().color(QPalette::Disabled, QPalette::Button);
    busy = h.platform.busy;
    WriteBytes(Scratch(kReportFile), "report");
    return ProcessResult{true, 0, false};
  });
  PressRun();
  EXPECT_EQ(caption, "Wait");
  EXPECT_FALSE(enabled);
  EXPECT_EQ(colour, kWaitColour);
  EXPECT_TRUE(busy);
  ExpectRunButtonRestored();
  EXPECT_EQ(h.platform.viewedFiles.size(), 1u);
}

// A model that cannot run, or dies, is reported; the report of an earlier
// run is gone, no viewer opens, and the window is usable again.
TEST_F(RunFixture, FailedModelIsReportedWithoutAReport) {
  struct Case {
    const char* name;
    QByteArray model;
    bool executable;
    QString message;
  };
  const Case cases[] = {
      {"not executable", "exit 0\n", false,
       "The model could not be started.\r\nPlease ensure that Kestrel is in the program folder "
       "and may be run."},
      {"killed", "#!/bin/sh\nkill -SEGV $$\n", true,
       "The model ended abnormally (signal 11).\r\nNo report is shown."},
      {"exit status", "#!/bin/sh\necho partial\nexit 3\n", true,
       "The model ended abnormally (exit status 3).\r\nNo report is shown."},
  };
  OpenSampleJob();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.platform.boxes.clear();
    h.platform.viewedFiles.clear();
    h.InstallModel(c.model);
    if (!c.executable)
      QFile::setPermissions(h.InFolder("Kestrel"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    WriteBytes(Scratch(kReportFile), "stale report of an earlier run");
    PressRun();
    EXPECT_EQ(h.BoxTexts(), std::vector<QString>{c.message});
    EXPECT_TRUE(h.platform.viewedFiles.empty());
    EXPECT_NE(ReadBytes(Scratch(kReportFile)), QByteArray("stale report of an earlier run"));
    ExpectScratchGone();
    ExpectRunButtonRestored();
  }
}

TEST_F(RunFixture, MissingModelStopsBeforeAnythingIsWritten) {
  OpenSampleJob();
  QFile::remove(h.InFolder("Kestrel"));
  PressRun();
  ASSERT_EQ(h.platform.boxes.size(), 1u);
  EXPECT_TRUE(h.platform.boxes[0].text.contains("Kestrel"));
  EXPECT_TRUE(h.platform.processes.empty());
  EXPECT_FALSE(QFile::exists(Scratch(kJobScratchFile)));
}

// File failures are "ERROR" boxes; nothing runs and the button is restored.
TEST_F(RunFixture, CopyAndScriptFailuresAreErrorBoxes) {
  OpenSampleJob();
  h.InstallModel("exit 0\n");
  h.platform.FailNextWrite(FileError{75, "Path/File access error"});
  PressRun();
  ASSERT_EQ(h.platform.boxes.size(), 1u);
  EXPECT_EQ(h.platform.boxes[0].text, "Error 75: Path/File access error");
  EXPECT_EQ(h.platform.boxes[0].title, "ERROR");
  EXPECT_TRUE(h.platform.processes.empty());
  ExpectScratchGone();
  ExpectRunButtonRestored();

  h.platform.boxes.clear();
  QFile::remove(jobPath);  // the job file vanished behind the editor's back
  PressRun();
  ASSERT_EQ(h.platform.boxes.size(), 1u);
  EXPECT_EQ(h.platform.boxes[0].title, "ERROR");
  EXPECT_TRUE(h.platform.boxes[0].text.startsWith("Error "));
  EXPECT_TRUE(h.platform.processes.empty());
  ExpectRunButtonRestored();
}

// A job saved as one of the run's scratch files would be deleted by the run.
TEST_F(RunFixture, JobNamedLikeAScratchFileIsRefused) {
  for (const char* name : {"KS$.IN", "KS$.OUT", "RunMe.sh"}) {
    SCOPED_TRACE(name);
    h.platform.boxes.clear();
    const QString path = h.InFolder(name);
    JobModel sample = SampleJob();
    ASSERT_TRUE(WriteBytes(path, JobFileBytes(sample)));
    h.platform.AnswerDialog(path);
    QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);
    h.platform.boxes.clear();
    PressRun();
    EXPECT_EQ(h.BoxTexts(), std::vector<QString>{QStringLiteral(
                                "The job file may not be named %1: the run uses that file.\r\n"
                                "Please save the job under another name.")
                                                    .arg(name)});
    EXPECT_EQ(ReadBytes(path), JobFileBytes(sample));
    EXPECT_TRUE(h.platform.processes.empty());
    ExpectRunButtonRestored();
  }
}

TEST_F(RunFixture, UnsavedNewJobAsksForANameAndCancelEndsQuietly) {
  h.InstallModel("exit 0\n");
  h.job.blnDataChanged = true;
  PressRun();  // no answer queued: the save dialog is cancelled
  ASSERT_EQ(h.platform.dialogs.size(), 1u);
  EXPECT_TRUE(h.platform.dialogs[0].save);
  EXPECT_EQ(h.platform.dialogs[0].filter, "Dat Files (*.Dat)|*.dat|All Files (*.*)|*.*");
  EXPECT_TRUE(h.platform.boxes.empty());
  EXPECT_TRUE(h.platform.processes.empty());
}

// An unchanged job without a name: the message, then the open dialog; a new
// name receives the job and the run goes on to the checks.
TEST_F(RunFixture, UnnamedUnchangedJobAsksForAFile) {
  h.InstallModel("exit 0\n");
  h.job.blnDataChanged = false;
  h.platform.AnswerDialog(h.InFolder("new.dat"));
  PressRun();
  ASSERT_EQ(h.platform.dialogs.size(), 1u);
  EXPECT_FALSE(h.platform.dialogs[0].save);
  EXPECT_TRUE(QFile::exists(h.InFolder("new.dat")));
  EXPECT_EQ(h.BoxTexts(), (std::vector<QString>{"Please specify a new or existing job file",
                                                 "Please enter one or more links"}));
  EXPECT_EQ(h.w().CurrentTab(), 2);
  EXPECT_EQ(QApplication::focusWidget(), h.w().grdL());
  EXPECT_TRUE(h.platform.processes.empty());
}

// A link shorter than its width: Link Geometry, cursor on its row, column 3.
TEST_F(RunFixture, ShortLinkLeadsToItsRow) {
  JobModel sample = SampleJob();
  sample.Link(1).YL1 = -4.5f;
  sample.Link(1).YL2 = 4.5f;
  jobPath = h.InFolder("short.dat");
  ASSERT_TRUE(WriteBytes(jobPath, JobFileBytes(sample)));
  h.platform.AnswerDialog(jobPath);
  QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);
  h.platform.boxes.clear();
  PressRun();
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{"Link length must be greater than or equal to link width"});
  EXPECT_EQ(h.w().CurrentTab(), 2);
  EXPECT_EQ(h.w().grdL()->Row(), 1);
  EXPECT_EQ(h.w().grdL()->Col(), 3);
  EXPECT_TRUE(h.platform.processes.empty());
}

TEST_F(RunFixture, FileRunFromAnotherPageGoesBackToJobParameters) {
  OpenSampleJob();
  h.InstallModel("cat\n");
  h.w().SelectTab(4);
  h.w().mnuFRun()->trigger();
  EXPECT_EQ(h.w().CurrentTab(), 1);
  EXPECT_EQ(h.platform.viewedFiles.size(), 1u);
}

// Steps 8 to 13 in their order: the Wait button, then the busy pointer; after
// the model the viewer opens, then the pointer and the Run button come back,
// then the two beeps.
TEST(LaunchModelOrder, ViewerBeforeThePointerAndButtonComeBack) {
  EnsureQtApplication();
  struct Spy : ScriptedPlatform {
    std::vector<std::string> steps;
    void SetBusyPointer(bool on) override {
      ScriptedPlatform::SetBusyPointer(on);
      steps.push_back(on ? "busy pointer" : "normal pointer");
    }
    void OpenTextViewer(const QString& path) override {
      ScriptedPlatform::OpenTextViewer(path);
      steps.push_back("viewer");
    }
    void Beep() override {
      ScriptedPlatform::Beep();
      steps.push_back("beep");
    }
  } spy;
  const QString job = QDir(spy.ProgramFolder()).filePath("order.dat");
  ASSERT_TRUE(WriteBytes(job, "job"));
  spy.ScriptProcesses([&](const StartedProcess&) {
    spy.steps.push_back("model");
    WriteBytes(QDir(spy.ProgramFolder()).filePath(kReportFile), "report");
    return ProcessResult{true, 0, false};
  });
  const LaunchResult result = LaunchModel(spy, "ZPH - Version 1.30", job, [&](bool waiting) {
    spy.steps.push_back(waiting ? "Wait button" : "Run button");
  });
  EXPECT_EQ(result, LaunchResult::ReportShown);
  EXPECT_EQ(spy.steps, (std::vector<std::string>{"Wait button", "busy pointer", "model", "viewer",
                                                 "normal pointer", "Run button", "beep", "beep"}));
}

}  // namespace
}  // namespace zph::testing
