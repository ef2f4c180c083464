#include "editor/job/job_model.h"

#include <gtest/gtest.h>

namespace zph {
namespace {

TEST(JobModel, ResetJobHasDefaultsAndNoSlotInUse) {
  JobModel job;
  job.JOB.Set("something");
  job.SCALE = 0.3048f;
  job.Receptor(4).InUse = true;
  job.unsavedChanges = true;
  job.Reset();
  EXPECT_EQ(job.NRECP, 0);
  EXPECT_EQ(job.NLINK, 0);
  EXPECT_EQ(job.NRUNS, 1);
  EXPECT_EQ(job.SCALE, 1.0f);
  EXPECT_FALSE(job.unsavedChanges);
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
  b.unsavedChanges = b.cancelled = true;
  EXPECT_TRUE(a.SameJob(b));
  b.RunSlot(8).EFL[19] = 1;
  EXPECT_FALSE(a.SameJob(b));
  b = a;
  b.Link(20).LCONT = 1;
  EXPECT_FALSE(a.SameJob(b));
}

// A large job holds the model's large-job slots with the names a fresh job
// gives them; going back to the classic slots keeps what they hold and is
// refused while the job uses more.
TEST(JobModel, LargeSlotsComeAndGoWithTheValuesTheyHold) {
  JobModel job;
  EXPECT_EQ(job.ReceptorSlots(), 20);
  EXPECT_EQ(job.LinkSlots(), 20);
  EXPECT_EQ(job.RunSlots(), 24);
  job.Receptor(3).XR = 12.5f;
  ASSERT_TRUE(job.SetLarge(true));
  EXPECT_EQ(job.ReceptorSlots(), 10000);
  EXPECT_EQ(job.LinkSlots(), 2000);
  EXPECT_EQ(job.RunSlots(), 8784);
  EXPECT_EQ(job.Receptor(3).XR, 12.5f);
  // Eight characters: names past 99 are kept apart in the short form.
  EXPECT_EQ(job.Receptor(99).RNAME.str(), "Recpt 99");
  EXPECT_EQ(job.Receptor(100).RNAME.str(), "R100    ");
  EXPECT_EQ(job.Receptor(10000).RNAME.str(), "R10000  ");
  EXPECT_EQ(job.Link(26).LNAME.str(), "Link Z      ");
  EXPECT_EQ(job.Link(27).LNAME.str(), "Link 27     ");
  EXPECT_EQ(job.Link(2000).LNAME.str(), "Link 2000   ");
  EXPECT_EQ(job.RunSlot(8784).RUNNAME.str(), "Hour 8784   ");
  EXPECT_EQ(job.RunSlot(8784).RTYP, 1);
  EXPECT_FALSE(job.NeedsLarge());

  // One receptor in slot 21: the deck holds one receptor, but the classic
  // slots cannot hold it.
  job.Receptor(21).InUse = true;
  EXPECT_FALSE(job.NeedsLarge());
  EXPECT_FALSE(job.SetLarge(false));
  EXPECT_TRUE(job.Large());
  job.Receptor(21).InUse = false;
  job.NRUNS = 25;
  EXPECT_TRUE(job.NeedsLarge());
  EXPECT_FALSE(job.SetLarge(false));
  job.NRUNS = 24;
  EXPECT_TRUE(job.SetLarge(false));
  EXPECT_EQ(job.ReceptorSlots(), 20);
  EXPECT_EQ(job.Receptor(3).XR, 12.5f);

  // The counts of slots in use decide, wherever the slots are.
  JobModel links;
  links.SetLarge(true);
  for (int l = 100; l < 121; ++l) links.Link(l).InUse = true;
  EXPECT_TRUE(links.NeedsLarge());
}

// Copies share a run's values by link until one writes; a slot never
// written reads as zero, and equality does not see the difference.
TEST(JobModel, PerLinkValuesAreSharedUntilWritten) {
  PerLink<float> a;
  EXPECT_EQ(a[1999], 0.0f);
  a[2] = 5;
  PerLink<float> b = a;
  EXPECT_EQ(&static_cast<const PerLink<float>&>(a)[2], &static_cast<const PerLink<float>&>(b)[2]);
  b[2] = 6;
  EXPECT_EQ(a[2], 5.0f);
  EXPECT_EQ(b[2], 6.0f);
  b[2] = 5;
  EXPECT_TRUE(a == b);
  b[10] = 0;  // a longer run of zeros is the same values
  EXPECT_TRUE(a == b);
  b[10] = 1;
  EXPECT_FALSE(a == b);
  b.Clear();
  EXPECT_TRUE(b == PerLink<float>{});

  JobModel job;
  job.SetLarge(true);
  job.NRUNS = 8784;
  const JobModel snapshot = job;
  job.RunSlot(8000).VPHL[1500] = 900;
  EXPECT_EQ(snapshot.RunSlot(8000).VPHL[1500], 0.0f);
  EXPECT_FALSE(job.SameJob(snapshot));
}

}  // namespace
}  // namespace zph
