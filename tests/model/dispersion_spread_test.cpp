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
      {"E cannot have 5.5 m/s", 0, 5.5f, 5, false, 99999},
      {"F cannot have 4.5 m/s", 0, 4.5f, 6, false, 99999},
      // E at 5 m/s, index 30: 30 - 1.36 - 5.90 - 16.76 = 5.98 reaches B, whose
      // barrier 100 stops the walk: 566 + 546 * 105.98 / 100.
      {"walks on to a barrier", 3000, 5, 5, true, 1144.6508f},
      // C at 6 m/s, index 30: 30 - 25.51 = 4.49 reaches B, where 99 stops the
      // walk; B is kept, with 566 + 546 * 103.49 / 99.
      {"walks on to an impossible entry", 3000, 6, 3, true, 1136.7630f},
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

// Wind along the road, so W2 / sin(phi) is far beyond the solution Xc:
// A = W2 / 0.6744; short travel: s = (sqrt(4 st A + c0^2) + c0) / (2 st) with
// c0 = 0.9 A / sqrt(300 u); beyond 550 s Cardano's root of s^3 - (A/st) s -
// 28 sqrt(u) A / st = 0, unless its discriminant is negative.
TEST(PrepareDispersion, TransitionDistanceByRegime) {
  struct Case {
    const char* what;
    float w, u, sigth, Xt;
  };
  const Case cases[] = {
      {"short travel", 20, 5, 20, 49.4184f},
      {"cubic", 20, 1, 2, 836.127f},  // discriminant 3.2529e7
      {"negative discriminant keeps the short-travel root", 40, 1, 0.3f, 97613.8f},
  };
  for (const Case& c : cases) {
    Job job = BasicJob();
    AddLink(job, {0, 0, 0, 200000, c.w});
    kestrel::Run run = BasicRun(180, c.u, 4, 0);
    run.SIGTH = c.sigth;
    LinkRun lr;
    ASSERT_TRUE(PrepareLink(job, run, 0, lr).ok());
    EXPECT_NEAR(lr.Xt / c.Xt, 1, 2e-5) << c.what;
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

// A 20 m road straight across a 1 m/s wind: Lh = Xt = 10 m, sigma-z0 = 2.5 m,
// and a traffic index of VPH * 6.82 / 2000. Beyond Xt the vertical spread
// bends from the link's own 10 km value towards the ambient one.
TEST(PrepareDispersion, VerticalSpreadBendsTowardsTheAmbientValue) {
  struct Case {
    const char* what;
    int cls;
    float vph;
    float Sz10, Sa10, c, sigmaZ10km;
  };
  const Case cases[] = {
      // D with index 3.41 shifts to C: 353 + 213 * (5.61 - 4.41) / 5.61.
      // b = ln(398.56 / 2.5) / ln 1000 = 0.73418; c = ln(219 / 398.56) / ln(1000)^2
      // needs no limit, and sigma-z meets the ambient 219 m at 10 km.
      {"bent to the ambient value", 4, 1000, 398.5615f, 219, -0.012548f, 219},
      // G with index 20.46 walks past B into A: 1112. ln(22 / 1112) / ln(1000)^2
      // = -0.082211 would turn the growth negative before 10 km, so c =
      // -b / (2 ln 1000) with b = ln(1112 / 2.5) / ln 1000 = 0.88272; at 10 km
      // sigma-z = 1112 exp(c ln(1000)^2) = 52.726 m.
      {"bend limited", 7, 6000, 1112, 22, -0.063894f, 52.726f},
  };
  Job job = BasicJob();
  AddLink(job, {0, 0, 100000, 0, 20});
  for (const Case& c : cases) {
    kestrel::Run run = BasicRun(180, 1, c.cls, c.vph);
    LinkRun lr;
    ASSERT_TRUE(PrepareLink(job, run, 0, lr).ok()) << c.what;
    EXPECT_NEAR(lr.Xt, 10, 1e-4) << c.what;
    EXPECT_NEAR(lr.sigmaZ0, 2.5f, 1e-5) << c.what;
    EXPECT_NEAR(lr.Sz10, c.Sz10, 1e-2) << c.what;
    EXPECT_NEAR(lr.Sa10, c.Sa10, 1e-3) << c.what;
    EXPECT_NEAR(lr.c, c.c, 2e-6) << c.what;
    EXPECT_NEAR(ElementSpread(run, lr, 10000).sigmaZ, c.sigmaZ10km, 0.02f) << c.what;
  }
}

// Between two walls the ambient spread follows the traffic over the whole
// canyon: 1000 veh/h over 20 + 20 m give index 1.705, which stays in D at
// 219 + 134 * 1.705 / 2.21. One wall keeps the table value.
TEST(PrepareDispersion, AmbientSpreadBetweenTwoWalls) {
  struct Case {
    float right, left, Sa10;
  };
  const Case cases[] = {{20, 20, 322.3801f}, {20, 0, 219}, {0, 20, 219}};
  for (const Case& c : cases) {
    Job job = BasicJob();
    AddLink(job, {0, 0, 0, 1000, 20, 0, kAtGrade, c.right, c.left});
    kestrel::Run run = BasicRun(180, 1, 4, 1000);
    LinkRun lr;
    ASSERT_TRUE(PrepareLink(job, run, 0, lr).ok());
    EXPECT_NEAR(lr.Sa10, c.Sa10, 1e-3) << c.right << "/" << c.left;
    EXPECT_NEAR(lr.Sz10, 398.5615f, 1e-2);  // the link's own width, index 3.41
  }
}

TEST(ElementSpread, TimeScaleJumpsAfter550Seconds) {
  // At 1 m/s: up to 550 s TL = 300 s; just beyond, TL = 0.001 t^2 = 302.51 s.
  // sigma-y = x sigma-theta / (0.9 sqrt(t / TL) + 1) with sigma-theta 15 degrees.
  Job job = BasicJob();
  AddLink(job, {0, 0, 100, 0, 20});
  kestrel::Run run = BasicRun(180, 1, 4, 0);
  LinkRun lr;
  ASSERT_TRUE(PrepareLink(job, run, 0, lr).ok());
  EXPECT_NEAR(ElementSpread(run, lr, 550).sigmaY, 64.90097f, 2e-4);
  EXPECT_NEAR(ElementSpread(run, lr, 550.01f).sigmaY, 65.05042f, 2e-4);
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
