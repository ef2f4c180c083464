#include <gtest/gtest.h>

#include "model/dispersion/link_run.h"
#include "tests/model/dispersion_fixture.h"

namespace kestrel {
namespace {

using testing::AddLink;
using testing::BasicJob;
using testing::BasicRun;

TEST(CompassBearing, AxesAndDiagonals) {
  struct Case {
    float dx, dy, bearing;
  };
  const Case cases[] = {
      {0, 1, 360},   // due north is 360, never 0
      {1, 0, 90},    {0, -1, 180}, {-1, 0, 270},
      {1, 1, 45},    {1, -1, 135}, {-1, -1, 225}, {-1, 1, 315},
  };
  for (const Case& c : cases) {
    const double len = std::sqrt(double(c.dx) * c.dx + double(c.dy) * c.dy);
    EXPECT_NEAR(CompassBearing(c.dx, c.dy, len), c.bearing, 1e-3) << c.dx << "," << c.dy;
  }
}

TEST(CompassBearing, LengthShorterThanDxIsRaised) {
  // A rounded length below |dx| would put acos outside its domain.
  EXPECT_FLOAT_EQ(CompassBearing(3, 0, 2.9999), 90);
  EXPECT_FLOAT_EQ(CompassBearing(-3, 0, 2.9999), 270);
}

TEST(PrepareLink, WindLinkAngleAndGrowthBase) {
  struct Case {
    float brg;        // wind from
    float phiDeg;     // after clamping
    float G;
  };
  // North-pointing link (bearing 360).
  const Case cases[] = {
      {180, 0.00017f * 180 / 3.1415925f, 1.1f},  // wind-to 0 against bearing 360: along the road
      {0, 0.00017f * 180 / 3.1415925f, 1.1f},    // along the road the other way
      {270, 1.5706f * 180 / 3.1415925f, 4.016f}, // across the road: 90 degrees clamped
      {90, 1.5706f * 180 / 3.1415925f, 4.016f},
      {225, 45, 45.0f * 45 * 45 / 250000 + 1.1f},
      {30, 30, 30.0f * 30 * 30 / 250000 + 1.1f},  // wind-to 210: |210 - 360| = 150 folds to 30
  };
  Job job = BasicJob();
  AddLink(job, {0, 0, 0, 500});
  for (const Case& c : cases) {
    kestrel::Run run = BasicRun(c.brg);
    LinkRun lr;
    ASSERT_TRUE(PrepareLink(job, run, 0, lr).ok());
    EXPECT_FLOAT_EQ(lr.bearing, 360);
    EXPECT_NEAR(lr.phiDeg, c.phiDeg, 1e-3) << c.brg;
    EXPECT_NEAR(lr.G, c.G, 1e-5) << c.brg;
  }
}

TEST(PrepareLink, SourceHeightAndLineStrength) {
  Job job = BasicJob();
  AddLink(job, {0, 0, 100, 0, 10, -4, kDepressed});
  AddLink(job, {0, 0, 100, 0, 10, 4, kFill});
  AddLink(job, {0, 0, 100, 0, 10, 4, kBridge});
  kestrel::Run run = BasicRun(180, 1, 4, 1000, 10);
  const float expectedHs[] = {0, 0, 4};
  for (int j = 0; j < 3; ++j) {
    LinkRun lr;
    ASSERT_TRUE(PrepareLink(job, run, j, lr).ok());
    EXPECT_EQ(lr.Hs, expectedHs[j]) << j;
    EXPECT_FLOAT_EQ(lr.W2, 5);
    EXPECT_NEAR(lr.Q, 1726, 1e-2);  // 1000 veh/h * 10 g/mile * 0.1726
  }
}

}  // namespace
}  // namespace kestrel
