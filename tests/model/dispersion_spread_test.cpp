#include <gtest/gtest.h>

#include "model/dispersion/spread.h"
#include "tests/model/dispersion_fixture.h"

namespace kestrel {
namespace {

using testing::AddLink;
using testing::BasicJob;
using testing::BasicRun;

// With a mixing zone 6.82 m wide the traffic index is VPH / 100.
constexpr float kWidth = 6.82f;

TEST(AdjustStability, EveryBranchOfTheClassShift) {
  struct Case {
    const char* what;
    float vph, u;
    int cls;
    bool compatible;
    float Sz10;
  };
  const Case cases[] = {
      {"class A, light wind", 0, 3.9f, 1, true, 1112},
      {"class A, wind of 4 m/s", 0, 4, 1, false, 99999},
      {"G cannot have 3.5 m/s", 0, 3.5f, 7, false, 99999},
      {"B cannot have 5.5 m/s", 0, 5.5f, 2, false, 99999},
      // D, bin 1: index 1.105 stops in row D at half of 2.21: 219 + 134 * 0.5.
      {"stops in the starting row", 110.5f, 1, 4, true, 286},
      // Index 3: 3 - 2.21 = 0.79 moves to C, 0.79 - 5.61 = -4.82 stops there:
      // 353 + 213 * 0.79 / 5.61.
      {"shifts one class", 300, 1, 4, true, 353 + 213 * 0.79f / 5.61f},
      {"walks past B into A", 1000, 1, 2, true, 1112},
      {"walks into A with 4.2 m/s", 2500, 4.2f, 2, false, 99999},
      // C at 7 m/s meets the barrier 100 at once; index 1 stays: 353 + 213 * 101/100.
      {"stops at the barrier", 100, 7, 3, true, 353 + 213 * 1.01f},
  };
  for (const Case& c : cases) {
    const Stability s = AdjustStability(c.vph, c.u, c.cls, kWidth);
    EXPECT_EQ(s.compatible, c.compatible) << c.what;
    EXPECT_NEAR(s.Sz10, c.Sz10, 0.01f) << c.what;
  }
}

TEST(AdjustStability, ClassBeyondGIsIncompatible) {
  EXPECT_FALSE(AdjustStability(0, 1, 8, 10).compatible);
}

// The transition distance is where the damped crosswind spread reaches the
// mixing zone spread W2 / 0.6744; both time-scale regimes must land there.
TEST(PrepareDispersion, TransitionWhereCrosswindSpreadMatchesZone) {
  struct Case {
    float u, sigth, tolerance;
  };
  const Case cases[] = {
      {5, 20, 1e-4f},  // short travel time: solved exactly
      {1, 2, 0.03f},   // beyond 550 s: the cubic's rounded coefficient 28
  };
  Job job = BasicJob();
  AddLink(job, {0, 0, 0, 100000, 20});
  for (const Case& c : cases) {
    kestrel::Run run = BasicRun(180, c.u, 4, 0);
    run.SIGTH = c.sigth;
    LinkRun lr;
    ASSERT_TRUE(PrepareLink(job, run, 0, lr).ok());
    const Spread sp = ElementSpread(run, lr, lr.Xt);
    EXPECT_GT(lr.Xt, lr.Lh);
    EXPECT_NEAR(sp.sigmaY / (10 / 0.6744f), 1, c.tolerance) << c.u;
  }
}

TEST(PrepareDispersion, InitialVerticalSpread) {
  Job job = BasicJob();
  AddLink(job, {0, 0, 100, 0, 20, 0, kAtGrade});
  AddLink(job, {0, 0, 100, 0, 20, 0, kParkingLot});
  AddLink(job, {0, 0, 100, 0, 20, -5, kDepressed});
  kestrel::Run run = BasicRun(180, 2);  // across the road
  LinkRun lr;
  ASSERT_TRUE(PrepareLink(job, run, 0, lr).ok());
  // Residence time over the 10 m half width at 2 m/s: 5 s.
  EXPECT_NEAR(lr.sigmaZ0, 1.5f + 0.1f * 5, 1e-3);
  ASSERT_TRUE(PrepareLink(job, run, 1, lr).ok());
  EXPECT_EQ(lr.sigmaZ0, 1.0f);
  ASSERT_TRUE(PrepareLink(job, run, 2, lr).ok());
  const float Fd = 0.72f * std::pow(5.0f, 0.83f);
  EXPECT_NEAR(lr.Fd, Fd, 1e-5);
  EXPECT_EQ(lr.FdMarker, -5);
  EXPECT_NEAR(lr.sigmaZ0, 1.5f + 0.1f * Fd * 5, 1e-3);
}

TEST(ElementSpread, PowerLawThroughBothAnchors) {
  Job job = BasicJob();
  AddLink(job, {0, 0, 100, 0, 20});
  kestrel::Run run = BasicRun(180, 2, 1, 0);  // class A: no bend beyond the transition
  LinkRun lr;
  ASSERT_TRUE(PrepareLink(job, run, 0, lr).ok());
  EXPECT_EQ(lr.c, 0);
  EXPECT_NEAR(ElementSpread(run, lr, 10000).sigmaZ, 1112, 0.5);
  EXPECT_EQ(ElementSpread(run, lr, lr.Lh).sigmaZ, lr.sigmaZ0);
  // Time scale 300 s up to 550 s of travel, 0.001 t^2 beyond.
  const float st = 15 * 3.1415925f / 180;
  EXPECT_NEAR(ElementSpread(run, lr, 1000).sigmaY, 1000 * st / (0.9f * std::sqrt(500.0f / 300) + 1), 1e-2);
  EXPECT_NEAR(ElementSpread(run, lr, 2000).sigmaY, 2000 * st / (0.9f * std::sqrt(1000.0f / 1000) + 1), 1e-2);
}

}  // namespace
}  // namespace kestrel
