// Run groups as the model forms them from the run codes, and adding and
// removing runs.
#include "editor/job/run_groups.h"

#include <gtest/gtest.h>

#include <vector>

#include "job_test_support.h"

namespace zph {
namespace {

JobModel WithCodes(const std::vector<int>& codes) {
  JobModel job = testing::SampleJob();
  job.NRUNS = static_cast<std::int16_t>(codes.size());
  for (std::size_t h = 0; h < codes.size(); ++h) {
    job.RunSlot(int(h) + 1).RTYP = static_cast<std::int16_t>(codes[h]);
    job.RunSlot(int(h) + 1).TEMP = float(h + 1);  // tells the runs apart
  }
  return job;
}

struct G {
  int first, last;
  bool closed;
};

TEST(RunGroups, FollowTheCodes) {
  const struct {
    const char* name;
    std::vector<int> codes;
    std::vector<G> groups;
  } cases[] = {
      {"standard runs", {1, 3, 1}, {}},
      {"one group of eight", {2, 2, 2, 2, 2, 2, 2, 9}, {{1, 8, true}}},
      {"a hybrid pair between standard runs", {1, 4, 9, 3}, {{2, 3, true}}},
      {"two groups", {2, 9, 4, 4, 9}, {{1, 2, true}, {3, 5, true}}},
      {"a 9 alone is a run of its own", {1, 9}, {}},
      {"the job ends inside a group", {1, 2, 2}, {{2, 3, false}}},
      {"a run of its own breaks a group off", {2, 2, 1, 2, 9}, {{1, 2, false}, {4, 5, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<RunGroup> groups = RunGroups(WithCodes(c.codes));
    ASSERT_EQ(groups.size(), c.groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
      EXPECT_EQ(groups[g].first, c.groups[g].first);
      EXPECT_EQ(groups[g].last, c.groups[g].last);
      EXPECT_EQ(groups[g].closed, c.groups[g].closed);
    }
  }
  const JobModel two = WithCodes({1, 2, 9, 4, 9});
  EXPECT_EQ(GroupOfRun(two, 1), 0);
  EXPECT_EQ(GroupOfRun(two, 3), 1);
  EXPECT_EQ(GroupOfRun(two, 4), 2);
}

TEST(RunGroups, InsertAndRemoveKeepTheOtherRuns) {
  // Inside a group, the new run joins it, with none of its values given:
  // nothing of the run before is copied into it.
  JobModel job = WithCodes({2, 2, 9});
  ASSERT_TRUE(InsertRun(job, 1));
  EXPECT_EQ(job.NRUNS, 4);
  EXPECT_EQ(job.RunSlot(2).RTYP, 2);
  EXPECT_EQ(job.RunSlot(2).conditionsUnset, 0xffff);
  EXPECT_EQ(job.RunSlot(2).activityUnset[0], 0xff);
  EXPECT_EQ(job.RunSlot(2).TEMP, 0.0f);
  EXPECT_EQ(job.RunSlot(2).RUNNAME.str(), "Hour 2      ");
  EXPECT_EQ(job.RunSlot(3).TEMP, 2.0f);
  EXPECT_EQ(job.RunSlot(4).RTYP, 9);
  // After the run that closes the group, the new run closes it instead.
  ASSERT_TRUE(InsertRun(job, 4));
  EXPECT_EQ(job.RunSlot(4).RTYP, 2);
  EXPECT_EQ(job.RunSlot(5).RTYP, 9);
  ASSERT_EQ(RunGroups(job).size(), 1u);
  EXPECT_EQ(RunGroups(job)[0].last, 5);
  // After a standard run, another standard run.
  JobModel single = WithCodes({1});
  ASSERT_TRUE(InsertRun(single, 1));
  EXPECT_EQ(single.RunSlot(2).RTYP, 1);

  // Removing a run moves the later ones up; the last run cannot go.
  ASSERT_TRUE(RemoveRun(job, 2));
  EXPECT_EQ(job.NRUNS, 4);
  EXPECT_EQ(job.RunSlot(2).TEMP, 2.0f);
  EXPECT_EQ(job.RunSlot(4).RTYP, 9);
  ASSERT_TRUE(RemoveRun(single, 1));
  EXPECT_FALSE(RemoveRun(single, 1));
  EXPECT_EQ(single.NRUNS, 1);

  JobModel full = WithCodes(std::vector<int>(24, 1));
  EXPECT_FALSE(InsertRun(full, 24));
  EXPECT_EQ(full.NRUNS, 24);
}

}  // namespace
}  // namespace zph
