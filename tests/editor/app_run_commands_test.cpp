// Run: the steps before the model, the model's process and what is shown
// after it, for a model that works, one that cannot start and one that dies;
// the window in use while it runs, Cancel, and closing during a run.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QElapsedTimer>
#include <QPalette>
#include <QProgressBar>
#include <QStatusBar>
#include <QTemporaryDir>

#include "e2e_harness.h"
#include "editor/jobfile/job_file_writer.h"
#include "editor/app/file_commands.h"
#include "editor/launch/model_run.h"
#include "editor/app/results_controller.h"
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
  void PressRun() { h.RunToEnd(); }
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
    EXPECT_TRUE(h.w().mnuFRun()->isEnabled());
    EXPECT_FALSE(h.platform.busy);
  }
  // Nothing of the run is left: no scratch file in the program folder and
  // every run folder gone (a stand-in model writes no results to keep).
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
            "exec '" + h.InFolder("Kestrel").toLocal8Bit() + "' --results 'KS$.JSON' <'KS$.IN' >'KS$.OUT'\n");
  EXPECT_EQ(ReadBytes(Seen("files")), QByteArray("KS$.IN\nKS$.OUT\nRunMe.sh\n"));
  EXPECT_EQ(ReadBytes(Kept()), ReadBytes(jobPath));
  ExpectScratchGone();
  ASSERT_EQ(h.platform.viewedFiles.size(), 1u);
  EXPECT_EQ(h.platform.viewedFiles[0], Kept());
  EXPECT_EQ(h.platform.beeps, 2);
  ExpectRunButtonRestored();
}

// While the model runs the button reads Cancel, on yellow, and stays
// enabled; the pointer is not busy (the window is in use) and File > Run is
// off until the run has ended.
TEST_F(RunFixture, CancelButtonWhileTheModelRuns) {
  OpenSampleJob();
  QString caption;
  bool enabled = false, menuEnabled = true, busy = true;
  QColor colour;
  h.platform.ScriptProcesses([&](const StartedProcess&) {
    caption = h.w().cmdRun()->text();
    enabled = h.w().cmdRun()->isEnabled();
    menuEnabled = h.w().mnuFRun()->isEnabled();
    colour = h.w().cmdRun()->palette().color(QPalette::Button);
    busy = h.platform.busy;
    WriteBytes(kReportFile, "report");  // in the run's folder, the current one
    return ProcessResult{true, 0, false};
  });
  PressRun();
  EXPECT_EQ(caption, "Cancel");
  EXPECT_TRUE(enabled);
  EXPECT_FALSE(menuEnabled);
  EXPECT_EQ(colour, kCancelColour);
  EXPECT_FALSE(busy);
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
  h.platform.FailNextWrite(FileError{61, "the disk is full"});
  PressRun();
  ASSERT_EQ(h.platform.boxes.size(), 1u);
  ASSERT_EQ(h.platform.runFolders.size(), 1u);
  EXPECT_EQ(h.platform.boxes[0].text,
            CannotSave(QDir(h.platform.runFolders[0]).filePath(kJobScratchFile), "the disk is full"));
  EXPECT_EQ(h.platform.boxes[0].title, "ERROR");
  EXPECT_TRUE(h.platform.processes.empty());
  ExpectScratchGone();
  ExpectRunButtonRestored();

  h.platform.boxes.clear();
  QFile::remove(jobPath);  // the job file vanished behind the editor's back
  PressRun();
  ASSERT_EQ(h.platform.boxes.size(), 1u);
  EXPECT_EQ(h.platform.boxes[0].title, "ERROR");
  EXPECT_EQ(h.platform.boxes[0].text, "Cannot read sample.dat in the folder " +
                                        QDir::toNativeSeparators(jobs.path()) + ": there is no such file.");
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
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{CannotSave(QDir(h.platform.UserDataFolder()).filePath("sample.out"),
                                                         "the folder is read-only")});
  EXPECT_TRUE(h.platform.viewedFiles.empty());
  ExpectScratchGone();
  ExpectRunButtonRestored();
}

// Two windows of one installation run at the same time: each model reads
// its own deck from its own folder and each report is its own job's.
TEST_F(RunFixture, TwoWindowsRunAtOnce) {
  OpenSampleJob();
  h.InstallModel("#!/bin/sh\nsleep 0.3\ncat\n");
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

  QTest::mouseClick(h.w().cmdRun(), Qt::LeftButton);
  QTest::mouseClick(second.cmdRun(), Qt::LeftButton);
  EXPECT_TRUE(h.commands->run().Running());
  EXPECT_TRUE(secondCommands.run().Running());
  ASSERT_TRUE(h.WaitForRun());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !secondCommands.run().Running(); }, 30000));
  EXPECT_TRUE(h.platform.boxes.empty());
  ASSERT_EQ(h.platform.runFolders.size(), 2u);
  EXPECT_NE(h.platform.runFolders[0], h.platform.runFolders[1]);
  EXPECT_EQ(ReadBytes(Kept()), ReadBytes(jobPath));
  EXPECT_EQ(ReadBytes(QDir(jobs.path()).filePath("other.out")), JobFileBytes(other));
  EXPECT_EQ(h.platform.viewedFiles.size(), 2u);
  ExpectScratchGone();
}

TEST_F(RunFixture, UnsavedNewJobAsksForANameAndCancelEndsQuietly) {
  h.InstallModel("exit 0\n");
  h.job = SampleJob();
  h.w().ReadData();
  h.job.unsavedChanges = true;
  PressRun();  // the checks pass; no answer queued: the save dialog is cancelled
  ASSERT_EQ(h.platform.dialogs.size(), 1u);
  EXPECT_TRUE(h.platform.dialogs[0].save);
  EXPECT_EQ(h.platform.dialogs[0].filter, "Dat Files (*.Dat)|*.dat|All Files (*.*)|*.*");
  EXPECT_TRUE(h.platform.boxes.empty());
  EXPECT_TRUE(h.platform.processes.empty());
}

// An unchanged job without a name: the checks first, so an empty job is
// refused without a name asked for or a file written. A complete one then
// gets the message and the open dialog; a new name receives the job and
// the run goes on.
TEST_F(RunFixture, UnnamedUnchangedJobIsCheckedThenAsksForAFile) {
  h.InstallModel("#!/bin/sh\ncat\n");
  h.job.unsavedChanges = false;
  h.platform.AnswerDialog(h.InFolder("new.dat"));
  PressRun();
  EXPECT_TRUE(h.platform.dialogs.empty());
  EXPECT_FALSE(QFile::exists(h.InFolder("new.dat")));
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{"Please enter one or more links"});
  EXPECT_EQ(h.w().CurrentTab(), 2);
  EXPECT_EQ(QApplication::focusWidget(), h.w().grdL());
  EXPECT_TRUE(h.platform.processes.empty());

  h.platform.boxes.clear();
  h.job = SampleJob();
  h.w().ReadData();
  h.job.unsavedChanges = false;
  PressRun();
  ASSERT_EQ(h.platform.dialogs.size(), 1u);
  EXPECT_FALSE(h.platform.dialogs[0].save);
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{"Please specify a new or existing job file"});
  EXPECT_EQ(ReadBytes(h.InFolder("new.dat")), JobFileBytes(h.job));
  EXPECT_EQ(h.platform.viewedFiles.size(), 1u);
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

// File > Run leaves the user on the page they are on, with a cell being
// typed committed first.
TEST_F(RunFixture, FileRunStaysOnThePage) {
  OpenSampleJob();
  h.InstallModel("#!/bin/sh\ncat\n");
  h.ClickTab(4);
  GridControl* m = h.w().grdM();
  ZphHarness::ClickCell(m, 5, 1);
  for (QChar ch : QString("750")) QTest::keyClicks(QApplication::focusWidget(), QString(ch));
  h.w().mnuFRun()->trigger();
  ASSERT_TRUE(h.WaitForRun());
  EXPECT_EQ(h.w().CurrentTab(), 4);
  EXPECT_EQ(h.job.RunSlot(1).MIXH, 750.0f);
  EXPECT_EQ(h.platform.viewedFiles.size(), 1u);
  EXPECT_TRUE(ReadBytes(Kept()).contains(" 750.0 "));  // the deck the model read: the typed value
}

// A slow model: the window stays in use (tabs switch, the status bar shows
// how far the model has come), and Cancel ends it at once. The results and
// report of the run before stay; nothing of the cancelled run is left.
TEST_F(RunFixture, SlowModelKeepsTheWindowInUseAndCancelEndsIt) {
  OpenSampleJob();
  ASSERT_TRUE(h.InstallRealModel());
  PressRun();  // a real run first: results on the map, a report kept
  ASSERT_TRUE(h.commands->results().Current().Has());
  const QByteArray earlierReport = ReadBytes(Kept());
  ASSERT_FALSE(earlierReport.isEmpty());
  h.platform.viewedFiles.clear();
  const std::size_t foldersBefore = h.platform.runFolders.size();

  const QString slow = seen.path() + "/started";
  h.InstallModel("#!/bin/sh\ntouch '" + slow.toLocal8Bit() + "'\necho 'run 1 of 4' >&2\nsleep 0.2\n"
                 "printf '[###.....] 2/4 runs\\r' >&2\nexec sleep 60\n");
  QTest::mouseClick(h.w().cmdRun(), Qt::LeftButton);
  ASSERT_TRUE(h.commands->run().Running());
  QProgressBar* bar = h.w().findChild<QProgressBar*>("barRunProgress");
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return h.w().statusBar()->currentMessage().contains("2 of 4"); }, 10000))
      << h.w().statusBar()->currentMessage().toStdString();
  EXPECT_TRUE(h.w().statusBar()->currentMessage().startsWith("Running the model: 2 of 4 (50 %), 0:0"));
  EXPECT_TRUE(bar->isVisible());
  EXPECT_EQ(bar->value(), bar->maximum() / 2);
  for (int tab : {3, 5, 2, 1}) {
    h.ClickTab(tab);
    EXPECT_EQ(h.w().CurrentTab(), tab);
  }
  EXPECT_TRUE(h.commands->run().Running());

  QElapsedTimer clock;
  clock.start();
  QTest::mouseClick(h.w().cmdRun(), Qt::LeftButton);  // Cancel
  ASSERT_TRUE(h.WaitForRun(10000));
  EXPECT_LT(clock.elapsed(), 2500);
  EXPECT_TRUE(h.platform.boxes.empty());
  EXPECT_TRUE(h.platform.viewedFiles.empty());
  EXPECT_EQ(h.platform.beeps, 2);  // the first run's only
  EXPECT_EQ(ReadBytes(Kept()), earlierReport);
  EXPECT_TRUE(h.commands->results().Current().Has());
  EXPECT_FALSE(h.commands->results().Current().outOfDate);
  ASSERT_EQ(h.platform.runFolders.size(), foldersBefore + 1);
  EXPECT_FALSE(QFileInfo::exists(h.platform.runFolders.back()));
  EXPECT_EQ(h.w().statusBar()->currentMessage(), "Run cancelled: nothing of it is kept, and what an earlier run left stays.");
  EXPECT_FALSE(bar->isVisible());
  ExpectRunButtonRestored();
}

// Closing the window while the model runs asks first: Cancel keeps both
// running; OK stops the model and closes.
TEST_F(RunFixture, ClosingDuringARunAsks) {
  OpenSampleJob();
  h.InstallModel("#!/bin/sh\nexec sleep 60\n");
  QTest::mouseClick(h.w().cmdRun(), Qt::LeftButton);
  ASSERT_TRUE(h.commands->run().Running());
  h.platform.AnswerBox(MsgResult::Cancel);
  h.w().close();
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{"The model is still running.\r\nStop it and close ZPH?"});
  EXPECT_TRUE(h.w().isVisible());
  EXPECT_TRUE(h.commands->run().Running());
  EXPECT_EQ(h.quits, 0);

  h.platform.boxes.clear();
  h.platform.AnswerBox(MsgResult::OK);
  QTest::mouseClick(h.w().cmdExit(), Qt::LeftButton);
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{"The model is still running.\r\nStop it and close ZPH?"});
  EXPECT_FALSE(h.commands->run().Running());
  EXPECT_EQ(h.quits, 1);
  ExpectRunFoldersGone();
}

// The model may end while the question is open. OK then closes without
// showing the report (it is kept beside the job); Cancel shows it, and the
// results, once answered, never above the question.
TEST_F(RunFixture, AModelEndingWhileTheCloseQuestionIsOpen) {
  for (const MsgResult answer : {MsgResult::Cancel, MsgResult::OK}) {
    SCOPED_TRACE(answer == MsgResult::OK ? "OK" : "Cancel");
    OpenSampleJob();
    h.InstallModel("#!/bin/sh\nsleep 0.3\ncat\n");
    QTest::mouseClick(h.w().cmdRun(), Qt::LeftButton);
    ASSERT_TRUE(h.commands->run().Running());
    std::size_t viewedWhileAsked = 99;
    h.platform.WhileNextBoxIsOpen([&] {
      ASSERT_TRUE(h.WaitForRun());
      viewedWhileAsked = h.platform.viewedFiles.size();
    });
    h.platform.AnswerBox(answer);
    h.platform.viewedFiles.clear();
    QTest::mouseClick(h.w().cmdExit(), Qt::LeftButton);
    EXPECT_EQ(h.BoxTexts(), std::vector<QString>{"The model is still running.\r\nStop it and close ZPH?"});
    EXPECT_EQ(viewedWhileAsked, 0u);
    EXPECT_EQ(ReadBytes(Kept()), ReadBytes(jobPath));
    if (answer == MsgResult::OK) {
      EXPECT_EQ(h.quits, 1);
      EXPECT_TRUE(h.platform.viewedFiles.empty());
    } else {
      EXPECT_EQ(h.quits, 0);
      EXPECT_EQ(h.platform.viewedFiles, std::vector<QString>{Kept()});
      ExpectRunButtonRestored();
    }
    ExpectRunFoldersGone();
  }
}

}  // namespace
}  // namespace zph::testing
