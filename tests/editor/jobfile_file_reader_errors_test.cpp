// Job files the reader refuses: each names its line and what is wrong with
// it in one box, and the job stays as it was.
#include "editor/jobfile/job_file_reader.h"

#include <gtest/gtest.h>

#include "editor/jobfile/job_file_writer.h"
#include "job_reader_harness.h"
#include "job_test_support.h"

namespace zph {
namespace {

using testing::Deck;
using testing::JobReader;
using testing::SampleJob;

TEST_F(JobReader, UnreadableFilesNameTheLineAndLeaveTheJob) {
  const struct {
    const char* name;
    QByteArray bytes;
    const char* where;  // the start of the box after its lead
  } cases[] = {
      {"empty file", "", "line 1 (job title): THE INPUT ENDED"},
      {"no site line", Deck({"t", "1Carbon Monoxide"}), "line 3 (site line): THE INPUT ENDED"},
      {"pollutant code is a letter", Deck({"t", "XCarbon", "1 1 1 1 0 0 1 1 1 1"}),
       "line 2 (pollutant record): \"X\" IN COLUMN 1 IS NOT A DIGIT."},
      {"letters in the site line", Deck({"t", "1", "100.0 abc 0.0 0.0 0 0 1.0 1 1 0.0"}),
       "line 3 (site line): \"a\" IN COLUMN 7 IS NOT PART OF A NUMBER."},
      {"signed count", Deck({"t", "1", "100.0 28.0 0.0 0.0 -1 0 1.0 1 1 0.0"}),
       "line 3 (site line): \"-\" IN COLUMN 20"},
      {"10,001 receptors", Deck({"t", "1", "100.0 28.0 0.0 0.0 10001 0 1.0 1 1 0.0"}),
       "line 3 (site line): NRECP= 10001 MUST BE AT MOST 10000."},
      {"2,001 links", Deck({"t", "1", "100.0 28.0 0.0 0.0 0 2001 1.0 1 1 0.0"}),
       "line 3 (site line): NLINK= 2001 MUST BE AT MOST 2000."},
      {"truncated receptors",
       Deck({"t", "1", "100.0 28.0 0.0 0.0 2 0 1.0 1 1 0.0", "R1", "R2", "1 2 3"}),
       "line 7 (receptor position): THE INPUT ENDED"},
      {"fraction where the link type is",
       Deck({"t", "1", "100.0 28.0 0.0 0.0 0 1 1.0 0 0 0.0", "1.5 0 0 0 10 0 10 0 0 0"}),
       "line 4 (link record): \"1.5\" IS NOT A WHOLE NUMBER."},
      {"run cut short", Deck({"t", "1", "100.0 28.0 0.0 0.0 0 0 1.0 1 1 0.0", "11101Hour 1", ""}),
       "line 6 (emission factors): THE INPUT ENDED"},
      {"letter in a run header",
       Deck({"t", "1", "100.0 28.0 0.0 0.0 0 0 1.0 1 1 0.0", "1a101Hour 1"}),
       "line 4 (run header): \"a\" IN COLUMN 2 IS NOT A DIGIT."},
      {"run type 5", Deck({"t", "1", "100.0 28.0 0.0 0.0 0 0 1.0 1 1 0.0", "50000"}),
       "line 4 (run header): RTYP= 5 IS NOT A RUN TYPE."},
      {"text in the meteorology",
       Deck({"t", "1", "100.0 28.0 0.0 0.0 0 0 1.0 1 1 0.0", "11101", "", "", "west 1 7 1000 5 0 0"}),
       "line 7 (meteorology record): \"west\" IS NOT A NUMBER."},
      {"class beyond 16 bits",
       Deck({"t", "1", "100.0 28.0 0.0 0.0 0 0 1.0 1 1 0.0", "11101", "", "", "0 1 70000 1000 5 0 0"}),
       "line 7 (meteorology record): \"70000\" IS OUT OF RANGE."},
      {"binary garbage", QByteArray("\x01\x02\xff\r\n\xfe\r\n\0\0\0", 11),
       "line 2 (pollutant record):"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from a filled job, so that a read which changed the job before failing would show up
    // as a difference from `before`.
    job = SampleJob();
    const JobModel before = job;
    // The platform keeps its boxes from one case to the next; without the clearing the count of
    // one would fail from the second case on.
    platform.boxes.clear();
    EXPECT_EQ(Read(c.bytes), ReadOutcome::Failed);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].title, "ERROR");
    EXPECT_TRUE(platform.boxes[0].text.startsWith(QStringLiteral("This file cannot be read: ") +
                                                   QString::fromLatin1(c.where)))
        << platform.boxes[0].text.toStdString();
    EXPECT_TRUE(platform.boxes[0].text.endsWith("The job in the window is unchanged."));
    EXPECT_TRUE(job.SameJob(before));
  }
}

TEST_F(JobReader, MissingFileIsReported) {
  // Calls ReadFile directly, because the fixture's Read would first create the file it is given.
  EXPECT_EQ(ReadFile(QDir(platform.ProgramFolder()).filePath("absent.dat"), job, platform),
            ReadOutcome::Failed);
  ExpectError("Cannot read absent.dat in the folder " + QDir::toNativeSeparators(platform.ProgramFolder()) +
              ": there is no such file.");
}

// Cut short anywhere or with a byte changed, a written deck is either read or
// refused with one error box at the end; never a crash.
TEST_F(JobReader, DamagedDecksEndWithAtMostOneBox) {
  // Two runs, so the damage also falls on the records of a run that follows another.
  JobModel source = SampleJob();
  source.NRUNS = 2;
  const QByteArray whole = JobFileBytes(source);
  std::vector<QByteArray> damaged;
  // Lengths 0 to size - 1: the first deck is the empty file, and the undamaged deck is left out.
  for (qsizetype n = 0; n < whole.size(); ++n) damaged.push_back(whole.left(n));
  // One byte in three is replaced by each of seven characters in turn, so a deck of 300 bytes
  // gives 300 shortened and 700 altered ones. A replacement equal to the byte it replaces leaves
  // the deck whole, which is fine, as a completed read is accepted too.
  for (qsizetype i = 0; i < whole.size(); i += 3)
    for (char c : {'\0', 'x', '-', ' ', '\n', '9', '.'}) {
      QByteArray copy = whole;
      copy[i] = c;
      damaged.push_back(copy);
    }
  for (const QByteArray& bytes : damaged) {
    job.Reset();
    platform.boxes.clear();
    const ReadOutcome outcome = Read(bytes);
    ASSERT_NE(outcome, ReadOutcome::Cancelled) << bytes.toStdString();
    // Questions (answered OK) may come first; one error box ends a failed read.
    int errors = 0;
    for (const ShownBox& box : platform.boxes) {
      // A changed units factor, for example, makes the reader ask whether to go on. Such boxes
      // must offer OK and Cancel and are not counted as errors.
      if (box.title != "ERROR") {
        EXPECT_EQ(box.buttons, MsgButtons::OKCancel);
        continue;
      }
      ++errors;
      EXPECT_TRUE(box.text.startsWith("This file cannot be read: line ")) << bytes.toStdString();
      // `box` is a reference into the vector, so comparing addresses proves that nothing was shown
      // after the error.
      EXPECT_EQ(&box, &platform.boxes.back());
    }
    EXPECT_EQ(errors, outcome == ReadOutcome::Failed ? 1 : 0) << bytes.toStdString();
    // Checked after failed reads as well: the counts are used to index the slots, so they have to
    // stay within them whatever the bytes were.
    EXPECT_GE(job.NLINK, 0);
    EXPECT_LE(job.NLINK, job.LinkSlots());
    EXPECT_LE(job.NRUNS, job.RunSlots());
  }
}

}  // namespace
}  // namespace zph
