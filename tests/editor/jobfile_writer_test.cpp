/*
 * Checks the deck text that JobFileBytes makes from a JobModel, and how WriteFile puts it on disk.
 * A deck is a title, pollutant and site line, then receptor names and coordinates, link names and
 * records, and four lines for each run. Making the bytes also changes the model, since some flags
 * are forced to fixed values in the job itself. The save tests use a ScriptedPlatform, whose
 * recorded message boxes show what the user was told.
 */
#include "editor/jobfile/job_writer.h"

#include <gtest/gtest.h>

#include <QDir>

#include "editor/platform/scripted_platform.h"
#include "job_test_support.h"

namespace zph {
namespace {

using testing::ReadBytes;
using testing::SampleJob;
using testing::WriteBytes;

// Names are padded to fixed widths, so trailing blanks are part of the expected bytes: 40 for the
// title, 30 for the pollutant after its code digit, 8 for a receptor and 12 for a link or run.
QString Spaces(int n) { return QString(n, QLatin1Char(' ')); }

TEST(JobWriter, SampleJobIsWrittenAsElevenLines) {
  JobModel job = SampleJob();
  const QByteArray expected = Platform::JoinCrLf({
      "Sample job" + Spaces(30),
      "1Carbon Monoxide" + Spaces(15),
      "100.0 28.0 0.0 0.0 1 1 1.0 1 1 0.0",
      "Recpt 1" + Spaces(1),
      "30.0 0.0 1.8",
      "Link A" + Spaces(6),
      "1 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0",
      "11101Hour 1" + Spaces(6),
      "1000.0" + Spaces(1),
      "10.0" + Spaces(1),
      "270.0 1.0 7 1000.0 5.0 0.0 10.0",
  });
  EXPECT_EQ(JobFileBytes(job), expected);
}

TEST(JobWriter, WriteFileReplacesTheFileAndClearsTheChangedFlag) {
  ScriptedPlatform platform;
  const QString path = QDir(platform.ProgramFolder()).filePath("job.dat");
  ASSERT_TRUE(WriteBytes(path, "old contents that are longer than nothing\r\n"));
  JobModel job = SampleJob();
  job.blnDataChanged = true;
  ASSERT_TRUE(WriteFile(path, job, platform));
  EXPECT_FALSE(job.blnDataChanged);
  EXPECT_TRUE(platform.boxes.empty());
  // A fresh sample job supplies the expected bytes, so the check does not lean on whatever the
  // save left in `job`.
  JobModel again = SampleJob();
  EXPECT_EQ(ReadBytes(path), JobFileBytes(again));
}

// After a failed save the changed flag must stay set, or the job would pass as saved while the
// file still holds the earlier one.
TEST(JobWriter, FailedSaveShowsErrorAndKeepsOldFileAndFlag) {
  ScriptedPlatform platform;
  const QString path = QDir(platform.ProgramFolder()).filePath("job.dat");
  ASSERT_TRUE(WriteBytes(path, "the earlier job\r\n"));
  JobModel job = SampleJob();
  job.blnDataChanged = true;
  platform.FailNextWrite(FileError{61, "Disk full"});
  EXPECT_FALSE(WriteFile(path, job, platform));
  EXPECT_TRUE(job.blnDataChanged);
  EXPECT_EQ(ReadBytes(path), QByteArray("the earlier job\r\n"));
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Error 61: Disk full");
  EXPECT_EQ(platform.boxes[0].title, "ERROR");
  EXPECT_EQ(platform.boxes[0].buttons, MsgButtons::OK);
}

TEST(JobWriter, SaveIntoMissingFolderReportsPathError) {
  ScriptedPlatform platform;
  const QString path = QDir(platform.ProgramFolder()).filePath("no such folder/job.dat");
  JobModel job = SampleJob();
  job.blnDataChanged = true;
  EXPECT_FALSE(WriteFile(path, job, platform));
  EXPECT_TRUE(job.blnDataChanged);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Error 76: Path not found");
  EXPECT_EQ(platform.boxes[0].title, "ERROR");
}

// With no links the traffic and emission factor lines are empty but still written, so a run keeps
// its four lines.
TEST(JobWriter, EmptyJobHasZeroCountsAndEmptyActivityLines) {
  JobModel job;
  job.RunSlot(1).RTYP = 1;
  const QByteArray expected = Platform::JoinCrLf({
      Spaces(40),
      "1Carbon Monoxide" + Spaces(15),
      "100.0 28.0 0.0 0.0 0 0 1.0 1 1 0.0",
      "11101Hour 1" + Spaces(6),
      "",
      "",
      "0.0 1.0 7 1000.0 0.0 0.0 0.0",
  });
  EXPECT_EQ(JobFileBytes(job), expected);
}

TEST(JobWriter, OnlySlotsInUseAreWrittenWithTheirOwnValues) {
  JobModel job = SampleJob();
  LinkRecord& third = job.Link(3);
  third.TYPE = 2;
  third.XL1 = -0.25f;
  third.YL1 = 2.45f;
  third.XL2 = 0.35f;
  third.YL2 = 0.25f;
  third.HL = -2;
  third.WL = 12;
  third.MIXWA = 6;
  third.MIXWB = 7;
  third.LCONT = 1;  // the writer never chains links
  third.InUse = true;
  job.NLINK = 2;
  // Slots 1 and 3 are now in use with a gap between them. The deck closes the gap, and each
  // per-link value follows its slot: traffic of 1000, 222, 333 is written as 1000.0 and 333.0.
  job.Link(2).InUse = false;
  job.RunSlot(1).VPHL = {1000, 222, 333};
  job.RunSlot(1).EFL = {10, 2, 3.5f};
  const QStringList lines = QString::fromLatin1(JobFileBytes(job)).split("\r\n");
  ASSERT_EQ(lines.size(), 14);  // 13 lines and the empty text after the last CR LF
  EXPECT_EQ(lines[2], "100.0 28.0 0.0 0.0 1 2 1.0 1 1 0.0");
  EXPECT_EQ(lines[5], "Link A" + Spaces(6));
  EXPECT_EQ(lines[6], "Link C" + Spaces(6));
  EXPECT_EQ(lines[7], "1 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0");
  EXPECT_EQ(lines[8], "2 -0.3 2.5 0.4 0.3 -2.0 12.0 6.0 7.0 0");
  EXPECT_EQ(lines[10], "1000.0 333.0 ");
  EXPECT_EQ(lines[11], "10.0 3.5 ");
  EXPECT_EQ(lines[13], "");
  EXPECT_EQ(job.Link(3).LCONT, 0);
}

// A count left behind by a partly read file must not make the deck promise
// records it does not hold.
TEST(JobWriter, CountsAreThoseOfTheRecordsWritten) {
  JobModel job = SampleJob();
  job.NLINK = 3;
  job.NRECP = 2;
  const QStringList lines = QString::fromLatin1(JobFileBytes(job)).split("\r\n");
  EXPECT_EQ(lines[2], "100.0 28.0 0.0 0.0 1 1 1.0 1 1 0.0");
  // Eleven lines, as for the untouched sample job, and the empty text after the last CR LF.
  EXPECT_EQ(lines.size(), 12);
}

TEST(JobWriter, FeetScaleIsWrittenInFullAndOtherScalesWithOneDecimal) {
  JobModel job = SampleJob();
  // One decimal would turn 0.3048 into 0.3 and change every length in the deck, so this scale
  // keeps all its digits.
  job.SCALE = 0.3048f;
  EXPECT_TRUE(QString::fromLatin1(JobFileBytes(job)).contains("\r\n100.0 28.0 0.0 0.0 1 1 0.3048 1 1 0.0\r\n"));
  job.SCALE = 0.5f;
  EXPECT_TRUE(QString::fromLatin1(JobFileBytes(job)).contains("\r\n100.0 28.0 0.0 0.0 1 1 0.5 1 1 0.0\r\n"));
}

// Run type and stability class come through as set, while NEWINT goes to 0 and NEWMET to 1
// whatever they held, so type 2 gives the header digits 21101. PTYP and LNAMEF are forced to 1 as
// well.
TEST(JobWriter, RunHeadersForceTheRunFlagsAndNothingElse) {
  JobModel job = SampleJob();
  job.NRUNS = 8;
  for (int h = 1; h <= 8; ++h) {
    job.RunSlot(h).RTYP = h == 8 ? 9 : 2;
    job.RunSlot(h).NEWINT = 1;
    job.RunSlot(h).NEWMET = 0;
    job.RunSlot(h).CLAS = 4;
  }
  job.PTYP = 2;
  job.LNAMEF = 0;
  const QStringList lines = QString::fromLatin1(JobFileBytes(job)).split("\r\n");
  // Seven lines come before the first run, four belong to each of the eight runs, and one empty
  // text follows the last CR LF. Run h therefore starts at index 7 + (h - 1) * 4, which puts run 8
  // at 35.
  ASSERT_EQ(lines.size(), 7 + 8 * 4 + 1);
  EXPECT_EQ(lines[7], "21101Hour 1" + Spaces(6));
  EXPECT_EQ(lines[7 + 7 * 4], "91101Hour 8" + Spaces(6));
  EXPECT_EQ(lines[10], "270.0 1.0 4 1000.0 5.0 0.0 10.0");
  EXPECT_EQ(lines[7 + 7 * 4 + 3], "0.0 1.0 4 1000.0 0.0 0.0 0.0");
  EXPECT_EQ(lines[1], "1Carbon Monoxide" + Spaces(15));
  EXPECT_EQ(job.PTYP, 1);
  EXPECT_EQ(job.LNAMEF, 1);
  for (int h = 1; h <= 8; ++h) {
    EXPECT_EQ(job.RunSlot(h).NEWINT, 0);
    EXPECT_EQ(job.RunSlot(h).NEWMET, 1);
  }
}

// Forcing the flags stops at the run count too: slot 2 keeps its NEWINT of 1 because only the runs
// written are touched.
TEST(JobWriter, RunSlotsBeyondTheRunCountAreNotWritten) {
  JobModel job = SampleJob();
  job.RunSlot(2).RUNNAME.Set("Never");
  job.RunSlot(2).NEWINT = 1;
  const QString text = QString::fromLatin1(JobFileBytes(job));
  EXPECT_FALSE(text.contains("Never"));
  EXPECT_EQ(job.RunSlot(2).NEWINT, 1);
}

}  // namespace
}  // namespace zph
