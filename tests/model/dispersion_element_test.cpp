#include <gtest/gtest.h>

#include <cmath>

#include "model/dispersion/element_contribution.h"
#include "tests/model/dispersion_fixture.h"

namespace kestrel {
namespace {

TEST(GaussTail, FourDigitApproximation) {
  // (0.3194 - 0.3566 + 1.7815 - 1.8213 + 1.3303) * 0.3989 at x = 0.
  EXPECT_NEAR(GaussTail(0), 1.2533 * 0.3989, 1e-12);
  EXPECT_NEAR(GaussTail(0), 0.49994, 1e-5);
  // Close to the normal tail, and the same on both sides.
  EXPECT_NEAR(GaussTail(1), 0.158655, 2e-4);
  EXPECT_NEAR(GaussTail(3), 0.0013499, 2e-5);
  EXPECT_EQ(GaussTail(-1.7), GaussTail(1.7));
}

// A link across the wind whose spreads are set by hand: sigma-z stays at its
// initial 5 m (x below Lh), and at x = 100 m, u = 1 m/s, sigma-theta = 0.1 rad
// the crosswind spread is 100 * 0.1 / (0.9 * sqrt(100/300) + 1) = 6.5805 m.
struct HandElement : ::testing::Test {
  Job job = testing::BasicJob();
  kestrel::Run run = testing::BasicRun(180);
  LinkRun lr;
  PairFrame pf;
  Element el;

  void SetUp() override {
    run.MIXH = 0;
    lr.W = 20;
    lr.W2 = 10;
    lr.phi = 1.5706f;
    lr.phiDeg = lr.phi * kRadToDeg;
    lr.sinPhi = std::sin(lr.phi);
    lr.cosPhi = std::cos(lr.phi);
    lr.tanPhi = std::tan(lr.phi);
    lr.Lh = 1000;
    lr.sigmaZ0 = 5;
    lr.Xt = 1e9f;
    lr.sigmaTheta = 0.1f;
    pf.D = 100;
    // An element 20 m long straight upwind: its shadow is the 20 m wide
    // plateau of strength Q * Xe / W2 = 1.
    el.e = 10;
    el.yc = 0;
    el.Ye = (el.e - lr.W2 * lr.tanPhi) * lr.sinPhi + lr.W2 / lr.cosPhi;
    el.Yp = std::fabs((el.e - lr.W2 / lr.tanPhi) * lr.sinPhi);
    el.Yr = el.Ye - el.Yp;
    el.Xe = 10;
    el.x = 100;
    el.yo = 0;
    el.Q = 1;
  }

  float Contribute() {
    float C = 0;
    EXPECT_EQ(ElementContribution(job, run, lr, pf, el, C).kind, Contribution::Kind::kAdded);
    return C;
  }
};

TEST_F(HandElement, GroundLevelOnTheAxis) {
  // Bounds +-10/6.5805 = +-1.5196 sigma; strips 1.52..1..0..-1..-1.52 cover
  // the plateau. The outer strips take tail(1) - tail(1.5196); the two that
  // end at 0 take 1 - tail(0) - tail(1). So S = 2 (1 - 0.49994) - 2 tail(1.5196)
  // = 1.00012 - 2 * 0.064297 = 0.87153, and with the ground image V = 2:
  // C = 2 * 0.399 / (5 * 1) * S.
  EXPECT_NEAR(Contribute(), 2 * 0.399 / 5 * 0.87153, 5e-5);
}

TEST_F(HandElement, LowMixingLidAddsItsImages) {
  const float open = Contribute();
  // Lid at 10 m with sigma-z 5: n = +-1 add 4 exp(-8); n = +-2 add 4 exp(-32).
  run.MIXH = 10;
  const double V = 2 + 4 * std::exp(-8.0) + 4 * std::exp(-32.0);
  EXPECT_NEAR(Contribute() / open, V / 2, 1e-6);
}

TEST_F(HandElement, DepressedSectionFactorFadesBesideTheCut) {
  const float flat = Contribute();
  lr.H = -4;
  lr.Fd = 2;
  lr.FdMarker = -4;
  struct Case {
    double D, factor;
  };
  // Full factor over the road, fading linearly to 1 at W2 + 3|H| = 22 m.
  const Case cases[] = {{0, 2}, {10, 2}, {16, 1.5}, {-16, 1.5}, {22, 1}, {40, 1}};
  for (const Case& c : cases) {
    pf.D = c.D;
    EXPECT_NEAR(Contribute() / flat, c.factor, 1e-5) << c.D;
  }
}

// A receptor 60 m above the source under a 5 m lid (sigma-z 5 m): image n
// sits (10 n + 60) / 5 = 2n + 12 sigma away. n = 0 gives exp(-72), n >= 1 no
// more than exp(-98) (counted 0), while n = -1 .. -12 come back through the
// receptor's level: V = 2 (1 + 2 (e^-2 + e^-8 + e^-18 + e^-32 + e^-50 +
// e^-72)), and the series ends after n = -13, when all four terms are 0.
// 10 m higher the pair n = 0 is already 0 and ends the series at once.
TEST_F(HandElement, ImageSeriesStopsOnlyWhenBothSidesVanish) {
  const float ground = Contribute();
  run.MIXH = 5;
  pf.Ze = 60;
  EXPECT_NEAR(Contribute() / ground, 1.2713415, 1e-6);
  pf.Ze = 70;
  EXPECT_EQ(Contribute(), 0);
}

TEST_F(HandElement, FarToTheSideIsOutOfRange) {
  el.yo = 10 + 4 * 6.5805f;  // more than three sigma beyond the shadow's edge
  float C = 0;
  const Contribution c = ElementContribution(job, run, lr, pf, el, C);
  EXPECT_EQ(c.kind, Contribution::Kind::kOutOfRange);
  EXPECT_LT(c.UB, -3);
  EXPECT_EQ(C, 0);
}

TEST_F(HandElement, DeepDepositionArgumentSkipsTheElement) {
  job.vdEffective = 1;  // A = (Ze + Hs)/(sqrt2 sz) + vd sz/(sqrt2 Kz) far above 9
  float C = 0;
  EXPECT_EQ(ElementContribution(job, run, lr, pf, el, C).kind, Contribution::Kind::kSkipped);
  EXPECT_EQ(C, 0);
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

// Deposition and settling on the hand element: Ze = Hs = 0, sigma-z 5 m and
// Kz = 25 * 1 / (2 * 100) = 0.125, so Vd' sigma-z / Kz = 40 Vd' and the
// deposition argument is A = 40 Vd' / sqrt 2; without a lid V = 2.
TEST_F(HandElement, DepositionAndSettlingFactors) {
  struct Case {
    const char* what;
    float vdEffective, vs;
    double ratio;
    float Ze = 0, Hs = 0;
  };
  const Case cases[] = {
      // A = 2.8284, t = 1 / (1 + 0.47047 A) = 0.42909, the erfc formula gives
      // 6.3994e-5 and Dp = sqrt(2 pi) exp(8) * 4 * 6.3994e-5 = 1.91247.
      {"deposition", 0.1f, 0, (2 - 1.91247) / 2},
      // A = 6: the four-constant erfc runs 31 % high, Dp = 2.0815 is held at
      // 2.0 and the ground image is used up exactly.
      {"deposition capped", 6 * 1.4142135f / 40, 0, 0},
      // exp(-(0.05 * 5 / 0.125)^2 / 8) = exp(-0.5).
      {"settling", 0, 0.05f, 0.60653066},
      // Receptor 0.5 m above the source: exp(-0.5 * 0.05 / 0.25 - 0.5) = exp(-0.6).
      {"settling above the source", 0, 0.05f, 0.54881164, 1, 0.5f},
  };
  for (const Case& c : cases) {
    pf.Ze = c.Ze;
    lr.Hs = c.Hs;
    job.vdEffective = 0;
    job.vs = 0;
    const float open = Contribute();
    job.vdEffective = c.vdEffective;
    job.vs = c.vs;
    EXPECT_NEAR(Contribute() / open, c.ratio, 2e-5) << c.what;
  }
}

// Wind at 45 degrees to a 10 m zone, receptor on the centre line at the
// centre of a 20 m element: Xe = 5 / sin 45 = 7.0711, the receptor's x is
// replaced by Xe / 2 = 3.5355 (sigma-y 0.32208 m), and only the part of the
// element upwind of the receptor counts: Blo = -7.0711, Aup = 14.142,
// Cn = 3.5355. The whole +-3 sigma band lies on the plateau under the ceiling
// (m + 7.0711) / 14.142, whose strip means pair up to 1 around the receptor:
// S = Qe (1 - tail(0) - tail(3)) = 0.49871 Qe with Qe = Q Xe / W2 = 1.41421.
TEST_F(HandElement, NearFieldCountsTheUpwindPartOnly) {
  lr.W = 10;
  lr.W2 = 5;
  lr.phi = 45 * kDegToRad;
  lr.phiDeg = 45;
  lr.sinPhi = std::sin(lr.phi);
  lr.cosPhi = std::cos(lr.phi);
  lr.tanPhi = std::tan(lr.phi);
  pf.D = 0;
  el.e = 10;
  el.yc = 0;
  el.Ye = (el.e - lr.W2 * lr.tanPhi) * lr.sinPhi + lr.W2 / lr.cosPhi;
  el.Yp = std::fabs((el.e - lr.W2 / lr.tanPhi) * lr.sinPhi);
  el.Yr = el.Ye - el.Yp;
  el.Xe = lr.W2 / lr.sinPhi;
  el.x = el.Xe / 2;
  el.yo = 0;
  // 0.399 / 5 * 1.414214 * 0.498709 * 2 = 0.1125628; the strip from 0 to
  // 1 sigma ends at zero and so takes 1 - tail(1) - tail(0), not the
  // difference of the two tails, which is 1.2e-4 smaller.
  EXPECT_NEAR(Contribute(), 0.1125628, 2e-6);

  // The same element 10 m behind the foot (yc = -20, wholly on the negative
  // side) with the receptor on its axis: Aup = yo = 0 and Cn = -(W2 + D)
  // cos(phi) = -3.5355, so UB = 0 and the ceiling is (0 - m) / 14.142: strip
  // means 0.011387, 0.034162, 0.056937 at m = -0.5, -1.5, -2.5 sigma with
  // P = 1 - tail(0) - tail(1), tail(1) - tail(2), tail(2) - tail(3):
  // C = 0.399 / 5 * 1.414214 * 0.0077958 * 2 = 0.0022003.
  el.yc = -20;
  EXPECT_NEAR(Contribute(), 0.0022003, 1e-7);
}

}  // namespace
}  // namespace kestrel
