#include <gtest/gtest.h>

#include "model/dispersion/element_contribution.h"
#include "model/dispersion/spread.h"
#include "tests/model/dispersion_fixture.h"

namespace kestrel {
namespace {

using testing::AddLink;
using testing::AddReceptor;
using testing::BasicJob;
using testing::BasicRun;
using testing::Compute;

// Two roads crossing at an angle and receptors on both sides of both.
Job CrossingJob(float dx, float dy) {
  Job job = BasicJob();
  AddLink(job, {-500 + dx, 0 + dy, 500 + dx, 0 + dy, 20});
  AddLink(job, {-300 + dx, -400 + dy, 300 + dx, 400 + dy, 14});
  const float pts[][2] = {{0, 30}, {120, 60}, {-200, -40}, {60, -150}, {-30, 400}, {10, 0}};
  for (const auto& p : pts) AddReceptor(job, p[0] + dx, p[1] + dy);
  return job;
}

void ExpectSameTable(const Job& job, const Results& a, const Results& b, float relTol) {
  for (int i = 0; i < job.NRECP; ++i) {
    for (int j = 0; j < job.NLINK; ++j) {
      EXPECT_NEAR(a.C[i][j], b.C[i][j], relTol * std::fabs(a.C[i][j]) + 1e-6f) << i << "," << j;
    }
  }
}

TEST(StandardRun, TranslatingTheSiteChangesNothing) {
  for (float brg : {200.0f, 45.0f, 333.0f}) {
    Results here, there;
    ASSERT_TRUE(Compute(CrossingJob(0, 0), BasicRun(brg), here).ok());
    ASSERT_TRUE(Compute(CrossingJob(2500, -1200), BasicRun(brg), there).ok());
    ExpectSameTable(CrossingJob(0, 0), here, there, 1e-3f);
  }
}

TEST(StandardRun, DoublingEmissionsDoublesEveryShare) {
  const Job job = CrossingJob(0, 0);
  Results once, twice;
  ASSERT_TRUE(Compute(job, BasicRun(200, 1, 4, 1000, 7), once).ok());
  // Emission factors only: the class shift follows the traffic volume.
  ASSERT_TRUE(Compute(job, BasicRun(200, 1, 4, 1000, 14), twice).ok());
  int nonZero = 0;
  for (int i = 0; i < job.NRECP; ++i) {
    for (int j = 0; j < job.NLINK; ++j) {
      EXPECT_FLOAT_EQ(twice.C[i][j], 2 * once.C[i][j]) << i << "," << j;
      nonZero += once.C[i][j] > 0;
    }
  }
  EXPECT_GT(nonZero, 6);
}

TEST(StandardRun, MirrorImageSiteGivesMirrorImageResults) {
  // A road along x, the wind straight across it; receptors mirrored in x = 0.
  Job job = BasicJob();
  AddLink(job, {-500, 0, 500, 0});
  const float pts[][2] = {{-100, 40}, {100, 40}, {-480, 15}, {480, 15}, {-300, 200}, {300, 200}};
  for (const auto& p : pts) AddReceptor(job, p[0], p[1]);
  Results r;
  ASSERT_TRUE(Compute(job, BasicRun(180), r).ok());
  for (int i = 0; i < job.NRECP; i += 2) {
    EXPECT_GT(r.C[i][0], 0) << i;
    EXPECT_NEAR(r.C[i][0], r.C[i + 1][0], 1e-3f * r.C[i][0]) << i;
  }
}

TEST(StandardRun, ConcentrationFallsWithDistanceDownwind) {
  // From the downwind edge of the 10 m mixing zone outwards. On the centre
  // line only the upwind half of the zone reaches the receptor.
  Job job = BasicJob();
  AddLink(job, {-1000, 0, 1000, 0});
  const float distances[] = {5, 12, 25, 50, 100, 200, 500, 1000, 3000};
  for (float d : distances) AddReceptor(job, 30, d);
  AddReceptor(job, 30, 0);
  for (float brg : {180.0f, 210.0f, 240.0f}) {
    Results r;
    ASSERT_TRUE(Compute(job, BasicRun(brg), r).ok());
    for (int i = 1; i < 9; ++i) EXPECT_LT(r.C[i][0], r.C[i - 1][0]) << brg << " at " << distances[i];
    EXPECT_GT(r.C[9][0], 0);
    EXPECT_LT(r.C[9][0], r.C[0][0]);
  }
}

TEST(StandardRun, LongRoadAcrossTheWindActsAsAnInfiniteLineSource) {
  // Every element lies 100 m upwind of the receptor, so the walk must cover
  // the crosswind plume once, without gaps or overlaps: C = 2 Q / (sqrt(2 pi)
  // sigma-z u), with the 0.27 % beyond three sigma cut off.
  Job job = BasicJob();
  AddLink(job, {-5000, 0, 5000, 0});
  AddReceptor(job, 0, 100, 0);
  AddReceptor(job, 37, 100, 0);
  kestrel::Run run = BasicRun(180, 1, 4, 1000, 10);
  LinkRun lr;
  ASSERT_TRUE(PrepareLink(job, run, 0, lr).ok());
  const float sigmaZ = ElementSpread(run, lr, 100).sigmaZ;
  const double expected = 2 * 0.399 * 1726 * (1 - 2 * 0.00135) / (sigmaZ * 1);
  Results r;
  ASSERT_TRUE(Compute(job, run, r).ok());
  EXPECT_NEAR(r.C[0][0] / expected, 1, 0.005);
  EXPECT_NEAR(r.C[1][0] / expected, 1, 0.005);
}

TEST(StandardRun, NothingReachesAReceptorUpwind) {
  Job job = BasicJob();
  AddLink(job, {-1000, 0, 1000, 0});
  AddReceptor(job, 0, -50);
  AddReceptor(job, 0, 50);
  Results r;
  ASSERT_TRUE(Compute(job, BasicRun(180), r).ok());  // wind from the south
  EXPECT_EQ(r.C[0][0], 0);
  EXPECT_GT(r.C[1][0], 0);
  EXPECT_EQ(r.canyonCode[0][0], kCanyonNone);
}

TEST(StandardRun, WindSpeedIncompatibilityStopsBeforeTheNextLink) {
  // Class B at 4.2 m/s: heavy traffic on link B shifts it to A, which cannot
  // have 4 m/s or more.
  Job job = BasicJob();
  for (int j = 0; j < 3; ++j) AddLink(job, {-500, j * 100.0f, 500, j * 100.0f});
  AddReceptor(job, 0, 250);
  kestrel::Run run = BasicRun(180, 4.2f, 2, 100);
  run.VPHL[1] = 4000;
  Results r;
  const RunOutcome out = Compute(job, run, r);
  EXPECT_EQ(out.kind, RunOutcome::Kind::kWindSpeedIncompatible);
  EXPECT_EQ(out.link, 1);
  EXPECT_GT(r.C[0][0], 0);
  EXPECT_EQ(r.C[0][2], 0);
}

TEST(StandardRun, LinkWithoutWidthOrLengthContributesNothing) {
  // Elements of such a link would never advance along it.
  Job job = BasicJob();
  AddLink(job, {-500, 0, 500, 0, 0});
  AddLink(job, {20, 20, 20, 20, 0});
  AddReceptor(job, 0, 50);
  Results r;
  ASSERT_TRUE(Compute(job, BasicRun(180), r).ok());
  EXPECT_EQ(r.C[0][0], 0);
  EXPECT_EQ(r.C[0][1], 0);
}

TEST(StandardRun, ParticulateSettlingAndDepositionLowerGroundLevels) {
  Job job = BasicJob();
  job.PTYP = 4;
  AddLink(job, {-500, 0, 500, 0});
  AddReceptor(job, 0, 80);
  Results inert, settling;
  ASSERT_TRUE(Compute(job, BasicRun(180), inert).ok());
  job.vs = 0.01f;
  job.vd = 0.02f;
  job.vdEffective = job.vd - job.vs / 2;
  ASSERT_TRUE(Compute(job, BasicRun(180), settling).ok());
  EXPECT_GT(settling.C[0][0], 0);
  EXPECT_LT(settling.C[0][0], inert.C[0][0]);
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

using testing::AddLink;
using testing::AddReceptor;
using testing::BasicJob;
using testing::BasicRun;
using testing::Compute;

// A depressed or filled section 1 m from the datum (too shallow for the
// depressed-section factor) emits at the datum, and the receptor's height is
// taken above the road: over the 10 m zone ZR - H, on the 2 m slope beside it
// ZR - (1 - (a - 5) / 2) H, beyond that ZR. The same concentrations come from
// an at-grade road at the datum with receptors at those heights.
TEST(StandardRun, ReceptorHeightAboveADepressedOrFilledRoad) {
  struct Case {
    int type;
    float H;
    float heights[3];  // receptors 4, 6 and 8 m downwind, 1.8 m high
  };
  const Case cases[] = {
      {kDepressed, -1, {2.8f, 2.3f, 1.8f}},
      {kFill, 1, {0.8f, 1.3f, 1.8f}},
  };
  const float distances[] = {4, 6, 8};
  for (const Case& c : cases) {
    Job cut = BasicJob();
    Job flat = BasicJob();
    AddLink(cut, {-500, 0, 500, 0, 10, c.H, c.type});
    AddLink(flat, {-500, 0, 500, 0, 10, 0, kAtGrade});
    for (int i = 0; i < 3; ++i) {
      AddReceptor(cut, 30, distances[i], 1.8f);
      AddReceptor(flat, 30, distances[i], c.heights[i]);
    }
    Results a, b;
    ASSERT_TRUE(Compute(cut, BasicRun(200), a).ok());
    ASSERT_TRUE(Compute(flat, BasicRun(200), b).ok());
    for (int i = 0; i < 3; ++i) {
      EXPECT_GT(b.C[i][0], 0);
      EXPECT_FLOAT_EQ(a.C[i][0], b.C[i][0]) << c.type << " at " << distances[i];
    }
  }
}

// A 60 km road straight across the wind. At 9 km downwind both passes cover
// the crosswind plume, as an infinite line source 2 * 0.399 Q (1 - 0.0027) /
// (sigma-z u). At 12 km the forward pass ends at its first element (beyond
// 10 km) and only the backward pass, which has no distance limit, counts:
// half the plume.
TEST(StandardRun, ForwardPassEndsBeyondTenKilometres) {
  Job job = BasicJob();
  AddLink(job, {-30000, 0, 30000, 0});
  AddReceptor(job, 0, 9000, 0);
  AddReceptor(job, 0, 12000, 0);
  kestrel::Run run = BasicRun(180, 1, 4, 1000, 10);
  LinkRun lr;
  ASSERT_TRUE(PrepareLink(job, run, 0, lr).ok());
  Results r;
  ASSERT_TRUE(Compute(job, run, r).ok());
  const float share[] = {1, 0.5f};
  for (int i = 0; i < 2; ++i) {
    const float x = job.receptors[i].y;
    const double line = 2 * 0.399 * 1726 * (1 - 2 * 0.00135) / ElementSpread(run, lr, x).sigmaZ;
    EXPECT_NEAR(r.C[i][0] / line, share[i], 0.01) << x;
  }
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

// Wind from the south along a north-pointing road 1000 m long with a 10 m
// zone; the receptor on its axis 100 m beyond end 2. In the mirrored frame the
// road lies 100..1100 m upwind, the walk starts at Dw - W2 = 0 and element k
// ends at 100 (1.1^(k+1) - 1): elements 0..6 end before 100 and are skipped,
// 7 is clipped to start at 100, 26 is clipped at 1100 and turns the walk,
// and the backward pass ends at its start point. Twenty elements in all.
TEST(StandardRun, ElementsGrowFromTheUpwindFoot) {
  Job job = testing::BasicJob();
  testing::AddLink(job, {0, 0, 0, 1000});
  testing::AddReceptor(job, 0, 1100);
  Results r;
  const std::uint64_t before = ElementContributionCount();
  ASSERT_TRUE(testing::Compute(job, testing::BasicRun(180), r).ok());
  EXPECT_EQ(ElementContributionCount() - before, 20u);
  EXPECT_GT(r.C[0][0], 0);
}

// Wind straight across a 10 km road, receptor 50 m downwind (sigma-y 9.574 m
// at x = 50). Forward, elements [-4.99, 5.01] and [5.01, 45.17] are in range
// and [45.17, 206.5] lies (45.17 - 0)/9.574 = 4.7 sigma to the positive side:
// the walk turns at once. Backward, [-4.99, -14.99] and [-14.99, -55.15] are
// in range and [-55.15, -216.4] lies 5.8 sigma to the negative side, which
// ends the walk: six elements of a road 10 km long.
TEST(StandardRun, OutOfRangeElementsTurnAndEndTheWalk) {
  Job job = testing::BasicJob();
  testing::AddLink(job, {-5000, 0, 5000, 0});
  testing::AddReceptor(job, 0, 50);
  Results r;
  const std::uint64_t before = ElementContributionCount();
  ASSERT_TRUE(testing::Compute(job, testing::BasicRun(180), r).ok());
  EXPECT_EQ(ElementContributionCount() - before, 6u);
  EXPECT_GT(r.C[0][0], 0);
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

// Wind straight across a road that ends 2 or 3 m short of the receptor's foot
// point. The whole road lies on the decreasing side, so the walk starts
// backwards from y0 = 50 / tan(phi) - 5 = -4.99 and the last 2 or 3 m of road
// beyond it carry no element: both roads give the same concentration.
TEST(StandardRun, RoadWhollyBehindTheFootStartsBackwards) {
  Results r[2];
  const float ends[] = {-2, -3};
  for (int k = 0; k < 2; ++k) {
    Job job = testing::BasicJob();
    testing::AddLink(job, {-1000, 0, ends[k], 0});
    testing::AddReceptor(job, 0, 50);
    ASSERT_TRUE(testing::Compute(job, testing::BasicRun(180), r[k]).ok());
  }
  EXPECT_GT(r[0].C[0][0], 0);
  EXPECT_EQ(r[0].C[0][0], r[1].C[0][0]);
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

// An approach 1000 m long along x with its stop line at 500 m, no queue, and
// nothing leaving the stop line (VPHO 0): every vehicle cruises up to the
// stop line at 1000 veh/h, a uniform line source of 1000 Rc / vs / 3600 =
// 1211.27 micrograms per metre per second (20 mph, 15 g/mile: Rc = 38986.667,
// vs = 8.9408 m/s) over the first 500 m and none beyond. Its elements start
// at the stop line, on whichever side of the receptor the wind puts it, so
// the approach must match an at-grade road over the first 500 m scaled by
// 1211.27 / (1000 * 15 * 0.1726).
TEST(StandardRun, IntersectionElementsStartAtTheStopLine) {
  auto approach = [](float xr) {
    Job job = testing::BasicJob();
    testing::AddLink(job, {0, 0, 1000, 0, 10, 0, kIntersection});
    Link& l = job.links[0];
    l.intersection = 0;
    l.stpl = l.STPL = 500;
    l.SPD = 20;
    l.ACCT = 10;
    l.DCLT = 5;
    l.lacc = l.SPD / 2 * l.ACCT * 0.44704f;
    l.ldcl = l.SPD / 2 * l.DCLT * 0.44704f;
    job.nIntersections = 1;
    job.intersectionLinks[0] = 0;
    testing::AddReceptor(job, xr, 40);
    return job;
  };
  const float scale = 1211.27f / (1000 * 15 * 0.1726f);
  // Winds with an along-road component towards end 2 (a mirrored frame) and
  // towards end 1. At 30 degrees to the road the plume reaching a receptor
  // 40 m off it comes from about 70 m upwind along the road: the receptor
  // 20 m beyond the stop line still sees the approach in a wind from 240.
  struct Case {
    float xr, brg;
  };
  const Case cases[] = {{250, 200}, {250, 160}, {520, 240}, {380, 120}};
  for (const Case& c : cases) {
    Job job = approach(c.xr);
    kestrel::Run run = testing::BasicRun(c.brg, 1, 4, 1000, 15);
    run.intersection[0] = {10, 0, 0, 0, 0, 0};
    ASSERT_TRUE(PrepareIntersectionRun(job, run, 0));
    Results in, ag;
    ASSERT_TRUE(testing::Compute(job, run, in).ok());
    Job road = testing::BasicJob();
    testing::AddLink(road, {0, 0, 500, 0});
    testing::AddReceptor(road, c.xr, 40);
    ASSERT_TRUE(testing::Compute(road, testing::BasicRun(c.brg, 1, 4, 1000, 15), ag).ok());
    EXPECT_GT(ag.C[0][0], 0);
    EXPECT_NEAR(in.C[0][0] / (ag.C[0][0] * scale), 1, 0.03) << c.xr << " " << c.brg;
  }
}

}  // namespace
}  // namespace kestrel
