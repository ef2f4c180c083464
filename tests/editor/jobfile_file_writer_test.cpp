#include "editor/jobfile/job_file_writer.h"

#include <gtest/gtest.h>

#include <QDir>

#include "editor/platform/scripted_platform.h"
#include "job_test_support.h"

namespace zph {
namespace {

using testing::ReadBytes;
using testing::SampleJob;
using testing::WriteBytes;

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
  job.unsavedChanges = true;
  ASSERT_TRUE(WriteFile(path, job, platform));
  EXPECT_FALSE(job.unsavedChanges);
  EXPECT_TRUE(platform.boxes.empty());
  JobModel again = SampleJob();
  EXPECT_EQ(ReadBytes(path), JobFileBytes(again));
}

TEST(JobWriter, FailedSaveShowsErrorAndKeepsOldFileAndFlag) {
  ScriptedPlatform platform;
  const QString path = QDir(platform.ProgramFolder()).filePath("job.dat");
  ASSERT_TRUE(WriteBytes(path, "the earlier job\r\n"));
  JobModel job = SampleJob();
  job.unsavedChanges = true;
  platform.FailNextWrite(FileError{61, "the disk is full"});
  EXPECT_FALSE(WriteFile(path, job, platform));
  EXPECT_TRUE(job.unsavedChanges);
  EXPECT_EQ(ReadBytes(path), QByteArray("the earlier job\r\n"));
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "Cannot save job.dat in the folder " +
                                        QDir::toNativeSeparators(platform.ProgramFolder()) + ": the disk is full.");
  EXPECT_EQ(platform.boxes[0].title, "ERROR");
  EXPECT_EQ(platform.boxes[0].buttons, MsgButtons::OK);
}

TEST(JobWriter, SaveIntoMissingFolderReportsPathError) {
  ScriptedPlatform platform;
  const QString path = QDir(platform.ProgramFolder()).filePath("no such folder/job.dat");
  JobModel job = SampleJob();
  job.unsavedChanges = true;
  EXPECT_FALSE(WriteFile(path, job, platform));
  EXPECT_TRUE(job.unsavedChanges);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, testing::CannotSave(path, "the folder does not exist"));
  EXPECT_EQ(platform.boxes[0].title, "ERROR");
}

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
  third.LCONT = 1;  // the last link: nothing to continue into
  third.InUse = true;
  job.NLINK = 2;
  job.Link(2).InUse = false;
  job.RunSlot(1).VPHL = {1000, 222, 333};
  job.RunSlot(1).EFL = {10, 2, 3.5f};
  const QStringList lines = QString::fromLatin1(JobFileBytes(job)).split("\r\n");
  ASSERT_EQ(lines.size(), 14);  // 13 lines and the empty text after the last CR LF
  EXPECT_EQ(lines[2], "100.0 28.0 0.0 0.0 1 2 1.0 1 1 0.0");
  EXPECT_EQ(lines[5], "Link A" + Spaces(6));
  EXPECT_EQ(lines[6], "Link C" + Spaces(6));
  EXPECT_EQ(lines[7], "1 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0");
  // Values the one-decimal form would change keep all their digits.
  EXPECT_EQ(lines[8], "2 -0.25 2.45 0.35 0.25 -2.0 12.0 6.0 7.0 1");
  EXPECT_EQ(lines[10], "1000.0 333.0 ");
  EXPECT_EQ(lines[11], "10.0 3.5 ");
  EXPECT_EQ(lines[13], "");
}

// A link continues into the next one only where the next starts at its end;
// then the next is written in the short form, without its end 1.
TEST(JobWriter, ChainedFormOnlyWhereTheLinksMeet) {
  JobModel job = SampleJob();
  job.Link(1).LCONT = 1;
  LinkRecord& second = job.Link(2);
  second = job.Link(1);
  second.XL1 = 0;
  second.YL1 = 50;
  second.XL2 = 40;
  second.YL2 = 90;
  second.LCONT = 0;
  job.NLINK = 2;
  JobModel moved = job;
  QStringList lines = QString::fromLatin1(JobFileBytes(job)).split("\r\n");
  EXPECT_EQ(lines[7], "1 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 1");
  EXPECT_EQ(lines[8], "1 40.0 90.0 0.0 10.0 0.0 0.0 0");
  moved.Link(2).YL1 = 51;
  lines = QString::fromLatin1(JobFileBytes(moved)).split("\r\n");
  EXPECT_EQ(lines[7], "1 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0");
  EXPECT_EQ(lines[8], "1 0.0 51.0 40.0 90.0 0.0 10.0 0.0 0.0 0");
  EXPECT_EQ(moved.Link(1).LCONT, 0);
}

// Values are written so that the model reads back the same 32-bit number:
// the one-decimal form when it does, the shortest exact text otherwise. The
// site line has no exponent.
TEST(JobWriter, EveryValueIsWrittenExactly) {
  const struct {
    float value;
    const char* free;
    const char* site;
  } cases[] = {
      {12.0f, "12.0", "12.0"},          {0.1f, "0.1", "0.1"},
      {0.25f, "0.25", "0.25"},          {-2.45f, "-2.45", nullptr},
      {1.0e-5f, "1e-05", "0.00001"},    {123456.7f, "123456.7", "123456.7"},
      {3.0e9f, "3000000000.0", "3000000000.0"}, {1.5e-7f, "1.5e-07", nullptr}, {0.004f, "0.004", "0.004"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.free);
    JobModel job = SampleJob();
    job.Receptor(1).XR = c.value;
    if (c.site) job.Z0 = c.value;
    const QStringList lines = QString::fromLatin1(JobFileBytes(job)).split("\r\n");
    EXPECT_EQ(lines[4], QString::fromLatin1(c.free) + " 0.0 1.8");
    if (c.site) EXPECT_TRUE(lines[2].startsWith(QString::fromLatin1(c.site) + " 28.0 ")) << lines[2].toStdString();
  }
}

// A count left behind by a partly read file must not make the deck promise
// records it does not hold.
TEST(JobWriter, CountsAreThoseOfTheRecordsWritten) {
  JobModel job = SampleJob();
  job.NLINK = 3;
  job.NRECP = 2;
  const QStringList lines = QString::fromLatin1(JobFileBytes(job)).split("\r\n");
  EXPECT_EQ(lines[2], "100.0 28.0 0.0 0.0 1 1 1.0 1 1 0.0");
  EXPECT_EQ(lines.size(), 12);
}

TEST(JobWriter, FeetScaleIsWrittenInFullAndOtherScalesWithOneDecimal) {
  JobModel job = SampleJob();
  job.SCALE = 0.3048f;
  EXPECT_TRUE(QString::fromLatin1(JobFileBytes(job)).contains("\r\n100.0 28.0 0.0 0.0 1 1 0.3048 1 1 0.0\r\n"));
  job.SCALE = 0.5f;
  EXPECT_TRUE(QString::fromLatin1(JobFileBytes(job)).contains("\r\n100.0 28.0 0.0 0.0 1 1 0.5 1 1 0.0\r\n"));
}

// A run writes a record when it says it supplies one or when its values
// are not those of the run before; the pollutant and the name flags are the
// job's own.
TEST(JobWriter, RunsWriteTheRecordsTheyNeed) {
  JobModel job = SampleJob();
  job.NRUNS = 8;
  for (int h = 1; h <= 8; ++h) {
    job.RunSlot(h) = job.RunSlot(1);
    job.RunSlot(h).RTYP = h == 8 ? 9 : 2;
    job.RunSlot(h).RUNNAME.Set("Hour " + std::to_string(h));
    job.RunSlot(h).NEWINT = 1;
    job.RunSlot(h).NEWVPH = 0;
    job.RunSlot(h).NEWMET = 0;
  }
  job.RunSlot(8).VPHL[0] = 1500;
  job.PTYP = 3;
  job.LNAMEF = 0;
  const QStringList lines = QString::fromLatin1(JobFileBytes(job)).split("\r\n");
  // 6 job lines, 4 for the first run, 2 for runs 2 to 7, 3 for the last.
  ASSERT_EQ(lines.size(), 6 + 4 + 6 * 2 + 3 + 1);
  EXPECT_EQ(lines[1], "3Carbon Monoxide" + Spaces(15));
  EXPECT_EQ(lines[5], "1 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0");
  EXPECT_EQ(lines[6], "21101Hour 1" + Spaces(6));
  EXPECT_EQ(lines[9], "270.0 1.0 7 1000.0 5.0 0.0 10.0");
  EXPECT_EQ(lines[10], "20100Hour 2" + Spaces(6));
  EXPECT_EQ(lines[11], "10.0 ");
  EXPECT_EQ(lines[22], "91100Hour 8" + Spaces(6));
  EXPECT_EQ(lines[23], "1500.0 ");
  EXPECT_EQ(lines[24], "10.0 ");
  EXPECT_EQ(job.RunSlot(1).NEWINT, 0);  // no intersection link
  EXPECT_EQ(job.RunSlot(8).NEWVPH, 1);
}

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
