// Run: the steps before the model, the model's process and what is shown
// after it, for a model that works, one that cannot start and one that dies.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPalette>
#include <QTemporaryDir>

#include "e2e_harness.h"
#include "editor/jobfile/job_file_writer.h"
#include "editor/platform/file_ops.h"
#include "editor/app/file_commands.h"
#include "editor/launch/model_launch.h"
#include "editor/app/run_commands.h"
#include "editor/window/main_window_layout.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

struct RunFixture : ::testing::Test {
  ZphHarness h;
  QString jobPath;

  // Opens the sample job (one link, one receptor, one standard run) as a
  // user would, through Select File; it lies in its own folder, apart from
  // the program's.
  void OpenSampleJob(const QString& name = "sample.dat") {
    JobModel sample = SampleJob();
    jobPath = QDir(jobs.path()).filePath(name);
    ASSERT_TRUE(WriteBytes(jobPath, JobFileBytes(sample)));
    h.platform.AnswerDialog(jobPath);
    QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);
    ASSERT_EQ(h.job.NLINK, 1);
    ASSERT_FALSE(h.job.unsavedChanges);
    h.platform.boxes.clear();
    h.platform.dialogs.clear();
  }
  void PressRun() { QTest::mouseClick(h.w().cmdRun(), Qt::LeftButton); }
  QString Kept() { return QDir(jobs.path()).filePath("sample.out"); }
  QString Seen(const char* name) { return QDir(seen.path()).filePath(name); }
  // A stand-in model that leaves what it saw in `seen` and then runs `body`.
  void InstallSpyModel(const QByteArray& body) {
    const QByteArray at = seen.path().toLocal8Bit();
    h.InstallModel("#!/bin/sh\npwd > '" + at + "/folder'\ncp RunMe.sh '" + at + "/script'\n" +
                   "ls > '" + at + "/files'\n" + body);
  }
  void ExpectRunButtonRestored() {
    EXPECT_EQ(h.w().cmdRun()->text(), "Run");
    EXPECT_TRUE(h.w().cmdRun()->isEnabled());
    EXPECT_EQ(h.w().cmdRun()->palette().color(QPalette::Button), kRunColour);
    EXPECT_FALSE(h.platform.busy);
  }
  // Nothing of the run is left: no scratch file in the program folder and
  // every run folder gone.
  void ExpectScratchGone() {
    for (const char* name : {kJobScratchFile, kReportFile, kResultsScratchFile})
      EXPECT_FALSE(QFile::exists(h.InFolder(QString::fromLatin1(name)))) << name;
    EXPECT_FALSE(QFile::exists(h.InFolder(h.platform.Names().runScript)));
    ExpectRunFoldersGone();
  }
  void ExpectRunFoldersGone() {
    for (const QString& folder : h.platform.runFolders) EXPECT_FALSE(QFileInfo::exists(folder)) << folder.toStdString();
  }
  QTemporaryDir jobs, seen;
};

// The model runs in a private folder of its own, started by the fixed line
// with the model's full path; the report is kept beside the job file.
TEST_F(RunFixture, SuccessfulRunKeepsTheReportBesideTheJob) {
  OpenSampleJob();
  InstallSpyModel("cat\n");
  PressRun();

  EXPECT_TRUE(h.platform.boxes.empty());
  ASSERT_EQ(h.platform.processes.size(), 1u);
  ASSERT_EQ(h.platform.runFolders.size(), 1u);
  const QString runFolder = QDir::cleanPath(h.platform.runFolders[0]);
  EXPECT_EQ(h.platform.processes[0].program, "/bin/sh");
  EXPECT_EQ(h.platform.processes[0].arguments, QStringList{"RunMe.sh"});
  EXPECT_EQ(QDir::cleanPath(h.platform.processes[0].folder), runFolder);
  EXPECT_NE(runFolder, QDir::cleanPath(h.Folder()));
  EXPECT_EQ(ReadBytes(Seen("folder")).trimmed(), runFolder.toLocal8Bit());
  EXPECT_EQ(ReadBytes(Seen("script")),
            "'" + h.InFolder("Kestrel").toLocal8Bit() + "' --results 'KS$.JSON' <'KS$.IN' >'KS$.OUT'\n");
  EXPECT_EQ(ReadBytes(Seen("files")), QByteArray("KS$.IN\nKS$.OUT\nRunMe.sh\n"));
  EXPECT_EQ(ReadBytes(Kept()), ReadBytes(jobPath));
  ExpectScratchGone();
  ASSERT_EQ(h.platform.viewedFiles.size(), 1u);
  EXPECT_EQ(h.platform.viewedFiles[0], Kept());
  EXPECT_EQ(h.platform.beeps, 2);
  ExpectRunButtonRestored();
}

// While the model runs the button reads "Wait", disabled and yellow, with the
// busy pointer on.
TEST_F(RunFixture, WaitButtonWhileTheModelRuns) {
  OpenSampleJob();
  QString caption;
  bool enabled = true;
  QColor colour;
  bool busy = false;
  h.platform.ScriptProcesses([&](const StartedProcess&) {
    caption = h.w().cmdRun()->text();
    enabled = h.w().cmdRun()->isEnabled();
    colour = h.w().cmdRun()->palette().color(QPalette::Disabled, QPalette::Button);
    busy = h.platform.busy;
    WriteBytes(kReportFile, "report");  // in the run's folder, the current one
    return ProcessResult{true, 0, false};
  });
  PressRun();
  EXPECT_EQ(caption, "Wait");
  EXPECT_FALSE(enabled);
  EXPECT_EQ(colour, kWaitColour);
  EXPECT_TRUE(busy);
  ExpectRunButtonRestored();
  EXPECT_EQ(h.platform.viewedFiles.size(), 1u);
  EXPECT_EQ(ReadBytes(Kept()), "report");
}

// A model that cannot run, or dies, is reported; the report an earlier run
// kept stays as it was, no viewer opens, and the window is usable again.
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
    WriteBytes(Kept(), "report of an earlier run");
    PressRun();
    EXPECT_EQ(h.BoxTexts(), std::vector<QString>{c.message});
    EXPECT_TRUE(h.platform.viewedFiles.empty());
    EXPECT_EQ(ReadBytes(Kept()), QByteArray("report of an earlier run"));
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
  EXPECT_TRUE(h.platform.runFolders.empty());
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
  ExpectScratchGone();
  ExpectRunButtonRestored();
}

// The scratch names are the run folder's alone: a job saved under one of
// them, even in the program folder, runs and is left as it was. A job named
// NAME.out would be its own report: that report goes to the user's folder.
TEST_F(RunFixture, JobNamedLikeAScratchFileOrItsReportIsLeftAlone) {
  struct Case {
    const char* name;
    bool inProgramFolder;
    QString keptIn;  // "job" or "data"
  };
  const Case cases[] = {{"KS$.IN", true, "job"}, {"KS$.OUT", true, "data"}, {"RunMe.sh", true, "job"},
                        {"route9.out", false, "data"}, {"ROUTE9.OUT", false, "data"}};
  InstallSpyModel("cat\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.platform.boxes.clear();
    h.platform.viewedFiles.clear();
    const QString path = c.inProgramFolder ? h.InFolder(c.name) : QDir(jobs.path()).filePath(c.name);
    JobModel sample = SampleJob();
    ASSERT_TRUE(WriteBytes(path, JobFileBytes(sample)));
    h.platform.AnswerDialog(path);
    QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);
    h.platform.boxes.clear();
    PressRun();
    EXPECT_TRUE(h.platform.boxes.empty());
    EXPECT_EQ(ReadBytes(path), JobFileBytes(sample));
    ASSERT_EQ(h.platform.viewedFiles.size(), 1u);
    const QString kept = h.platform.viewedFiles[0];
    const QString base = QFileInfo(path).completeBaseName() + ".out";
    const QString folder = c.keptIn == "job" ? QFileInfo(path).absolutePath() : h.platform.UserDataFolder();
    EXPECT_EQ(QFileInfo(kept).absoluteFilePath(), QDir(folder).filePath(base));
    EXPECT_EQ(ReadBytes(kept), JobFileBytes(sample));  // the stand-in model echoes the deck
    ExpectRunFoldersGone();
    ExpectRunButtonRestored();
  }
}

// An installation for all users: nothing may be written in the program
// folder, nor beside this job. The run still works; the report is kept in
// the user's data folder. (Tests run as root, who ignores permission bits,
// so the platform refuses the writes.)
TEST_F(RunFixture, ReadOnlyProgramAndJobFolders) {
  OpenSampleJob();
  InstallSpyModel("cat\n");
  h.platform.MakeReadOnly(h.Folder());
  h.platform.MakeReadOnly(jobs.path());
  PressRun();
  EXPECT_TRUE(h.platform.boxes.empty());
  ASSERT_EQ(h.platform.viewedFiles.size(), 1u);
  EXPECT_EQ(h.platform.viewedFiles[0], QDir(h.platform.UserDataFolder()).filePath("sample.out"));
  EXPECT_EQ(ReadBytes(h.platform.viewedFiles[0]), ReadBytes(jobPath));
  EXPECT_FALSE(QFile::exists(Kept()));
  ExpectScratchGone();
  ExpectRunButtonRestored();

  // Nowhere to keep it at all: an error box, no viewer, nothing left behind.
  h.platform.viewedFiles.clear();
  h.platform.MakeReadOnly(h.platform.UserDataFolder());
  QFile::remove(QDir(h.platform.UserDataFolder()).filePath("sample.out"));
  PressRun();
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{"Error 75: Path/File access error"});
  EXPECT_TRUE(h.platform.viewedFiles.empty());
  ExpectScratchGone();
  ExpectRunButtonRestored();
}

// Two windows of one installation run at the same time: while the first
// window's model runs, the second window runs a job of its own from start
// to end. Each model reads its own deck and each report is its own job's.
TEST_F(RunFixture, TwoWindowsRunAtOnce) {
  OpenSampleJob();
  h.InstallModel("#!/bin/sh\ncat\n");
  JobModel secondJob;
  MainWindow second(h.platform, secondJob);
  ZphCommands secondCommands(second);
  second.show();
  JobModel other = SampleJob();
  other.JOB.Set("The other job");
  const QString otherPath = QDir(jobs.path()).filePath("other.dat");
  ASSERT_TRUE(WriteBytes(otherPath, JobFileBytes(other)));
  h.platform.AnswerDialog(otherPath);
  QTest::mouseClick(second.cmdSelect(), Qt::LeftButton);
  h.platform.boxes.clear();

  QByteArray firstDeckDuringSecondRun;
  RunAnotherWindowMidRun(h.platform, second, [&](const StartedProcess& p) {
    // The first window's model starts after the second run has ended.
    if (QDir::cleanPath(p.folder) == QDir::cleanPath(h.platform.runFolders[0]))
      firstDeckDuringSecondRun = ReadBytes(QDir(p.folder).filePath(kJobScratchFile));
    return fileops::RunAndWait(p.program, p.arguments);
  });
  PressRun();
  EXPECT_TRUE(h.platform.boxes.empty());
  ASSERT_EQ(h.platform.runFolders.size(), 2u);
  EXPECT_NE(h.platform.runFolders[0], h.platform.runFolders[1]);
  EXPECT_EQ(firstDeckDuringSecondRun, ReadBytes(jobPath));  // untouched by the second run
  EXPECT_EQ(ReadBytes(Kept()), ReadBytes(jobPath));
  EXPECT_EQ(ReadBytes(QDir(jobs.path()).filePath("other.out")), JobFileBytes(other));
  EXPECT_EQ(h.platform.viewedFiles.size(), 2u);
  ExpectScratchGone();
}

TEST_F(RunFixture, UnsavedNewJobAsksForANameAndCancelEndsQuietly) {
  h.InstallModel("exit 0\n");
  h.job.unsavedChanges = true;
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
  h.job.unsavedChanges = false;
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
    WriteBytes(kReportFile, "report");  // the current folder is the run's
    return ProcessResult{true, 0, false};
  });
  const RunOutcome outcome = LaunchModel(
      spy, "ZPH - Version 1.30", job,
      [&](bool waiting) { spy.steps.push_back(waiting ? "Wait button" : "Run button"); },
      [&](const RunOutcome&) { spy.steps.push_back("results"); });
  EXPECT_EQ(outcome.result, LaunchResult::ReportShown);
  EXPECT_EQ(spy.steps, (std::vector<std::string>{"Wait button", "busy pointer", "model", "results", "viewer",
                                                 "normal pointer", "Run button", "beep", "beep"}));
}

}  // namespace
}  // namespace zph::testing
