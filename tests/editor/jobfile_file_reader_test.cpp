/*
 * Checks what reading a job file puts into a JobModel, which boxes it shows and what the job looks
 * like when written out again. A test builds a deck by hand or with JobFileBytes, or takes a
 * fixture file, reads it into the fixture's `job` and compares fields, outcome and the boxes the
 * scripted platform recorded. Several tests then write the job again and compare single lines,
 * whose indexes count from 0. Platform and job last for one whole test, so a test that reads more
 * than once clears the boxes or resets the job where leftovers would count, and queues an answer
 * before the read that asks for it.
 */
#include "editor/jobfile/job_file_reader.h"

#include <gtest/gtest.h>

#include <QDir>

#include "editor/jobfile/job_file_writer.h"
#include "editor/jobfile/parse_key.h"
#include "editor/platform/scripted_platform.h"
#include "job_reader_harness.h"
#include "job_test_support.h"

namespace zph {
namespace {

using testing::Deck;
using testing::ReadBytes;
using testing::SampleJob;
using testing::JobReader;
using testing::WriteBytes;

const QString kTitle = QStringLiteral("ZPH - Version 1.30");
const QString kUnitsQuestion = QStringLiteral(
    "Sorry, this program is only designed to handle units of meters and feet\r\n"
    "Continue reading this file?");

// Fields past the count are dropped, not left joined to the last one: "1 2 3 4" with a count of 2
// gives "1" and "2".
TEST(ParseKey, SplitsAtRunsOfBlanksUpToTheFieldCount) {
  using V = std::vector<std::string>;
  EXPECT_EQ(ParseKey("1 2 3", 10), (V{"1", "2", "3"}));
  EXPECT_EQ(ParseKey("   1    2  ", 10), (V{"1", "2"}));
  EXPECT_EQ(ParseKey("1 2 3 4", 2), (V{"1", "2"}));
  EXPECT_EQ(ParseKey("1000.0 ", 20), (V{"1000.0"}));
  EXPECT_EQ(ParseKey("abc", 3), (V{"abc"}));
  // An empty line gives one empty field, but a line of blanks gives no field at all, so a caller
  // cannot take the first field for granted.
  EXPECT_EQ(ParseKey("", 3), (V{""}));
  EXPECT_EQ(ParseKey("   ", 3), (V{}));
}

TEST_F(JobReader, WrittenJobsReadBackUnchanged) {
  JobModel sample = SampleJob();
  const QByteArray bytes = JobFileBytes(sample);
  EXPECT_EQ(Read(bytes), ReadOutcome::Completed);
  EXPECT_TRUE(job.SameJob(sample));
  EXPECT_TRUE(platform.boxes.empty());

  // Values differ by slot and by field, so a value that lands in the wrong slot or column breaks
  // the comparison. Some, such as 5.9 and 0.3048, have no exact float, so their written text has
  // to decode to the very same float.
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
    l.LNAME.Set("Road number " + std::to_string(i));
    // Runs through types 1 to 5: link 4 gets 5, link 5 gets 1. Type 6 is left out, as it brings a
    // geometry record of its own, which the intersection test covers.
    l.TYPE = static_cast<std::int16_t>(1 + i % 5);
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
    // Seven runs of code 4 closed by a 9 form one group of eight.
    run.RTYP = h == 8 ? 9 : 4;
    run.NEWINT = 0;
    for (int l = 0; l < 20; ++l) {
      // Slots count from 1 but the values by link from 0, so VPHL[l] belongs to Link(l + 1). In
      // run 3, index 4 holds 304 and its emission factor is 5.5, both for link 5.
      run.VPHL[l] = 100.0f * h + l;
      run.EFL[l] = 0.5f * h + l;
    }
    run.BRG = 45.0f * h;
    run.U = 0.5f + h;
    // Stays within 1 to 7: run 6 gets class 7, run 7 class 1 and run 8 class 2.
    run.CLAS = static_cast<std::int16_t>(h % 7 + 1);
    run.MIXH = 50.0f * h;
    run.SIGTH = 5.0f + h;
    run.AMB = 0.5f * h;
    run.TEMP = -5.0f * h;
  }
  // The bytes are made from a copy, so `big` stays the untouched value that the read is compared
  // with.
  JobModel bigCopy = big;
  platform.boxes.clear();
  job.Reset();
  const QByteArray eightHours = JobFileBytes(bigCopy);
  EXPECT_EQ(Read(eightHours), ReadOutcome::Completed);
  EXPECT_TRUE(job.SameJob(big));
  EXPECT_TRUE(platform.boxes.empty());
  // A carbon monoxide job of eight runs, read and saved without a change, is
  // written byte for byte as it was.
  JobModel again = job;
  EXPECT_EQ(JobFileBytes(again), eightHours);
}

// The site line holds, in order, Z0, MOLWT, VS, VD, NRECP, NLINK, SCALE, the two name flags and
// ALT. Extra blanks before, between and after them do not shift the values.
TEST_F(JobReader, LooseSiteLineAndTheShortFeetFactor) {
  // With no links, a run's volume and emission factor records still take a line each, hence the
  // two empty strings before the meteorology.
  EXPECT_EQ(Read(Deck({"t", "1Carbon Monoxide", "  100.0   28.0 0.0  0.0 0 0   0.3   1 1   12.5  ",
                       "11101Hour 1", "", "", "0.0 1.0 7 1000.0 0.0 0.0 0.0"})),
            ReadOutcome::Completed);
  EXPECT_EQ(job.SCALE, 0.3048f);
  EXPECT_EQ(job.ALT, 12.5f);
  EXPECT_EQ(job.Z0, 100.0f);
  EXPECT_EQ(job.NRUNS, 1);
  EXPECT_TRUE(platform.boxes.empty());
}

// The site line is decoded column by column, as the model decodes it; the
// feet factor's texts stand for feet whatever float they decode to.
TEST_F(JobReader, FeetFactorIsRecognisedByItsText) {
  const struct {
    const char* scale;
    float read;
    bool asked;
  } cases[] = {
      {"0.3", 0.3048f, false}, {"0.3048", 0.3048f, false}, {"0.5", 0.5f, true},
      {"1", 1.0f, false},      {"1.0", 1.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    job.Reset();
    platform.boxes.clear();
    // The question is asked inside the read, so its answer has to be queued first.
    if (c.asked) platform.AnswerBox(MsgResult::OK);
    // A named string, because Deck takes plain character pointers and this one must stay valid
    // until the deck is built.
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

// Without the last three values the name flags and the altitude are 0. The line after the site
// line is then already the receptor's position, and the receptor keeps the default name of its
// slot.
TEST_F(JobReader, SiteLineWithSevenValuesExpectsNoNameLines) {
  EXPECT_EQ(Read(Deck({"t", "1Carbon Monoxide", "100.0 28.0 0.0 0.0 1 1 1.0", "30.0 5.0 1.8",
                       "1 0.0 -50.0 0.0 50.0 0.0 10.0 0 0 0", "11101Hour 1", "1000.0", "10.0",
                       "270.0 1.0 7 1000.0 5.0 0 0"})),
            ReadOutcome::Completed);
  EXPECT_EQ(job.LNAMEF, 0);
  EXPECT_EQ(job.RNAMEF, 0);
  EXPECT_EQ(job.ALT, 0.0f);
  EXPECT_EQ(job.Receptor(1).RNAME.str(), "Recpt 1 ");
  EXPECT_EQ(job.Receptor(1).YR, 5.0f);
  EXPECT_TRUE(job.Receptor(1).InUse);
  EXPECT_EQ(job.Link(1).WL, 10.0f);
  EXPECT_EQ(job.RunSlot(1).SIGTH, 5.0f);
  // Saved again, the job keeps its flags and so writes no name records.
  JobModel written = job;
  const QStringList lines = QString::fromLatin1(JobFileBytes(written)).split("\r\n");
  // The writer puts out all ten values, including the three the deck had left out.
  EXPECT_EQ(lines[2], "100.0 28.0 0.0 0.0 1 1 1.0 0 0 0.0");
  EXPECT_EQ(lines[3], "30.0 5.0 1.8");
}

// Free-form records: blanks, commas or tabs between values, continued over
// lines until the record has its values; what is left on its last line is
// ignored.
TEST_F(JobReader, FreeFormRecordsSpanLinesAndTakeCommas) {
  // Receptor 2 is gathered from "40", "0" and "2.5 99", and the 99 is dropped. Link 1 takes five
  // values from each of two lines, and link 2 ignores "extra". The two volumes also span two
  // lines, with a comma ending the first. Each new record starts on a fresh line.
  EXPECT_EQ(Read(Deck({"t", "1", "100.0 28.0 0.0 0.0 2 2 1.0 0 0 0.0", "30,0,1.8", "40", "0",
                       "2.5 99", "1\t0 -50 0 50", "0 10 0 0 0", "1 50 -50 50 50 0 12 0 0 0 extra",
                       "11101Run one", "1000.0,", "2e3", "10 20", "270,1,7,1000,5,0.5,10"})),
            ReadOutcome::Completed);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(job.NRECP, 2);
  EXPECT_EQ(job.Receptor(2).XR, 40.0f);
  EXPECT_EQ(job.Receptor(2).ZR, 2.5f);
  EXPECT_EQ(job.Link(1).YL2, 50.0f);
  EXPECT_EQ(job.Link(1).WL, 10.0f);
  EXPECT_EQ(job.Link(2).WL, 12.0f);
  EXPECT_EQ(job.RunSlot(1).VPHL[1], 2000.0f);
  EXPECT_EQ(job.RunSlot(1).EFL[1], 20.0f);
  EXPECT_EQ(job.RunSlot(1).AMB, 0.5f);
  EXPECT_EQ(job.RunSlot(1).RUNNAME.str(), "Run one     ");
  EXPECT_EQ(job.NRUNS, 1);
}

TEST_F(JobReader, ValuesBeyondTheLinksAreIgnored) {
  JobModel sample = SampleJob();
  QByteArray bytes = JobFileBytes(sample);
  // The line ends on both sides make the pattern match the whole volume line, not the 1000.0
  // inside the meteorology record. "4x" is no number, yet it does no harm, because values past the
  // job's single link are not decoded.
  bytes.replace("\r\n1000.0 \r\n", "\r\n1000.0 2000 3e3 4x\r\n");
  EXPECT_EQ(Read(bytes), ReadOutcome::Completed);
  EXPECT_EQ(job.RunSlot(1).VPHL[0], 1000.0f);
  EXPECT_EQ(job.RunSlot(1).VPHL[1], 0.0f);
  EXPECT_FALSE(job.Link(2).InUse);
  JobModel written = job;
  const QStringList lines = QString::fromLatin1(JobFileBytes(written)).split("\r\n");
  // Seven job lines and the run header come first, so index 8 is the volume line.
  EXPECT_EQ(lines[8], "1000.0 ");
}

// A record a run does not supply keeps the values of the run before; a blank
// column of the header reads as 0; the run name is columns 6 to 17.
TEST_F(JobReader, RunsKeepTheValuesInForceNamesAndCodes) {
  // After the run type, the header's columns 2, 3 and 5 tell whether volumes, emission factors and
  // meteorology follow. The second run's "21" supplies volumes only, so the line after "500.0" is
  // already the next header; "9   1Last" supplies meteorology only.
  EXPECT_EQ(Read(Deck({"t", "1", "100.0 28.0 0.0 0.0 0 1 1.0 1 1 0.0", "Link A",
                       "1 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0", "21101First hour  x", "1000.0",
                       "10.0", "270.0 1.0 7 1000.0 5.0 0.0 10.0", "21", "500.0",
                       "9   1Last", "90 2 5 800 10 1 15"})),
            ReadOutcome::Completed);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(job.PTYP, 1);
  EXPECT_EQ(job.POLLUTANT.str(), std::string(30, ' '));
  ASSERT_EQ(job.NRUNS, 3);
  const RunRecord& one = job.RunSlot(1);
  // The name field is twelve characters wide: the two blanks after "hour" belong to it and the x
  // in column 18 does not.
  EXPECT_EQ(one.RUNNAME.str(), "First hour  ");
  EXPECT_EQ(one.RTYP, 2);
  const RunRecord& two = job.RunSlot(2);
  EXPECT_EQ(two.RTYP, 2);
  EXPECT_EQ(two.NEWEF, 0);
  EXPECT_EQ(two.NEWMET, 0);
  EXPECT_EQ(two.VPHL[0], 500.0f);
  EXPECT_EQ(two.EFL[0], 10.0f);  // in force from the first run
  EXPECT_EQ(two.BRG, 270.0f);
  EXPECT_EQ(two.MIXH, 1000.0f);
  EXPECT_EQ(two.RUNNAME.str(), std::string(12, ' '));
  const RunRecord& three = job.RunSlot(3);
  EXPECT_EQ(three.RTYP, 9);
  EXPECT_EQ(three.VPHL[0], 500.0f);
  EXPECT_EQ(three.BRG, 90.0f);
  EXPECT_EQ(three.CLAS, 5);
  EXPECT_EQ(three.RUNNAME.str(), "Last        ");
  // Written again, each run supplies what it supplied.
  JobModel written = job;
  const QStringList lines = QString::fromLatin1(JobFileBytes(written)).split("\r\n");
  // Five job lines, four for the first run and two for each of the others make 13; the split adds
  // an empty piece after the last line end.
  ASSERT_EQ(lines.size(), 14);
  EXPECT_EQ(lines[9], "21000            ");
  EXPECT_EQ(lines[10], "500.0 ");
  EXPECT_EQ(lines[11], "90001Last        ");
  EXPECT_EQ(lines[12], "90.0 2.0 5 800.0 10.0 1.0 15.0");
}

TEST_F(JobReader, RunsPastTwentyFourMakeALargeJobUpToTheModelsLimit) {
  JobModel sample = SampleJob();
  sample.NRUNS = 24;
  for (int h = 1; h <= 24; ++h) {
    sample.RunSlot(h).TEMP = static_cast<float>(h);
    sample.RunSlot(h).RUNNAME.Set("Run " + std::to_string(h));
  }
  QByteArray bytes = JobFileBytes(sample);
  EXPECT_EQ(Read(bytes), ReadOutcome::Completed);
  EXPECT_EQ(job.NRUNS, 24);
  EXPECT_FALSE(job.Large());
  EXPECT_EQ(job.RunSlot(24).TEMP, 24.0f);
  EXPECT_EQ(job.RunSlot(24).RUNNAME.str(), "Run 24      ");

  // The appended runs carry 9 degrees, which sets run 25 apart from run 24 with its 24 degrees, so
  // an overwritten last slot would show.
  const QByteArray run = "11101Hour N\r\n1.0 \r\n1.0 \r\n0.0 1.0 7 1000.0 5.0 0.0 9.0\r\n";
  bytes += run;
  EXPECT_EQ(Read(bytes), ReadOutcome::Completed);
  EXPECT_TRUE(job.Large());
  EXPECT_EQ(job.NRUNS, 25);
  EXPECT_EQ(job.RunSlot(24).TEMP, 24.0f);
  EXPECT_EQ(job.RunSlot(25).TEMP, 9.0f);
  EXPECT_EQ(job.RunSlot(25).RUNNAME.str(), "Hour N      ");

  // Adds 8759 runs to the 25 already there, which makes exactly 8784, the most a job can hold.
  for (int h = 26; h <= 8784; ++h) bytes += run;
  EXPECT_EQ(Read(bytes), ReadOutcome::Completed);
  EXPECT_EQ(job.NRUNS, 8784);
  // 7 job lines, 4 lines a run: the 8785th header is line 7 + 4 * 8784 + 1.
  bytes += run;
  const JobModel before = job;
  EXPECT_EQ(Read(bytes), ReadOutcome::Failed);
  // The boxes are not cleared in this test, so a single box here also proves that the three
  // earlier reads showed none, not even when the job became a large one.
  ExpectError("This file cannot be read: line 35144 (run header): MORE THAN 8784 RUNS IN THE DECK.\r\n"
              "The job in the window is unchanged.");
  EXPECT_TRUE(job.SameJob(before));
}

TEST_F(JobReader, OtherUnitsAskFirst) {
  const QByteArray deck = Deck({"t", "1Carbon Monoxide", "100.0 28.0 0.0 0.0 0 0 0.5 1 1 7.0",
                                "11101Hour 1", "", "", "0.0 1.0 7 1000.0 0.0 0.0 0.0"});
  platform.AnswerBox(MsgResult::OK);
  EXPECT_EQ(Read(deck), ReadOutcome::Completed);
  ExpectOnlyBox(kUnitsQuestion, kTitle, MsgButtons::OKCancel);
  EXPECT_EQ(job.SCALE, 0.5f);
  EXPECT_EQ(job.ALT, 7.0f);
  EXPECT_EQ(job.NRUNS, 1);

  platform.boxes.clear();
  job.Reset();
  // The same deck with the other answer. A refusal is an outcome of its own and not an error: the
  // question stays the only box, and neither the factor 0.5 nor the altitude 7 reaches the job.
  platform.AnswerBox(MsgResult::Cancel);
  EXPECT_EQ(Read(deck), ReadOutcome::Cancelled);
  ExpectOnlyBox(kUnitsQuestion, kTitle, MsgButtons::OKCancel);
  EXPECT_EQ(job.SCALE, 1.0f);  // the job is left as it was
  EXPECT_EQ(job.ALT, 0.0f);
  EXPECT_EQ(job.NRUNS, 1);
}

// With pollutant code 2 the meteorology record has ten values: the temperature comes straight
// after SIGTH, where a carbon monoxide job has AMB, and O3, NO, NO2 and KR follow it.
TEST_F(JobReader, NitrogenDioxideJobKeepsItsChemistry) {
  const QByteArray deck =
      Deck({"NO2 job", "2Nitrogen Dioxide", "100.0 46.0 1.0 2.0 0 0 1.0 1 1 0.0", "11101Hour 1",
            "", "", "270.0 1.0 7 1000.0 5.0 10.0 0.05 0.1 0.02 0.004"});
  EXPECT_EQ(Read(deck), ReadOutcome::Completed);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(job.PTYP, 2);
  EXPECT_EQ(job.POLLUTANT.str(), "Nitrogen Dioxide" + std::string(14, ' '));
  EXPECT_EQ(job.MOLWT, 46.0f);
  EXPECT_EQ(job.VS, 1.0f);
  EXPECT_EQ(job.VD, 2.0f);
  const RunRecord& run = job.RunSlot(1);
  EXPECT_EQ(run.TEMP, 10.0f);
  EXPECT_EQ(run.O3, 0.05f);
  EXPECT_EQ(run.NO, 0.1f);
  EXPECT_EQ(run.NO2, 0.02f);
  EXPECT_EQ(run.KR, 0.004f);
  JobModel written = job;
  const QStringList lines = QString::fromLatin1(JobFileBytes(written)).split("\r\n");
  ASSERT_EQ(lines.size(), 8);
  // The code digit is followed by the name padded to its full 30 characters.
  EXPECT_EQ(lines[1], "2Nitrogen Dioxide              ");
  EXPECT_EQ(lines[6], "270.0 1.0 7 1000.0 5.0 10.0 0.05 0.1 0.02 0.004");
}

TEST_F(JobReader, IntersectionLinksKeepTheirGeometryAndRunRecords) {
  EXPECT_EQ(ReadFile(EDITOR_FIXTURES "/intersection_links.dat", job, platform),
            ReadOutcome::Completed);
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_EQ(job.NLINK, 3);
  const LinkRecord& crossing = job.Link(2);
  EXPECT_EQ(crossing.LNAME.str(), "Crossing    ");
  // A type 6 link is followed by a second record with STPL, DCLT, ACCT and SPD.
  EXPECT_EQ(crossing.TYPE, 6);
  EXPECT_EQ(crossing.XL1, -10.0f);
  EXPECT_EQ(crossing.WL, 12.0f);
  EXPECT_EQ(crossing.STPL, 20.0f);
  EXPECT_EQ(crossing.DCLT, 2.0f);
  EXPECT_EQ(crossing.ACCT, 3.0f);
  EXPECT_EQ(crossing.SPD, 30.0f);
  EXPECT_EQ(job.Link(3).TYPE, 3);
  EXPECT_EQ(job.Link(3).YL2, 200.0f);
  ASSERT_EQ(job.NRUNS, 2);
  // INT is indexed by link from 0 like the volumes, so INT[1] belongs to link 2, the crossing.
  const IntersectionRun& signal = job.RunSlot(2).INT[1];
  EXPECT_EQ(signal.NCYC, 60);
  EXPECT_EQ(signal.NDLA, 20);
  EXPECT_EQ(signal.VPHO, 400.0f);
  EXPECT_EQ(signal.EFI, 2.5f);
  EXPECT_EQ(signal.IDT1, 10.0f);
  EXPECT_EQ(signal.IDT2, 20.0f);
  EXPECT_EQ(job.RunSlot(2).VPHL[1], 556.0f);
  EXPECT_EQ(job.RunSlot(2).CLAS, 6);
  // Written again, the geometry follows its link and each run's signal
  // record follows its emission factors.
  JobModel written = job;
  const QStringList lines = QString::fromLatin1(JobFileBytes(written)).split("\r\n");
  EXPECT_EQ(lines[9], "6 -10.0 0.0 10.0 0.0 0.0 12.0 0.0 0.0 0");
  EXPECT_EQ(lines[10], "20.0 2.0 3.0 30.0");
  // The 1 in column 4 announces the signal records. They come after the header, volumes and
  // emission factors, hence index 15 below.
  EXPECT_EQ(lines[12], "11111Hour 1      ");
  EXPECT_EQ(lines[15], "60 20 400.0 2.5 10.0 20.0");
}

// When a link's LCONT is 1, the next link's record leaves out XL1 and YL1 and has eight values
// instead of ten. The reader fills them from the end of the link before: link 1 ends at (0, 0), so
// link 2 starts there, and link 3 starts at (50, 50), where link 2 ends.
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
  // A 0 ends the chain; a link after this one would need its own start point.
  EXPECT_EQ(third.LCONT, 0);
  EXPECT_EQ(job.RunSlot(1).VPHL[2], 600.0f);
  EXPECT_EQ(job.RunSlot(1).BRG, 270.0f);
  // Saved again, the chained links keep their short form.
  JobModel written = job;
  const QStringList lines = QString::fromLatin1(JobFileBytes(written)).split("\r\n");
  EXPECT_EQ(lines[8], "1 0.0 -100.0 0.0 0.0 0.0 10.0 0.0 0.0 1");
  EXPECT_EQ(lines[9], "2 50.0 50.0 -1.0 12.0 0.0 0.0 1");
  EXPECT_EQ(lines[10], "1 50.0 150.0 0.0 10.0 0.0 0.0 0");
}

// A file that cannot be read names its line and what is wrong, and leaves
// the job as it was.
TEST(AveragingInterval, CaptionFollowsTheRunCount) {
  EXPECT_EQ(AveragingIntervalCaption(1), "Averaging Interval = 1 hour");
  EXPECT_EQ(AveragingIntervalCaption(8), "Averaging Interval = 8 hours");
  // A count of 0 leaves out both number and unit but keeps the blank after the equals sign. Only a
  // count of 1 takes the singular "hour".
  EXPECT_EQ(AveragingIntervalCaption(0), "Averaging Interval = ");
  EXPECT_EQ(AveragingIntervalCaption(3), "Averaging Interval = 3 hours");
  EXPECT_EQ(AveragingIntervalCaption(24), "Averaging Interval = 24 hours");
}

}  // namespace
}  // namespace zph
