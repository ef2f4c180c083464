// Values the report has no room for: the width of a rendered number, the
// values of a job named by their place, and the question before a run.
#include <gtest/gtest.h>

#include "e2e_harness.h"
#include "editor/checks/report_fit.h"
#include "editor/jobfile/job_file_writer.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

TEST(ReportFit, RenderedWidthFollowsTheReportsNumberForms) {
  struct Case {
    double value;
    int decimals;
    int width;
    const char* text;  // what the report writes, worked out by hand
  };
  const Case cases[] = {
      {0.04, 1, 2, ".0"},       {123.45, 1, 5, "123.5"}, {100, 1, 5, "100.0"},
      {0.5, 2, 3, ".50"},       {270, 0, 4, "270."},     {0.4, 0, 2, "0."},
      {-0.04, 1, 2, ".0"},      {-12.25, 1, 5, "-12.3"}, {99999, -1, 5, "99999"},
      {-9999.5, -1, 6, "-10000"}, {0.4, -1, 1, "0"},     {999.96, 1, 6, "1000.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(RenderedWidth(c.value, c.decimals), c.width) << c.text;
}

JobModel JobWithOneLinkAndReceptor() {
  JobModel job;
  job.NLINK = 1;
  LinkRecord& link = job.Link(1);
  link.XL2 = 100;
  link.WL = 10;
  link.InUse = true;
  job.NRECP = 1;
  job.Receptor(1).XR = 30;
  job.Receptor(1).InUse = true;
  job.RunSlot(1).VPHL[0] = 1000;
  job.RunSlot(1).EFL[0] = 10;
  return job;
}

TEST(ReportFit, NamesTheValuesTooWideForTheirFields) {
  JobModel job = JobWithOneLinkAndReceptor();
  EXPECT_TRUE(ValuesTooWide(job).isEmpty());

  job.Link(1).XL1 = 123456;        // I(5)
  job.Receptor(1).XR = -123456;    // I(6): "-123456" is 7
  job.RunSlot(1).VPHL[0] = 100000;  // I(5)
  job.RunSlot(1).U = 100;           // R(5.1): "100.0" fits a standard run
  EXPECT_EQ(ValuesTooWide(job),
            (QStringList{"Link A, X1 = 123456 (6 places, the report has 5)",
                         "Link A, Traffic Volume = 100000 (6 places, the report has 5)",
                         "Recpt 1, X = -123456 (7 places, the report has 6)"}));
  // A multi-run report prints the wind speed in R(4.1).
  job = JobWithOneLinkAndReceptor();
  job.NRUNS = 8;
  for (int h = 1; h <= 7; ++h) job.RunSlot(h).RTYP = 2;
  job.RunSlot(8).RTYP = 9;
  job.RunSlot(3).U = 100;
  EXPECT_EQ(ValuesTooWide(job), QStringList{"Hour 3, Wind Speed = 100 (5 places, the report has 4)"});
}

void MakeRunGroup(JobModel& job) {
  job.NRUNS = 8;
  for (int h = 1; h <= 7; ++h) job.RunSlot(h).RTYP = 2;
  job.RunSlot(8).RTYP = 9;
}

void MakeIntersection(JobModel& job) { job.Link(1).TYPE = kIntersectionLink; }

// Each field at its edge: the widest value that still prints, and the
// smallest past it (halves round away from zero, so x.5 is already wider).
TEST(ReportFit, EveryPrintedValueIsCheckedAgainstItsOwnField) {
  struct Case {
    void (*set)(JobModel&, float);
    float fits;
    float wide;
    const char* line;
  };
  const Case cases[] = {
      {[](JobModel& j, float v) { MakeIntersection(j); j.Link(1).STPL = v; }, 9999.4f, 9999.5f,
       "Link A, Stop Line Distance = 9999.5 (5 places, the report has 4)"},  // I(4)
      {[](JobModel& j, float v) { MakeIntersection(j); j.Link(1).SPD = v; }, 99.4f, 99.5f,
       "Link A, Approach Speed = 99.5 (4 places, the report has 3)"},  // R(3.0): "99." and "100."
      {[](JobModel& j, float v) { MakeIntersection(j); j.RunSlot(1).INT[0].NDLA = std::int16_t(v); }, 999, 1000,
       "Link A, Vehicles Queued = 1000 (4 places, the report has 3)"},  // I(3)
      {[](JobModel& j, float v) { MakeIntersection(j); j.RunSlot(1).INT[0].NDLA = std::int16_t(v); }, -99, -100,
       "Link A, Vehicles Queued = -100 (4 places, the report has 3)"},
      {[](JobModel& j, float v) { MakeIntersection(j); j.RunSlot(1).INT[0].EFI = v; }, 99.99f, 100,
       "Link A, Idle Emission Factor = 100 (6 places, the report has 5)"},  // R(5.2): "100.00"
      {[](JobModel& j, float v) { MakeIntersection(j); j.RunSlot(1).INT[0].IDT2 = v; }, 999.4f, 999.5f,
       "Link A, Idle Time at Queue End = 999.5 (5 places, the report has 4)"},  // R(4.0): "1000."
      // Several runs of their own reports: each run's signal values by its hour.
      {[](JobModel& j, float v) {
         MakeIntersection(j);
         j.NRUNS = 2;
         j.RunSlot(1).RTYP = j.RunSlot(2).RTYP = 1;
         j.RunSlot(2).INT[0].NCYC = std::int16_t(v);
       },
       9999, 10000, "Link A, Vehicles per Cycle Hour 2 = 10000 (5 places, the report has 4)"},  // I(4)
      {[](JobModel& j, float v) { j.RunSlot(1).SIGTH = v; }, 9999.4f, 9999.5f,
       "Hour 1, Wind Direction Std. Dev. = 9999.5 (6 places, the report has 5)"},  // R(5.0): "10000."
      {[](JobModel& j, float v) { MakeRunGroup(j); j.RunSlot(1).SIGTH = v; }, 999.99f, 1000,
       "Hour 1, Wind Direction Std. Dev. = 1000 (7 places, the report has 6)"},  // R(6.2): "1000.00"
      {[](JobModel& j, float v) { j.PTYP = kNitrogenDioxide; j.RunSlot(1).O3 = v; }, 9.99f, 10,
       "Hour 1, Ozone O3 = 10 (5 places, the report has 4)"},  // R(4.2): "10.00"
      {[](JobModel& j, float v) { j.PTYP = kNitrogenDioxide; j.RunSlot(1).KR = v; }, 9.999f, 10,
       "Hour 1, Photolysis Rate KR = 10 (6 places, the report has 5)"},  // R(5.3): "10.000"
      {[](JobModel& j, float v) { j.VD = v; }, -9.9f, -10,
       "Deposition Velocity = -10 (5 places, the report has 4)"},  // R(4.1): "-10.0"
      {[](JobModel& j, float v) { j.PTYP = kParticulate; j.VS = v; }, 99.9f, 100,
       "Settling Velocity = 100 (5 places, the report has 4)"},  // R(4.1): "100.0"
  };
  for (const Case& c : cases) {
    JobModel job = JobWithOneLinkAndReceptor();
    c.set(job, c.fits);
    EXPECT_TRUE(ValuesTooWide(job).isEmpty()) << c.line << ": " << ValuesTooWide(job).join('|').toStdString();
    c.set(job, c.wide);
    EXPECT_EQ(ValuesTooWide(job), QStringList{c.line});
  }
}

// A value its report does not print cannot come out as asterisks, however
// wide it is.
TEST(ReportFit, ValuesTheReportDoesNotPrintAreNotNamed) {
  struct Case {
    const char* what;
    void (*set)(JobModel&);
  };
  const Case cases[] = {
      {"signal values of a link that is no intersection", [](JobModel& j) { j.RunSlot(1).INT[0].NDLA = 1000; }},
      {"intersection values in a run group", [](JobModel& j) {
         MakeIntersection(j);
         MakeRunGroup(j);
         j.Link(1).STPL = 100000;
         j.RunSlot(1).INT[0].NDLA = 1000;
       }},
      {"settling velocity of carbon monoxide (the model takes zero)", [](JobModel& j) { j.VS = 1000; }},
      {"nitrogen dioxide values of a carbon monoxide job", [](JobModel& j) { j.RunSlot(1).O3 = 100; }},
      {"ambient concentration of a nitrogen dioxide job", [](JobModel& j) {
         j.PTYP = kNitrogenDioxide;
         j.RunSlot(1).AMB = 1000;
       }},
      {"molecular weight", [](JobModel& j) { j.MOLWT = 1e7f; }},
  };
  for (const Case& c : cases) {
    JobModel job = JobWithOneLinkAndReceptor();
    c.set(job);
    EXPECT_TRUE(ValuesTooWide(job).isEmpty()) << c.what << ": " << ValuesTooWide(job).join('|').toStdString();
  }
}

// Before a run the values are named; Cancel keeps the model from starting,
// OK runs it.
TEST(ReportFit, TheRunAsksFirst) {
  ZphHarness h;
  JobModel sample = SampleJob();
  sample.Receptor(1).XR = 1234567;
  const QString path = h.InFolder("wide.dat");
  ASSERT_TRUE(WriteBytes(path, JobFileBytes(sample)));
  h.platform.AnswerDialog(path);
  QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);
  h.platform.boxes.clear();
  for (MsgResult answer : {MsgResult::Cancel, MsgResult::OK}) {
    h.platform.AnswerBox(answer);
    h.RunToEnd();
    ASSERT_GE(h.platform.boxes.size(), 1u);
    EXPECT_EQ(h.platform.boxes[0].text,
              "The report has no room for these values and will print them as asterisks:\r\n\r\n"
              "Recpt 1, X = 1234567 (7 places, the report has 6)\r\n\r\nRun anyway?");
    EXPECT_EQ(h.platform.processes.size(), answer == MsgResult::OK ? 1u : 0u);
    h.platform.boxes.clear();
  }
}

}  // namespace
}  // namespace zph::testing
