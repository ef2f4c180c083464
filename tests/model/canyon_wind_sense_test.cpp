// A wall stands where the deck puts it, whichever way the wind blows along
// the road: the reflections of a bluff or a canyon must not depend on which
// end of the road the wind comes from, nor on which end the deck names first.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/dispersion/link_run.h"
#include "tests/model/dispersion_fixture.h"

namespace kestrel {
namespace {

constexpr float kWestWind = 270, kEastWind = 90;

// An east-west road 1000 m long through the origin, from end 1 at x1 to end 2
// at -x1, 20 m wide, with the deck's two widths (right, then left, looking
// from end 1 to end 2). The receptors stand halfway along it, so that both
// wind senses see 500 m of road upwind, at distances ys north (+) and south (-).
std::vector<float> Concentrations(float x1, float right, float left, const std::vector<float>& ys, float brg) {
  Job job = testing::BasicJob();
  testing::AddLink(job, {x1, 0, -x1, 0, 20, 0, kAtGrade, right, left});
  for (float y : ys) testing::AddReceptor(job, 0, y);
  Results r;
  EXPECT_TRUE(testing::Compute(job, testing::BasicRun(brg, 1, 4, 5000, 100), r).ok());
  std::vector<float> c;
  for (int i = 0; i < job.NRECP; ++i) c.push_back(r.C[i][0]);
  return c;
}

TEST(CanyonWindSense, WallsReflectOnTheirOwnSideForBothWindSenses) {
  // South is the right of a road from west to east. The receptors stand
  // between the road and the south wall, on the road, and on the north side
  // (between the road and the north wall where there is one, else in the open).
  const std::vector<float> ys = {-15, -5, 0, 5, 10, 14};
  struct Case {
    const char* what;
    float right, left;  // from west to east
  };
  const Case cases[] = {
      {"open road", 0, 0},
      {"bluff to the south", 20, 0},
      {"bluff to the north", 0, 15},
      {"canyon", 20, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto west = Concentrations(-500, c.right, c.left, ys, kWestWind);
    const auto east = Concentrations(-500, c.right, c.left, ys, kEastWind);
    // The same road with its ends and its widths swapped has its walls in the
    // same places: the same floats, in both wind senses.
    EXPECT_EQ(Concentrations(500, c.left, c.right, ys, kWestWind), west);
    EXPECT_EQ(Concentrations(500, c.left, c.right, ys, kEastWind), east);
    // The wind is never exactly along the road (the smallest wind-road angle
    // is 0.00017 rad, in one sense of rotation), so the two senses are mirror
    // images to about 0.3 per cent, the open road's own difference; a wall
    // mirrored on the wrong side changes the near receptors by tens of per cent.
    for (std::size_t i = 0; i < ys.size(); ++i) {
      ASSERT_GT(west[i], 0) << ys[i];
      EXPECT_NEAR(east[i] / west[i], 1, 0.004) << "receptor at y = " << ys[i];
    }
  }
}

}  // namespace
}  // namespace kestrel
