#include "model/dispersion/nitrogen_dioxide.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestrel {
namespace {

// Wind 2 m/s (box flushing u * 3.5 = 7), conversion factor 0.0005, element
// with Xe / W2 = 1; ambient NO 0.1, NO2 0.05, O3 0.04 ppm, photolysis 0.01/s,
// 17 degrees C (k1 = 51.7 exp(-5) = 0.348352).
struct Box {
  Run run;
  LinkRun lr;
  explicit Box(float Q, float O3 = 0.04f, float NO = 0.1f, float KR = 0.01f) {
    run.U = 2;
    run.FPPM = 0.0005f;
    run.TEMP = 17;
    run.k1 = NitrogenDioxideRate(run.TEMP);
    run.O3 = O3;
    run.NO = NO;
    run.NO2 = 0.05f;
    run.KR = KR;
    lr.Q = Q;
    lr.W2 = 5;
    PrepareNitrogenDioxide(Job{}, run, lr);
  }
  float Strength(float t) const { return NitrogenDioxideStrength(run, lr, t, 5); }
};

TEST(NitrogenDioxideTest, ReactionRateFromTemperature) {
  EXPECT_NEAR(NitrogenDioxideRate(17), 0.348352, 1e-6);
  EXPECT_NEAR(NitrogenDioxideRate(25), 0.398394, 1e-6);
}

TEST(NitrogenDioxideTest, BoxConcentrations) {
  Box box(1000);
  // 1000 * 0.925 / 7 * 0.0005 * 1.5333333 + 0.1 and 1000 * 0.075 / 7 * 0.0005 + 0.05.
  EXPECT_NEAR(box.lr.NOb, 0.2013095, 1e-6);
  EXPECT_NEAR(box.lr.NO2b, 0.0553571, 1e-6);
}

TEST(NitrogenDioxideTest, WithoutOzoneOrSunlightOnlyDirectNitrogenDioxide) {
  Box box(1000, /*O3=*/0, /*NO=*/0.1f, /*KR=*/0);
  // 7.5 % of Q, times Xe / W2 = 8 / 5, at any travel time.
  for (float t : {1.0f, 100.0f, 1e6f}) EXPECT_NEAR(NitrogenDioxideStrength(box.run, box.lr, t, 8), 120, 0.01) << t;
}

TEST(NitrogenDioxideTest, LongTravelTimeReachesPhotostationaryState) {
  // No traffic: the ambient mix itself is out of balance. a = 0.348352,
  // b = -0.0587693, c = 0.00089341, R = 0.0469994; the steady NO2 gain is
  // (-b - R) / 2a = 0.0168936 ppm, so Qe = 0.0168936 * 7 / 0.0005.
  Box box(0);
  const float steady = box.Strength(5000);  // t R = 235
  EXPECT_NEAR(steady, 236.51, 0.05);
  EXPECT_EQ(box.Strength(50000), steady);
  // After 1 s: 2c (E - 1) / ((1 - E) b + (E + 1) R) with E = exp(R) gives
  // 0.00086775 ppm.
  EXPECT_NEAR(box.Strength(1), 12.1485, 0.005);
}

TEST(NitrogenDioxideTest, HeavyTrafficJustBelowTheExponentLimitIsAlreadySteady) {
  // Q = 100000: NOb = 10.230952, NO2b = 0.5857143, b = -3.5879053,
  // c = 0.1367017, R = 3.5612615. At t = 24.68 s, X = 87.89: exp(X) is still
  // finite, but (1 - E) b is not; the solution is then the steady state
  // (-b - R) / 2a = 0.0382427, so Qe = (0.5857143 + 0.0382427 - 0.05) * 7 / 0.0005.
  Box box(100000);
  EXPECT_NEAR(box.Strength(24.68f), 8035.40, 0.5);
  EXPECT_NEAR(box.Strength(1000), 8035.40, 0.5);
}

TEST(NitrogenDioxideTest, PlumeNotAboveAmbientContributesNothing) {
  EXPECT_EQ(Box(0, /*O3=*/0, /*NO=*/0.1f, /*KR=*/0.01f).Strength(100), 0);  // photolysis only: NO2 falls
  EXPECT_EQ(Box(0, /*O3=*/0, /*NO=*/0.1f, /*KR=*/0).Strength(100), 0);      // nothing happens
}

TEST(NitrogenDioxideTest, DoubleRootStaysFinite) {
  // No sunlight and ozone equal to NO: dN/dt = k1 (0.04 - N)^2, so after 10 s
  // N = 0.04 - 1 / (25 + 10 k1) = 0.0048921 ppm.
  Box box(0, /*O3=*/0.04f, /*NO=*/0.04f, /*KR=*/0);
  EXPECT_NEAR(box.Strength(10), 0.0048921 * 7 / 0.0005, 0.7);
}

}  // namespace
}  // namespace kestrel
