// Values the report has no room for: the width of a rendered number, the
// values of a job named by their place, and the question before a run.
#include <gtest/gtest.h>

#include "e2e_harness.h"
#include "editor/checks/report_fit.h"
#include "editor/jobfile/job_writer.h"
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
                         "Receptor 1, X = -123456 (7 places, the report has 6)"}));
  // A multi-run report prints the wind speed in R(4.1).
  job = JobWithOneLinkAndReceptor();
  job.NRUNS = 8;
  for (int h = 1; h <= 7; ++h) job.RunSlot(h).RTYP = 2;
  job.RunSlot(8).RTYP = 9;
  job.RunSlot(3).U = 100;
  EXPECT_EQ(ValuesTooWide(job), QStringList{"Hour 3, Wind Speed = 100 (5 places, the report has 4)"});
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
    QTest::mouseClick(h.w().cmdRun(), Qt::LeftButton);
    ASSERT_GE(h.platform.boxes.size(), 1u);
    EXPECT_EQ(h.platform.boxes[0].text,
              "The report has no room for these values and will print them as asterisks:\r\n\r\n"
              "Receptor 1, X = 1234567 (7 places, the report has 6)\r\n\r\nRun anyway?");
    EXPECT_EQ(h.platform.processes.size(), answer == MsgResult::OK ? 1u : 0u);
    h.platform.boxes.clear();
  }
}

}  // namespace
}  // namespace zph::testing
