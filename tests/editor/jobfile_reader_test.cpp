/*
 * Checks how a job deck is turned into a JobModel, and what is left in the model when reading
 * fails or is declined. Most tests put bytes into a file through the fixture, read it into the
 * shared job, and then look at the outcome, the fields and the message boxes that the scripted
 * platform recorded. Decks come from the writer, for round trips and for damage, or are spelled
 * out line by line. Answers to expected questions are queued before the read, and a test that
 * reads more than once resets the job and clears the boxes in between.
 */
#include "editor/jobfile/job_reader.h"

#include <gtest/gtest.h>

#include <QDir>

#include "editor/jobfile/job_writer.h"
#include "editor/jobfile/parse_key.h"
#include "editor/platform/scripted_platform.h"
#include "job_test_support.h"

namespace zph {
namespace {

using testing::Deck;
using testing::SampleJob;
using testing::WriteBytes;

// Questions carry this title and offer OK and Cancel, while errors are titled ERROR and offer OK
// alone; the damaged-deck test tells the two apart by title.
const QString kTitle = QStringLiteral("ZPH - Version 1.30");
const QString kUnitsQuestion = QStringLiteral(
    "Sorry, this program is only designed to handle units of meters and feet\r\n"
    "Continue reading this file?");
const QString kPollutantQuestion = QStringLiteral(
    "Sorry, only Carbon Monoxide may be modeled with this program.\r\n"
    "Continue reading this file?");
const QString kIntersectionQuestion = QStringLiteral(
    "Sorry, this program does not do intersections.\r\nContinue reading this file?");

class JobReader : public ::testing::Test {
 protected:
  // Each call overwrites the same in.dat and reads into the same job. Nothing is cleared here, so
  // values and boxes from an earlier read stay until the test removes them.
  ReadOutcome Read(const QByteArray& bytes) {
    const QString path = QDir(platform.ProgramFolder()).filePath("in.dat");
    EXPECT_TRUE(WriteBytes(path, bytes));
    return ReadFile(path, job, platform);
  }
  // The count is asserted first because boxes[0] would be out of range if nothing was shown; it
  // also fails the check when a second box appeared.
  void ExpectOnlyBox(const QString& text, const QString& title, MsgButtons buttons) {
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].text, text);
    EXPECT_EQ(platform.boxes[0].title, title);
    EXPECT_EQ(platform.boxes[0].buttons, buttons);
  }
  void ExpectError(const char* text) { ExpectOnlyBox(text, "ERROR", MsgButtons::OK); }

  ScriptedPlatform platform;
  JobModel job;
};

TEST(ParseKey, SplitsAtRunsOfBlanksUpToTheFieldCount) {
  using V = std::vector<std::string>;
  EXPECT_EQ(ParseKey("1 2 3", 10), (V{"1", "2", "3"}));
  EXPECT_EQ(ParseKey("   1    2  ", 10), (V{"1", "2"}));
  // Fields past the limit are dropped, not joined to the last one.
  EXPECT_EQ(ParseKey("1 2 3 4", 2), (V{"1", "2"}));
  // The writer ends its traffic lines with a blank, which must not yield an extra empty field.
  EXPECT_EQ(ParseKey("1000.0 ", 20), (V{"1000.0"}));
  EXPECT_EQ(ParseKey("abc", 3), (V{"abc"}));
  // An empty line gives one empty field, but a line of blanks gives none, so callers cannot treat
  // the two alike.
  EXPECT_EQ(ParseKey("", 3), (V{""}));
  EXPECT_EQ(ParseKey("   ", 3), (V{}));
}

TEST_F(JobReader, WrittenJobsReadBackUnchanged) {
  JobModel sample = SampleJob();
  const QByteArray bytes = JobFileBytes(sample);
  EXPECT_EQ(Read(bytes), ReadOutcome::Completed);
  EXPECT_TRUE(job.SameJob(sample));
  EXPECT_TRUE(platform.boxes.empty());

  // Fills all 20 receptor and link slots and all 8 runs, so that a limit that is off by one shows
  // up at either end.
  JobModel big;
  big.JOB.Set("Eight hours in feet, every slot");
  big.SCALE = 0.3048f;
  big.ALT = 1234.5f;
  big.Z0 = 400;
  big.NRECP = 20;
  big.NLINK = 20;
  big.NRUNS = 8;
  for (int i = 1; i <= 20; ++i) {
    ReceptorRecord& r = big.Receptor(i);
    r.RNAME.Set("R" + std::to_string(i));
    r.XR = -10.5f * i;
    r.YR = 3.5f * i;
    r.ZR = 5.9f;
    r.InUse = true;
    LinkRecord& l = big.Link(i);
    // Even "Road number 1" has 13 characters, one more than the 12 of a stored link name, so names
    // too long for their field take part in the round trip as well.
    l.LNAME.Set("Road number " + std::to_string(i));
    l.TYPE = static_cast<std::int16_t>(1 + i % 5);
    // Link i ends at (100i, -0.5) and the next starts at (-100(i + 1), 0.5). No two links meet, so
    // the chained form does not come into play here.
    l.XL1 = -100.0f * i;
    l.YL1 = 0.5f;
    l.XL2 = 100.0f * i;
    l.YL2 = -0.5f;
    l.HL = -32.8f;
    l.WL = 40;
    l.MIXWA = 20;
    l.MIXWB = 0;
    l.InUse = true;
  }
  for (int h = 1; h <= 8; ++h) {
    RunRecord& run = big.RunSlot(h);
    run.RTYP = h == 8 ? 9 : 4;
    run.NEWINT = 0;
    // Within a run each slot gets its own value, so a shifted or swapped column is noticed: in run
    // 2, VPHL[3] is 203 and EFL[3] is 4.
    for (int l = 0; l < 20; ++l) {
      run.VPHL[l] = 100.0f * h + l;
      run.EFL[l] = 0.5f * h + l;
    }
    run.BRG = 45.0f * h;
    run.U = 0.5f + h;
    // Runs through all seven classes: hour 1 gives 2, hour 6 gives 7, hour 7 gives 1 and hour 8
    // gives 2 again.
    run.CLAS = static_cast<std::int16_t>(h % 7 + 1);
    run.MIXH = 50.0f * h;
    run.SIGTH = 5.0f + h;
    run.AMB = 0.5f * h;
    run.TEMP = -5.0f * h;
  }
  // Writing may adjust the model it is given, such as its run flags, so a copy is written and the
  // untouched original serves for the comparison.
  JobModel bigCopy = big;
  platform.boxes.clear();
  job.Reset();
  EXPECT_EQ(Read(JobFileBytes(bigCopy)), ReadOutcome::Completed);
  EXPECT_TRUE(job.SameJob(big));
  EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(JobReader, LooseSiteLineAndTheShortFeetFactor) {
  EXPECT_EQ(Read(Deck({"t", "1Carbon Monoxide", "  100.0   28.0 0.0  0.0 0 0   0.3   1 1   12.5  ",
                       "11101Hour 1", "", "", "0.0 1.0 7 1000.0 0.0 0.0 0.0"})),
            ReadOutcome::Completed);
  EXPECT_EQ(job.SCALE, 0.3048f);
  EXPECT_EQ(job.ALT, 12.5f);
  EXPECT_EQ(job.Z0, 100.0f);
  EXPECT_EQ(job.NRUNS, 1);
  EXPECT_TRUE(platform.boxes.empty());
}

// 0.30000001 is the same 32-bit real as 0.3; 0.2999999 is not.
TEST_F(JobReader, FeetFactorIsRecognisedAsA32BitReal) {
  // Near 0.3, neighbouring 32-bit reals lie about 0.00000003 apart. So 0.30000001 rounds to the
  // same real as 0.3, while 0.2999999 falls a few steps lower, counts as another unit and is kept
  // as read.
  const struct {
    const char* scale;
    float read;
    bool asked;
  } cases[] = {
      {"0.3", 0.3048f, false},       {"0.30000001", 0.3048f, false},
      {"0.2999999", 0.2999999f, true}, {"0.3048", 0.3048f, false},
      {"1", 1.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    job.Reset();
    platform.boxes.clear();
    // An answer is queued only where a question is expected; the others must pass without any box.
    if (c.asked) platform.AnswerBox(MsgResult::OK);
    const std::string site = std::string("100.0 28.0 0.0 0.0 0 0 ") + c.scale + " 1 1 0.0";
    EXPECT_EQ(Read(Deck({"t", "1", site.c_str(), "11101", "", "", "0 1 7 1000 5 0 0"})),
              ReadOutcome::Completed);
    EXPECT_EQ(job.SCALE, c.read);
    if (c.asked) {
      ExpectOnlyBox(kUnitsQuestion, kTitle, MsgButtons::OKCancel);
    } else {
      EXPECT_TRUE(platform.boxes.empty());
    }
  }
}

// Without the last three values the name flags and the altitude count as 0. The receptor's
// coordinates then follow the site line directly, and the receptor keeps its default name, padded
// to 8 characters.
TEST_F(JobReader, SiteLineWithSevenValuesExpectsNoNameLines) {
  EXPECT_EQ(Read(Deck({"t", "1Carbon Monoxide", "100.0 28.0 0.0 0.0 1 1 1.0", "30.0 5.0 1.8",
                       "1 0.0 -50.0 0.0 50.0 0.0 10.0", "11101Hour 1", "1000.0", "10.0",
                       "270.0 1.0 7 1000.0 5.0"})),
            ReadOutcome::Completed);
  EXPECT_EQ(job.LNAMEF, 0);
  EXPECT_EQ(job.RNAMEF, 0);
  EXPECT_EQ(job.ALT, 0.0f);
  EXPECT_EQ(job.Receptor(1).RNAME.str(), "Recpt 1 ");
  EXPECT_EQ(job.Receptor(1).YR, 5.0f);
  EXPECT_TRUE(job.Receptor(1).InUse);
  EXPECT_EQ(job.Link(1).WL, 10.0f);
  EXPECT_EQ(job.Link(1).MIXWA, 0.0f);  // missing trailing values count as 0
  EXPECT_EQ(job.RunSlot(1).SIGTH, 5.0f);
  EXPECT_EQ(job.RunSlot(1).AMB, 0.0f);
}

TEST_F(JobReader, ExtraTrafficValuesFillTheFollowingSlots) {
  JobModel sample = SampleJob();
  QByteArray bytes = JobFileBytes(sample);
  // The pattern spans the whole line, so only the volume line matches and not the 1000.0 inside
  // the meteorology line.
  bytes.replace("\r\n1000.0 \r\n", "\r\n1000.0 2000 3e3 4x\r\n");
  EXPECT_EQ(Read(bytes), ReadOutcome::Completed);
  EXPECT_EQ(job.RunSlot(1).VPHL[0], 1000.0f);
  EXPECT_EQ(job.RunSlot(1).VPHL[1], 2000.0f);
  EXPECT_EQ(job.RunSlot(1).VPHL[2], 3000.0f);
  // Traffic values are read more leniently than the site line, where a count of 1x is a type
  // mismatch.
  EXPECT_EQ(job.RunSlot(1).VPHL[3], 4.0f);  // leading number, never an error
  EXPECT_FALSE(job.Link(2).InUse);
  JobModel written = job;
  const QStringList lines = QString::fromLatin1(JobFileBytes(written)).split("\r\n");
  // The deck has one link, so the extra volumes stay in the model but are not written back.
  EXPECT_EQ(lines[8], "1000.0 ");
}

// The header starts with five digits: the run type, then flags for the volume, emission,
// intersection and meteorology lines. 11101 is thus followed by three lines, and 11100 by volumes
// and emissions only.
TEST_F(JobReader, RunHeaderFlagsDecideWhichLinesFollow) {
  EXPECT_EQ(Read(Deck({"t", "1", "100.0 28.0 0.0 0.0 0 1 1.0 1 1 0.0", "Link A",
                       "1 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0", "11101Hour 1", "1000.0", "10.0",
                       "270.0 1.0 7 1000.0 5.0 0.0 10.0", "1110", "11100", "500.0", "5.0"})),
            ReadOutcome::Failed);
  ExpectError("Error 13: Type mismatch");  // the four-character header
  platform.boxes.clear();
  job.Reset();
  EXPECT_EQ(Read(Deck({"t", "1", "100.0 28.0 0.0 0.0 0 1 1.0 1 1 0.0", "Link A",
                       "1 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0", "11101Hour 1", "1000.0", "10.0",
                       "270.0 1.0 7 1000.0 5.0 0.0 10.0", "11100", "500.0", "5.0"})),
            ReadOutcome::Completed);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(job.PTYP, 1);
  // The pollutant line holds just its code, so the name is all blanks and not a default.
  EXPECT_EQ(job.POLLUTANT.str(), std::string(30, ' '));
  EXPECT_EQ(job.NRUNS, 2);
  EXPECT_EQ(job.RunSlot(1).RTYP, 1);
  EXPECT_EQ(job.RunSlot(1).BRG, 270.0f);
  EXPECT_EQ(job.RunSlot(2).VPHL[0], 500.0f);
  EXPECT_EQ(job.RunSlot(2).NEWMET, 0);
  // A run without its own meteorology line does not inherit from the run before: run 1 has a
  // bearing of 270, run 2 stays at 0.
  EXPECT_EQ(job.RunSlot(2).BRG, 0.0f);  // meteorology keeps its defaults
  EXPECT_EQ(job.RunSlot(2).MIXH, 1000.0f);
  EXPECT_EQ(job.RunSlot(2).RUNNAME.str(), "Hour 2      ");
}

TEST_F(JobReader, NinthRunIsAnErrorAndKeepsTheEightBeforeIt) {
  JobModel sample = SampleJob();
  sample.NRUNS = 8;
  // TEMP carries the hour number, so a ninth run stored over another one would be seen: slot 8
  // must still hold 8, not 9.
  for (int h = 1; h <= 8; ++h) sample.RunSlot(h).TEMP = static_cast<float>(h);
  QByteArray bytes = JobFileBytes(sample);
  bytes += "11101Hour 9\r\n1.0 \r\n1.0 \r\n0.0 1.0 7 1000.0 5.0 0.0 9.0\r\n";
  EXPECT_EQ(Read(bytes), ReadOutcome::Failed);
  ExpectError("Error 9: Subscript out of range");
  // The run count stays 0 unless the read completes, even though eight full runs are already in
  // their slots.
  EXPECT_EQ(job.NRUNS, 0);
  EXPECT_EQ(job.RunSlot(8).TEMP, 8.0f);
  EXPECT_EQ(job.RunSlot(1).TEMP, 1.0f);
}

TEST_F(JobReader, OtherUnitsAskFirst) {
  const QByteArray deck = Deck({"t", "1Carbon Monoxide", "100.0 28.0 0.0 0.0 0 0 0.5 1 1 7.0",
                                "11101Hour 1", "", "", "0.0 1.0 7 1000.0 0.0 0.0 0.0"});
  // The question comes up during the read, so its answer has to be waiting before Read is called.
  platform.AnswerBox(MsgResult::OK);
  EXPECT_EQ(Read(deck), ReadOutcome::Completed);
  ExpectOnlyBox(kUnitsQuestion, kTitle, MsgButtons::OKCancel);
  EXPECT_EQ(job.SCALE, 0.5f);
  EXPECT_EQ(job.ALT, 7.0f);
  EXPECT_EQ(job.NRUNS, 1);

  platform.boxes.clear();
  job.Reset();
  platform.AnswerBox(MsgResult::Cancel);
  EXPECT_EQ(Read(deck), ReadOutcome::Cancelled);
  ExpectOnlyBox(kUnitsQuestion, kTitle, MsgButtons::OKCancel);
  // The question is asked once the scale is stored and before the altitude is, so declining leaves
  // the first set and the second at its default.
  EXPECT_EQ(job.SCALE, 0.5f);  // read so far, kept
  EXPECT_EQ(job.ALT, 0.0f);    // not read
  EXPECT_EQ(job.NRUNS, 0);
}

TEST_F(JobReader, NitrogenDioxideFileReadAsCarbonMonoxide) {
  const QByteArray deck =
      Deck({"NO2 job", "2Nitrogen Dioxide", "100.0 46.0 1.0 2.0 0 0 1.0 1 1 0.0", "11101Hour 1",
            "", "", "270.0 1.0 7 1000.0 5.0 10.0 0.05 0.1 0.02 0.004"});
  platform.AnswerBox(MsgResult::OK);
  EXPECT_EQ(Read(deck), ReadOutcome::Completed);
  ExpectOnlyBox(kPollutantQuestion, kTitle, MsgButtons::OKCancel);
  // PTYP is 1 although the deck says 2. Accepting the question also replaces the name, the
  // molecular weight and both velocities with the carbon monoxide values.
  EXPECT_EQ(job.PTYP, 1);
  EXPECT_EQ(job.POLLUTANT.str(), "Carbon Monoxide" + std::string(15, ' '));
  EXPECT_EQ(job.MOLWT, 28.0f);
  EXPECT_EQ(job.VS, 0.0f);
  EXPECT_EQ(job.VD, 0.0f);
  const RunRecord& run = job.RunSlot(1);
  // The meteorology line is still laid out by the file's own pollutant code: here the sixth value
  // is the temperature and O3, NO, NO2 and KR follow, with no background value, so AMB stays 0. In
  // a carbon monoxide deck the sixth value is AMB and the seventh TEMP.
  EXPECT_EQ(run.AMB, 0.0f);
  EXPECT_EQ(run.TEMP, 10.0f);
  EXPECT_EQ(run.O3, 0.05f);
  EXPECT_EQ(run.NO, 0.1f);
  EXPECT_EQ(run.NO2, 0.02f);
  EXPECT_EQ(run.KR, 0.004f);

  platform.boxes.clear();
  job.Reset();
  platform.AnswerBox(MsgResult::Cancel);
  EXPECT_EQ(Read(deck), ReadOutcome::Cancelled);
  // After a refusal the deck's own name and weight remain, which shows that both are stored before
  // the question is asked.
  EXPECT_EQ(job.MOLWT, 46.0f);
  EXPECT_EQ(job.POLLUTANT.str(), "Nitrogen Dioxide" + std::string(14, ' '));
  EXPECT_EQ(job.NRUNS, 0);
  EXPECT_EQ(job.PTYP, 1);
}

// Dropping an intersection moves the later links up one slot, and their volumes and emission
// factors must move with them; otherwise a road would be modelled with another road's traffic.
TEST_F(JobReader, DroppedIntersectionTakesItsNameValuesAndRecordsAlong) {
  platform.AnswerBox(MsgResult::OK);
  EXPECT_EQ(ReadFile(EDITOR_FIXTURES "/intersection_links.dat", job, platform),
            ReadOutcome::Completed);
  ExpectOnlyBox(kIntersectionQuestion, kTitle, MsgButtons::OKCancel);
  EXPECT_EQ(job.NLINK, 2);
  EXPECT_EQ(job.Link(1).LNAME.str(), "North road  ");
  EXPECT_EQ(job.Link(2).LNAME.str(), "South road  ");
  EXPECT_EQ(job.Link(2).TYPE, 3);
  EXPECT_EQ(job.Link(2).XL1, 100.0f);
  EXPECT_EQ(job.Link(2).YL2, 200.0f);
  EXPECT_EQ(job.Link(2).WL, 14.0f);
  EXPECT_TRUE(job.Link(2).InUse);
  // The slot freed at the end goes back to its defaults, so no stale copy of the moved link is
  // left behind.
  EXPECT_FALSE(job.Link(3).InUse);
  EXPECT_EQ(job.Link(3).LNAME.str(), "Link C      ");
  EXPECT_EQ(job.Link(3).WL, 0.0f);
  EXPECT_EQ(job.NRUNS, 2);
  const RunRecord& one = job.RunSlot(1);
  EXPECT_EQ(one.VPHL[0], 1000.0f);
  EXPECT_EQ(one.VPHL[1], 3000.0f);
  EXPECT_EQ(one.VPHL[2], 0.0f);
  EXPECT_EQ(one.EFL[1], 30.0f);
  EXPECT_EQ(one.BRG, 270.0f);
  // The second run is checked too, because the column to drop must be skipped in every run, not
  // just the first.
  const RunRecord& two = job.RunSlot(2);
  EXPECT_EQ(two.VPHL[1], 3100.0f);
  EXPECT_EQ(two.EFL[0], 11.0f);
  EXPECT_EQ(two.BRG, 90.0f);
  EXPECT_EQ(two.CLAS, 6);
  EXPECT_EQ(two.AMB, 1.0f);
  EXPECT_EQ(two.TEMP, 15.0f);
}

TEST_F(JobReader, DeclinedIntersectionEndsTheReadingWithoutIt) {
  platform.AnswerBox(MsgResult::Cancel);
  EXPECT_EQ(ReadFile(EDITOR_FIXTURES "/intersection_links.dat", job, platform),
            ReadOutcome::Cancelled);
  ExpectOnlyBox(kIntersectionQuestion, kTitle, MsgButtons::OKCancel);
  EXPECT_TRUE(job.Link(1).InUse);
  EXPECT_EQ(job.Link(1).YL2, 50.0f);
  EXPECT_FALSE(job.Link(2).InUse);
  // The type is not stored until the question is accepted, so a declined intersection leaves no
  // trace in its slot.
  EXPECT_NE(job.Link(2).TYPE, 6);
  EXPECT_EQ(job.NRUNS, 0);
}

// Links 1 and 3 are intersections, each with an extra line of its own after its link line. Only
// the middle link survives and moves to slot 1, so of the volumes 7 8 9 it gets 8, and of the
// factors 1 2 3 it gets 2.
TEST_F(JobReader, EveryIntersectionDropsOneRunRecordPerRun) {
  const QByteArray deck = Deck({
      "t", "1", "100.0 28.0 0.0 0.0 0 3 1.0 0 0 0.0",
      "6 0.0 0.0 10.0 0.0 0.0 12.0 0.0 0.0 0", "20.0 2.0 3.0 30.0",
      "1 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0",
      "6 0.0 0.0 0.0 10.0 0.0 12.0 0.0 0.0 0", "20.0 2.0 3.0 30.0",
      "11111", "7 8 9", "1 2 3", "60 20 400.0 2.5 10.0 20.0", "60 20 400.0 2.5 10.0 20.0",
      "270.0 1.0 7 1000.0 5.0 0.0 10.0",
  });
  // Each intersection asks its own question, hence two answers.
  platform.AnswerBox(MsgResult::OK);
  platform.AnswerBox(MsgResult::OK);
  EXPECT_EQ(Read(deck), ReadOutcome::Completed);
  EXPECT_EQ(platform.boxes.size(), 2u);
  EXPECT_EQ(job.NLINK, 1);
  EXPECT_EQ(job.Link(1).YL2, 50.0f);
  EXPECT_EQ(job.Link(1).LNAME.str(), "Link A      ");
  EXPECT_FALSE(job.Link(2).InUse);
  EXPECT_EQ(job.RunSlot(1).VPHL[0], 8.0f);
  EXPECT_EQ(job.RunSlot(1).EFL[0], 2.0f);
  EXPECT_EQ(job.RunSlot(1).VPHL[1], 0.0f);
  // Both intersection lines of the run must be skipped: if one were left, it would be read as the
  // meteorology and the bearing would be 60.
  EXPECT_EQ(job.RunSlot(1).BRG, 270.0f);
  EXPECT_EQ(job.NRUNS, 1);
}

// A chained link line gives only its far end. The second link runs from (0, 0), the end of the
// first, to (50, 50), and the third takes that point as its start in turn.
TEST_F(JobReader, ChainedLinkStartsWhereTheLinkBeforeEnded) {
  EXPECT_EQ(ReadFile(EDITOR_FIXTURES "/chained_links.dat", job, platform), ReadOutcome::Completed);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(job.NLINK, 3);
  const LinkRecord& second = job.Link(2);
  EXPECT_EQ(second.TYPE, 2);
  EXPECT_EQ(second.XL1, 0.0f);
  EXPECT_EQ(second.YL1, 0.0f);
  EXPECT_EQ(second.XL2, 50.0f);
  EXPECT_EQ(second.YL2, 50.0f);
  EXPECT_EQ(second.HL, -1.0f);
  EXPECT_EQ(second.WL, 12.0f);
  EXPECT_EQ(second.MIXWB, 0.0f);
  const LinkRecord& third = job.Link(3);
  EXPECT_EQ(third.XL1, 50.0f);
  EXPECT_EQ(third.YL1, 50.0f);
  EXPECT_EQ(third.YL2, 150.0f);
  EXPECT_EQ(third.WL, 10.0f);
  EXPECT_EQ(third.LCONT, 0);
  EXPECT_EQ(job.RunSlot(1).VPHL[2], 600.0f);
  EXPECT_EQ(job.RunSlot(1).BRG, 270.0f);
}

TEST_F(JobReader, UnreadableFilesGiveOneErrorBoxAndKeepWhatWasRead) {
  const struct {
    const char* name;
    // Some limits behind the table: 40000 is above 32767, the largest signed 16-bit count, and
    // 1e39 is above the 32-bit real range of about 3.4e38. The decks with 21 or -1 records end at
    // the site line, so error 9 instead of 62 shows that counts are checked before any record is
    // read. The garbage is given its length of 11 because it contains zero bytes, which would
    // otherwise end it early.
    QByteArray bytes;
    const char* box;
  } cases[] = {
      {"empty file", "", "Error 62: Input past end of file"},
      {"no site line", Deck({"t", "1Carbon Monoxide"}), "Error 62: Input past end of file"},
      {"pollutant code is a letter", Deck({"t", "XCarbon", "1 1 1 1 0 0 1 1 1 1"}),
       "Error 13: Type mismatch"},
      {"empty pollutant line", Deck({"t", "", "1 1 1 1 0 0 1 1 1 1"}), "Error 13: Type mismatch"},
      {"letters in a real", Deck({"t", "1", "100.0 abc 0.0 0.0 0 0 1.0 1 1 0.0"}),
       "Error 13: Type mismatch"},
      {"fraction where a count is", Deck({"t", "1", "100.0 28.0 0.0 0.0 1x 0 1.0 1 1 0.0"}),
       "Error 13: Type mismatch"},
      {"count beyond 16 bits", Deck({"t", "1", "100.0 28.0 0.0 0.0 40000 0 1.0 1 1 0.0"}),
       "Error 6: Overflow"},
      {"real beyond 32 bits", Deck({"t", "1", "1e39 28.0 0.0 0.0 0 0 1.0 1 1 0.0"}),
       "Error 6: Overflow"},
      {"21 receptors", Deck({"t", "1", "100.0 28.0 0.0 0.0 21 0 1.0 1 1 0.0"}),
       "Error 9: Subscript out of range"},
      {"21 links", Deck({"t", "1", "100.0 28.0 0.0 0.0 0 21 1.0 1 1 0.0"}),
       "Error 9: Subscript out of range"},
      {"negative count", Deck({"t", "1", "100.0 28.0 0.0 0.0 -1 0 1.0 1 1 0.0"}),
       "Error 9: Subscript out of range"},
      {"truncated receptors",
       Deck({"t", "1", "100.0 28.0 0.0 0.0 2 0 1.0 1 1 0.0", "R1", "R2", "1 2 3"}),
       "Error 62: Input past end of file"},
      {"run cut short", Deck({"t", "1", "100.0 28.0 0.0 0.0 0 0 1.0 1 1 0.0", "11101Hour 1", ""}),
       "Error 62: Input past end of file"},
      {"letter in a run header",
       Deck({"t", "1", "100.0 28.0 0.0 0.0 0 0 1.0 1 1 0.0", "1a101Hour 1"}),
       "Error 13: Type mismatch"},
      {"text in the meteorology",
       Deck({"t", "1", "100.0 28.0 0.0 0.0 0 0 1.0 1 1 0.0", "11101", "", "", "west 1 7 1000 5 0 0"}),
       "Error 13: Type mismatch"},
      {"binary garbage", QByteArray("\x01\x02\xff\r\n\xfe\r\n\0\0\0", 11), "Error 13: Type mismatch"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    job.Reset();
    platform.boxes.clear();
    EXPECT_EQ(Read(c.bytes), ReadOutcome::Failed);
    ExpectError(c.box);
    // This holds for the decks cut off inside a run as well: an unfinished run is not counted.
    EXPECT_EQ(job.NRUNS, 0);
  }
}

TEST_F(JobReader, ValuesReadBeforeAnErrorStay) {
  EXPECT_EQ(Read(Deck({"Partial", "1Carbon Monoxide", "10.0 28.0 0.0 0.0 2 0 1.0 1 1 3.0", "First",
                       "Second", "1 2 3", "4 five 6"})),
            ReadOutcome::Failed);
  ExpectError("Error 13: Type mismatch");
  EXPECT_EQ(job.JOB.str(), "Partial" + std::string(33, ' '));
  EXPECT_EQ(job.Z0, 10.0f);
  EXPECT_EQ(job.ALT, 3.0f);
  // All receptor names come before the first coordinate line, so the second name is already stored
  // when the coordinates fail.
  EXPECT_EQ(job.Receptor(2).RNAME.str(), "Second  ");
  EXPECT_EQ(job.Receptor(1).ZR, 3.0f);
  EXPECT_TRUE(job.Receptor(1).InUse);
  // Fields are stored one at a time as they convert, so "4 five 6" leaves XR at 4 before the
  // second field fails.
  EXPECT_EQ(job.Receptor(2).XR, 4.0f);  // stored before the failing field
}

TEST_F(JobReader, MissingFileIsReported) {
  EXPECT_EQ(ReadFile(QDir(platform.ProgramFolder()).filePath("absent.dat"), job, platform),
            ReadOutcome::Failed);
  ExpectError("Error 53: File not found");
}

// Cut short anywhere or with a byte changed, a written deck is either read or
// refused with one error box at the end; never a crash.
TEST_F(JobReader, DamagedDecksEndWithAtMostOneBox) {
  JobModel source = SampleJob();
  source.NRUNS = 2;
  const QByteArray whole = JobFileBytes(source);
  std::vector<QByteArray> damaged;
  // Every proper prefix of the deck, from the empty file to the one lacking its last byte.
  for (qsizetype n = 0; n < whole.size(); ++n) damaged.push_back(whole.left(n));
  // Every third byte is replaced in turn by each of seven characters, chosen to hit numbers,
  // separators, line ends and text in different ways.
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
    // No refusal is queued here, so a cancelled outcome would mean the reader gave up by itself.
    ASSERT_NE(outcome, ReadOutcome::Cancelled) << bytes.toStdString();
    // Questions (answered OK) may come first; one error box ends a failed read.
    int errors = 0;
    for (const ShownBox& box : platform.boxes) {
      if (box.title != "ERROR") {
        EXPECT_EQ(box.buttons, MsgButtons::OKCancel);
        continue;
      }
      ++errors;
      EXPECT_TRUE(box.text.startsWith("Error ")) << bytes.toStdString();
      // Compares addresses, not contents: the error box must be the very last one shown, with no
      // question after it.
      EXPECT_EQ(&box, &platform.boxes.back());
    }
    EXPECT_EQ(errors, outcome == ReadOutcome::Failed ? 1 : 0) << bytes.toStdString();
    EXPECT_EQ(job.PTYP, 1);
    // The counts must stay within the slots even after a failed read, since other code may use
    // them as loop limits.
    EXPECT_GE(job.NLINK, 0);
    EXPECT_LE(job.NLINK, kLinkSlots);
    EXPECT_LE(job.NRUNS, kRunSlots);
  }
}

// Among these counts, 1 and 8 give a caption with a number, the first in the singular. For 0 and 3
// the text stops after the equals sign and its blank.
TEST(AveragingInterval, CaptionFollowsTheRunCount) {
  EXPECT_EQ(AveragingIntervalCaption(1), "Averaging Interval = 1 hour");
  EXPECT_EQ(AveragingIntervalCaption(8), "Averaging Interval = 8 hours");
  EXPECT_EQ(AveragingIntervalCaption(0), "Averaging Interval = ");
  EXPECT_EQ(AveragingIntervalCaption(3), "Averaging Interval = ");
}

}  // namespace
}  // namespace zph
