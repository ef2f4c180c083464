// Every deck the writer produces must be one the model reads to its end.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "editor/jobfile/job_file_reader.h"
#include "editor/jobfile/job_file_writer.h"
#include "editor/platform/scripted_platform.h"
#include "job_test_support.h"

namespace zph {
namespace {

using testing::KestrelRun;
using testing::ReadBytes;
using testing::RunKestrel;
using testing::SampleJob;

// Builds the sample job as a deck in feet: SCALE holds the metres in a foot, so lengths are
// entered in feet. The receptor height of 5.9 comes to 5.9 * 0.3048 = 1.798, about the 1.8 metres
// it replaces.
JobModel FeetJob() {
  JobModel job = SampleJob();
  job.SCALE = 0.3048f;
  job.ALT = 500;
  job.Receptor(1).XR = 100;
  job.Receptor(1).ZR = 5.9f;
  job.Link(1).YL1 = -200;
  job.Link(1).YL2 = 200;
  job.Link(1).WL = 40;
  job.Link(1).HL = -20;
  job.Link(1).TYPE = 2;
  return job;
}

// Seven hours coded `code` and an eighth coded 9, three links (the third a
// canyon unless the hours are worst-case ones), three receptors.
JobModel EightRunJob(std::int16_t code) {
  JobModel job = SampleJob();
  job.NRUNS = 8;
  job.NRECP = 3;
  job.NLINK = 3;
  // Copying receptor 1 brings its InUse mark along, so only name and position are set here; the
  // links below are filled field by field and must be marked themselves, since the writer leaves
  // out slots not in use.
  for (int i = 2; i <= 3; ++i) {
    job.Receptor(i) = job.Receptor(1);
    job.Receptor(i).RNAME.Set("Recpt " + std::to_string(i));
    job.Receptor(i).XR = -25.0f * i;
    job.Receptor(i).YR = 10.0f * i;
  }
  job.Link(2).LNAME.Set("Link B");
  job.Link(2).TYPE = 3;
  job.Link(2).XL1 = -100;
  job.Link(2).YL1 = 60;
  job.Link(2).XL2 = 100;
  job.Link(2).YL2 = 60;
  job.Link(2).HL = 2.5f;
  job.Link(2).WL = 12;
  job.Link(2).InUse = true;
  job.Link(3).LNAME.Set("Canyon");
  job.Link(3).TYPE = 1;
  job.Link(3).XL1 = 50;
  job.Link(3).YL1 = -80;
  job.Link(3).XL2 = 50;
  job.Link(3).YL2 = 80;
  job.Link(3).WL = 14;
  // The model refuses canyon walls in worst-case searches.
  const bool worstCase = code == 4;
  job.Link(3).MIXWA = worstCase ? 0 : 10;
  job.Link(3).MIXWB = worstCase ? 0 : 8;
  job.Link(3).InUse = true;
  // Volume, bearing and wind speed change every hour, so no two neighbouring runs are alike: hour
  // 1 has 1100 vehicles at 30 degrees, hour 8 has 1800 at 240.
  for (int h = 1; h <= 8; ++h) {
    RunRecord& run = job.RunSlot(h);
    run.RTYP = h == 8 ? 9 : code;
    run.VPHL = {1000.0f + 100 * h, 500, 250.5f};
    run.EFL = {10, 12.5f, 8};
    run.BRG = 30.0f * h;
    run.U = 1.0f + 0.5f * h;
    run.CLAS = static_cast<std::int16_t>(h <= 4 ? 4 : 5);
    run.MIXH = 1000;
    run.SIGTH = 10;
    run.AMB = 0.5f;
    run.TEMP = 15;
  }
  return job;
}

class KestrelReads : public ::testing::Test {
 protected:
  // Takes the job by value because WriteFile changes the model it is given, at least its changed
  // flag. A failed ASSERT leaves only this helper, so the calling test still goes on to its next
  // deck.
  void ExpectReadToTheEnd(JobModel job, const char* name) {
    SCOPED_TRACE(name);
    const QString path = QDir(platform.ProgramFolder()).filePath(QString::fromLatin1(name) + ".dat");
    ASSERT_TRUE(WriteFile(path, job, platform));
    const KestrelRun run = RunKestrel(path);
    EXPECT_EQ(run.exitCode, 0);
    // The exit code is not relied on alone; the report is also searched for the messages of a
    // model that stopped early or ran out of input.
    EXPECT_FALSE(run.report.contains("Stop - Program terminated.")) << run.report.constData();
    EXPECT_FALSE(run.report.contains("UNEXPECTED END OF FILE")) << run.report.constData();
  }
  ScriptedPlatform platform;
};

TEST_F(KestrelReads, WrittenDecks) {
  ExpectReadToTheEnd(SampleJob(), "sample");
  ExpectReadToTheEnd(FeetJob(), "feet");
  ExpectReadToTheEnd(EightRunJob(2), "multi_run");
  ExpectReadToTheEnd(EightRunJob(4), "hybrid");
  JobModel worst = SampleJob();
  worst.RunSlot(1).RTYP = 3;
  ExpectReadToTheEnd(worst, "worst_case");
}

TEST_F(KestrelReads, DeckWithEveryReceptorAndLinkSlot) {
  JobModel job = SampleJob();
  job.NRECP = 20;
  job.NLINK = 20;
  // Slots count from 1 but VPHL and EFL from 0, hence the i - 1. Each link stands on its own x, so
  // none starts where the one before ends and each is written with both ends.
  for (int i = 1; i <= 20; ++i) {
    job.Receptor(i).XR = 20.0f + i;
    job.Receptor(i).YR = -5.0f * i;
    job.Receptor(i).InUse = true;
    LinkRecord& l = job.Link(i);
    // Goes round the types 1 to 5: link 5 gets 5 and link 6 gets 1 again. Type 6 is left out, as
    // the reader treats it as an intersection.
    l.TYPE = static_cast<std::int16_t>(1 + (i - 1) % 5);
    l.XL1 = -10.0f * i;
    l.YL1 = -100;
    l.XL2 = -10.0f * i;
    l.YL2 = 100;
    l.HL = l.TYPE == 4 ? 5.0f : 0.0f;
    l.WL = 10;
    l.InUse = true;
    job.RunSlot(1).VPHL[i - 1] = 100.0f * i;
    job.RunSlot(1).EFL[i - 1] = 5;
  }
  ExpectReadToTheEnd(job, "twenty");
}

// Saved again without chaining, the chained deck gives the model the same
// links, and so the same report.
TEST_F(KestrelReads, ChainedLinksSavedWithBothEndsGiveTheSameReport) {
  JobModel job;
  ASSERT_EQ(ReadFile(EDITOR_FIXTURES "/chained_links.dat", job, platform), ReadOutcome::Completed);
  const QString path = QDir(platform.ProgramFolder()).filePath("unchained.dat");
  ASSERT_TRUE(WriteFile(path, job, platform));
  const KestrelRun original = RunKestrel(EDITOR_FIXTURES "/chained_links.dat");
  const KestrelRun resaved = RunKestrel(path);
  EXPECT_EQ(resaved.exitCode, 0);
  // Two empty reports would compare equal, so the resaved one must first be shown to hold
  // something.
  EXPECT_FALSE(resaved.report.isEmpty());
  EXPECT_EQ(resaved.report, original.report);
}

TEST_F(KestrelReads, TheRunScriptRunsTheModelInTheProgramFolder) {
  const PlatformNames names = PlatformNames::Unix();
  const QDir folder(platform.ProgramFolder());
  // QFile::copy returns false when the target exists, so this also relies on the program folder
  // not yet holding a model.
  ASSERT_TRUE(QFile::copy(QStringLiteral(KESTREL_EXE), folder.filePath(names.modelProgram)));
  JobModel job = SampleJob();
  ASSERT_TRUE(WriteFile(folder.filePath("KS$.IN"), job, platform));
  ASSERT_TRUE(platform.WriteTextFile(folder.filePath(names.runScript),
                                     *names.RunScriptBytes(folder.filePath(names.modelProgram)), nullptr));
  const ProcessResult result = testing::RunChildToEnd(platform, names.runProgram, names.runArguments, folder.path());
  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_FALSE(result.crashed);
  EXPECT_TRUE(QFile::exists(folder.filePath("KS$.OUT")));
  // The script's output is held against a direct run on the same input, so a script that starts
  // the model wrongly shows up even when an output file appears.
  EXPECT_EQ(ReadBytes(folder.filePath("KS$.OUT")), RunKestrel(folder.filePath("KS$.IN")).report);
}

}  // namespace
}  // namespace zph
