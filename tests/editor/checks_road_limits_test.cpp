// Values no road has: asked about when typed (the link by its name, the
// number as typed), named before a run, and a deck read from a file opens
// as it is. The legend of values that large still fits.
#include <gtest/gtest.h>

#include "e2e_harness.h"
#include "editor/checks/road_limits.h"
#include "editor/jobfile/job_file_writer.h"
#include "editor/results/colour_scale.h"
#include "editor/tables/activity_fields.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

TEST(RoadLimits, QuestionsOnlyBeyondARoad) {
  EXPECT_EQ(RoadQuestion("VPHL", "1e30", "South leg"), QString("Keep 1e30 vehicles per hour for South leg?"));
  EXPECT_EQ(RoadQuestion("EFL", " 5000 ", "Ring"), QString("Keep 5000 grams per vehicle-mile for Ring?"));
  EXPECT_FALSE(RoadQuestion("VPHL", "20000", "South leg"));  // a busy road, not past it
  EXPECT_FALSE(RoadQuestion("EFL", "1000", "South leg"));
  EXPECT_FALSE(RoadQuestion("MIXH", "1e30", "South leg"));
}

struct RoadValues : ::testing::Test {
  ZphHarness h;
  void OpenSouthLeg(float traffic) {
    JobModel job = SampleJob();
    job.Link(1).LNAME.Set("South leg");
    job.RunSlot(1).VPHL[0] = traffic;
    h.OpenJob(job, "leg.dat");
  }
};

TEST_F(RoadValues, AskedWhenTypedAndNamedBeforeARun) {
  OpenSouthLeg(1000);
  h.platform.boxes.clear();
  h.ClickTab(3);
  const int traffic = activity::Col(1, activity::kTraffic);
  h.platform.AnswerBox(MsgResult::Cancel);
  ZphHarness::TypeCell(h.w().grdA(), 1, traffic, "1e30");
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{"Keep 1e30 vehicles per hour for South leg?"});
  EXPECT_EQ(h.w().grdA()->TextMatrix(1, traffic), "1000");  // declined: kept as it was
  EXPECT_EQ(h.job.RunSlot(1).VPHL[0], 1000.0f);

  h.platform.boxes.clear();
  ZphHarness::TypeCell(h.w().grdA(), 1, traffic, "1e30");  // OK, this time
  EXPECT_EQ(h.BoxTexts().size(), 1u);
  EXPECT_EQ(h.w().grdA()->TextMatrix(1, traffic), "1e30");
  EXPECT_EQ(h.job.RunSlot(1).VPHL[0], 1e30f);

  h.platform.boxes.clear();
  h.platform.AnswerBox(MsgResult::Cancel);
  h.RunToEnd();
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{"These values are beyond what a road can have:\r\n\r\n"
                                               "South leg, Traffic Volume = 1e30 vehicles per hour\r\n\r\nRun anyway?"});
  EXPECT_TRUE(h.platform.processes.empty());

  // Run anyway: the report's field is named too, the same way.
  h.platform.boxes.clear();
  h.platform.AnswerBox(MsgResult::OK);
  h.platform.AnswerBox(MsgResult::Cancel);
  h.RunToEnd();
  ASSERT_EQ(h.BoxTexts().size(), 2u);
  EXPECT_TRUE(h.BoxTexts()[1].contains("South leg, Traffic Volume = 1e30 (31 places, the report has 5)"))
      << h.BoxTexts()[1].toStdString();
}

TEST_F(RoadValues, ADeckFromAFileOpensAsItIs) {
  h.platform.boxes.clear();
  OpenSouthLeg(1e30f);
  EXPECT_TRUE(h.platform.boxes.empty());
  EXPECT_EQ(h.job.RunSlot(1).VPHL[0], 1e30f);
}

// Edges of 0 to 3.7e26 ppm, as such a run gives, print short enough for
// the legend; everyday values keep their plain decimals.
TEST(RoadLimits, LegendEdgesOfHugeValuesFit) {
  const ColourScale huge = ColourScale::For(0, 3.7e26);
  for (double edge : huge.Edges()) EXPECT_LE(huge.EdgeText(edge).size(), 9) << huge.EdgeText(edge).toStdString();
  const ColourScale everyday = ColourScale::For(0.5, 2.5);
  EXPECT_EQ(everyday.EdgeText(everyday.Edges().back()), everyday.EdgeText(2.5));
  EXPECT_FALSE(everyday.EdgeText(2.5).contains('e'));
}

}  // namespace
}  // namespace zph::testing
