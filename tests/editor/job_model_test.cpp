#include "editor/job/job_model.h"

#include <gtest/gtest.h>

namespace zph {
namespace {

TEST(JobModel, ResetJobHasDefaultsAndNoSlotInUse) {
  JobModel job;
  job.JOB.Set("something");
  job.SCALE = 0.3048f;
  job.Receptor(4).InUse = true;
  job.blnDataChanged = true;
  job.Reset();
  EXPECT_EQ(job.NRECP, 0);
  EXPECT_EQ(job.NLINK, 0);
  EXPECT_EQ(job.NRUNS, 1);
  EXPECT_EQ(job.SCALE, 1.0f);
  EXPECT_FALSE(job.blnDataChanged);
  EXPECT_EQ(job.JOB.str(), std::string(40, ' '));
  EXPECT_EQ(job.POLLUTANT.str(), "Carbon Monoxide" + std::string(15, ' '));
  for (int i = 1; i <= 20; ++i) {
    EXPECT_FALSE(job.Receptor(i).InUse);
    EXPECT_FALSE(job.Link(i).InUse);
    EXPECT_EQ(job.Receptor(i).ZR, 1.8f);
  }
  EXPECT_EQ(job.Receptor(1).RNAME.str(), "Recpt 1 ");
  EXPECT_EQ(job.Receptor(20).RNAME.str(), "Recpt 20");
  EXPECT_EQ(job.Link(1).LNAME.str(), "Link A      ");
  EXPECT_EQ(job.Link(20).LNAME.str(), "Link T      ");
  EXPECT_EQ(job.RunSlot(1).RTYP, 3);
  EXPECT_EQ(job.RunSlot(8).RTYP, 9);
  EXPECT_EQ(job.RunSlot(8).RUNNAME.str(), "Hour 8      ");
  EXPECT_EQ(job.RunSlot(1).CLAS, 7);
  EXPECT_EQ(job.RunSlot(1).MIXH, 1000.0f);
  EXPECT_EQ(job.RunSlot(1).U, 1.0f);
}

TEST(JobModel, TextsAreCutOrPaddedToTheirLength) {
  JobModel job;
  job.JOB.Set(std::string(45, 'x'));
  EXPECT_EQ(job.JOB.str(), std::string(40, 'x'));
  job.JOB.Set("abc");
  EXPECT_EQ(job.JOB.str(), "abc" + std::string(37, ' '));
}

TEST(JobModel, SameJobIgnoresTheFlagsOnly) {
  JobModel a, b;
  b.blnDataChanged = b.blnCancel = true;
  EXPECT_TRUE(a.SameJob(b));
  b.RunSlot(8).EFL[19] = 1;
  EXPECT_FALSE(a.SameJob(b));
  b = a;
  b.Link(20).LCONT = 1;
  EXPECT_FALSE(a.SameJob(b));
}

}  // namespace
}  // namespace zph
