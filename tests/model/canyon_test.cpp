#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/dispersion/canyon.h"
#include "model/dispersion/link_run.h"
#include "tests/model/dispersion_fixture.h"

namespace kestrel {
namespace {

using testing::AddLink;
using testing::AddReceptor;
using testing::BasicJob;
using testing::BasicRun;
using testing::Compute;

// A north-pointing road 1000 m long with a 10 m mixing zone. Its right-hand
// side (looking from end 1 to end 2) is the east.
Job CanyonJob(float right, float left) {
  Job job = BasicJob();
  AddLink(job, {0, 0, 0, 1000, 10, 0, kAtGrade, right, left});
  AddReceptor(job, 20, 500);   // 0: 20 m east
  AddReceptor(job, 21, 500);   // 1: 21 m east
  AddReceptor(job, -15, 500);  // 2: 15 m west
  AddReceptor(job, -16, 500);  // 3: 16 m west
  AddReceptor(job, 3, 1100);   // 4: beyond end 2, 3 m east
  AddReceptor(job, 8, 600);    // 5: 8 m east
  AddReceptor(job, 30, 1100);  // 6: beyond end 2, 30 m east
  return job;
}

// Wind from the south along the road. Class A keeps the vertical spread the
// same with and without walls, so the walls change only the reflections.
kestrel::Run AlongTheRoad() { return BasicRun(180, 1, 1); }

TEST(Canyon, ReceptorMarksForOneAndTwoWalls) {
  struct Case {
    const char* what;
    float right, left;
    const char* marks;  // receptors 0..6
  };
  const Case cases[] = {
      // A receptor exactly at the wall distance is kept; beyond it is omitted.
      // Beyond end 2 between the walls is extended; a missing wall omits nothing.
      {"right wall 20 m", 20, 0, ".O..X.O"},
      {"left wall 15 m", 0, 15, "...OX.X"},
      {"walls 20 m right, 15 m left", 20, 15, ".O.OX.O"},
  };
  for (const Case& c : cases) {
    const Job job = CanyonJob(c.right, c.left);
    Results r;
    ASSERT_TRUE(Compute(job, AlongTheRoad(), r).ok()) << c.what;
    for (int i = 0; i < job.NRECP; ++i) {
      EXPECT_EQ(r.canyonCode[i][0], c.marks[i]) << c.what << ", receptor " << i;
      if (c.marks[i] == kCanyonOmitted) {
        EXPECT_EQ(r.C[i][0], 0) << c.what << ", receptor " << i;
      } else {
        EXPECT_GT(r.C[i][0], 0) << c.what << ", receptor " << i;
      }
    }
    EXPECT_TRUE(r.anyCanyonMark) << c.what;
  }
}

TEST(Canyon, WallsOnlyAddReflections) {
  Results open, bluff, canyon;
  ASSERT_TRUE(Compute(CanyonJob(0, 0), AlongTheRoad(), open).ok());
  ASSERT_TRUE(Compute(CanyonJob(20, 0), AlongTheRoad(), bluff).ok());
  ASSERT_TRUE(Compute(CanyonJob(20, 15), AlongTheRoad(), canyon).ok());
  EXPECT_EQ(open.canyonCode[5][0], kCanyonNone);
  EXPECT_FALSE(open.anyCanyonMark);
  for (int i : {0, 5}) {
    EXPECT_GT(bluff.C[i][0], open.C[i][0]) << i;
    EXPECT_GT(canyon.C[i][0], bluff.C[i][0]) << i;
  }
}

TEST(Canyon, NormalMarksAloneLeaveTheRunFlagClear) {
  Job job = CanyonJob(20, 15);
  job.NRECP = 1;  // receptor 0 only: marked "."
  Results r;
  ASSERT_TRUE(Compute(job, AlongTheRoad(), r).ok());
  EXPECT_EQ(r.canyonCode[0][0], kCanyonNormal);
  EXPECT_FALSE(r.anyCanyonMark);
}

TEST(Canyon, WindWithinOneDegreeSnapsOntoTheAxis) {
  struct Case {
    float linkX2, linkY2;  // end 2 of a road starting at the origin
    float brg;
    bool aligned;
    float snapped;
  };
  const Case cases[] = {
      {0, 1000, 0.5f, true, 360},    // 0.5 + 360 lies in 359..361
      {0, 1000, 1, true, 360},       // window edge included
      {0, 1000, 359.5f, true, 360},
      {0, 1000, 179, true, 180},     // the reverse axis
      {0, 1000, 181, true, 180},
      {0, 1000, 5, false, 5},
      {0, 1000, 178.9f, false, 178.9f},
      {1000, 0, 270.8f, true, 270},  // east-pointing road
      {1000, 0, 91, true, 90},
      {1000, 0, 92, false, 92},
      {0, -1000, 0.5f, true, 360},   // south-pointing road: its reverse axis is 360, not 0
  };
  for (const Case& c : cases) {
    Job job = BasicJob();
    AddLink(job, {0, 0, c.linkX2, c.linkY2, 10, 0, kAtGrade, 20, 20});
    AddReceptor(job, 5, 5);
    kestrel::Run run = BasicRun(c.brg, 1, 1);
    Results r;
    const RunOutcome out = ComputeStandardRun(job, run, r);
    EXPECT_EQ(out.ok(), c.aligned) << c.brg;
    EXPECT_FLOAT_EQ(run.BRG, c.snapped) << c.brg;
    if (!c.aligned) {
      EXPECT_EQ(out.kind, RunOutcome::Kind::kCanyonBearing);
      EXPECT_EQ(out.link, 0);
      EXPECT_FLOAT_EQ(out.windBearing, c.brg);
      EXPECT_FLOAT_EQ(out.linkBearing, c.linkY2 != 0 ? 360 : 90);
    }
  }
}

TEST(Canyon, SnappedBearingHoldsForTheFollowingLinks) {
  // Open road A, the canyon B, open road C identical to A. The wind from
  // 0.5 degrees reaches A as given; B snaps it to 360, which C then sees.
  auto build = [](bool withCanyon) {
    Job job = BasicJob();
    AddLink(job, {-500, 2000, 500, 2000});
    if (withCanyon) AddLink(job, {0, 0, 0, 1000, 10, 0, kAtGrade, 20, 20});
    AddLink(job, {-500, 2000, 500, 2000});
    AddReceptor(job, 5, 1850);  // downwind of A and C, beyond end 2 of B
    return job;
  };
  const Job job = build(true);
  kestrel::Run run = BasicRun(0.5f);
  Results r;
  ASSERT_TRUE(ComputeStandardRun(job, run, r).ok());
  EXPECT_EQ(run.BRG, 360);
  EXPECT_EQ(r.canyonCode[0][1], kCanyonExtended);
  EXPECT_TRUE(r.anyCanyonMark);  // an extended pair alone calls for the page

  Results asGiven, snapped;
  ASSERT_TRUE(Compute(build(false), BasicRun(0.5f), asGiven).ok());
  ASSERT_TRUE(Compute(build(false), BasicRun(360), snapped).ok());
  EXPECT_NE(asGiven.C[0][0], snapped.C[0][0]);
  EXPECT_EQ(r.C[0][0], asGiven.C[0][0]);
  EXPECT_EQ(r.C[0][2], snapped.C[0][1]);
}

TEST(Canyon, NotAllowedInWorstCaseRuns) {
  const Job job = CanyonJob(20, 0);
  for (int rtyp : {3, 4}) {
    kestrel::Run run = AlongTheRoad();
    run.RTYP = rtyp;
    LinkRun lr;
    const RunOutcome out = PrepareLink(job, run, 0, lr);
    EXPECT_EQ(out.kind, RunOutcome::Kind::kCanyonWorstCase) << rtyp;
    EXPECT_EQ(out.link, 0);
  }
  kestrel::Run run = AlongTheRoad();
  run.RTYP = 2;
  LinkRun lr;
  EXPECT_TRUE(PrepareLink(job, run, 0, lr).ok());
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

TEST(Canyon, WallsAtOnePlaceStillFinish) {
  // A negative left width equal to the right one puts both mirrors on the
  // same line: the images would alternate between two offsets for ever.
  Job job = testing::BasicJob();
  testing::AddLink(job, {0, 0, 0, 1000, 10, 0, kAtGrade, 10, -10});
  testing::AddReceptor(job, 3, 500);
  Results r;
  ASSERT_TRUE(testing::Compute(job, testing::BasicRun(180, 1, 1), r).ok());
  EXPECT_GT(r.C[0][0], 0);
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

TEST(Canyon, ReceptorsBeforeEndOne) {
  // Wind from the north down the north-pointing road; the receptors lie 100 m
  // south of end 1, 3 m and 30 m east. Before end 1 (t0 > 0) takes 2 off the
  // side code: between the walls "X", outside the right wall 1 - 2 = -1, "O".
  struct Case {
    float right, left;
    const char* marks;
  };
  const Case cases[] = {{20, 0, "XO"}, {0, 15, "XX"}, {20, 15, "XO"}};
  for (const Case& c : cases) {
    Job job = testing::BasicJob();
    testing::AddLink(job, {0, 0, 0, 1000, 10, 0, kAtGrade, c.right, c.left});
    testing::AddReceptor(job, 3, -100);
    testing::AddReceptor(job, 30, -100);
    Results r;
    ASSERT_TRUE(testing::Compute(job, testing::BasicRun(0, 1, 1), r).ok());
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(r.canyonCode[i][0], c.marks[i]) << c.right << "/" << c.left << ", receptor " << i;
      if (c.marks[i] == kCanyonOmitted) {
        EXPECT_EQ(r.C[i][0], 0);
      } else {
        EXPECT_GT(r.C[i][0], 0);
      }
    }
  }
}

TEST(Canyon, BearingWindowsAcrossNorth) {
  // Roads 1000 m long half a degree west of north (bearing 359.5, reverse
  // 179.5) and half a degree west of south (bearing 180.5, reverse 360.5
  // taken as 0.5). A bearing of 359 or more raises a wind below 358 by 360;
  // an axis of 1 or less looks in 359 + b to 361 + b, raising a wind below 359.
  const float dx = -1000 * std::sin(0.5f * 3.1415925f / 180);
  const float dy = 1000 * std::cos(0.5f * 3.1415925f / 180);
  struct Case {
    float y2;
    float brg;
    bool aligned;
    float snapped;
  };
  const Case cases[] = {
      {dy, 0.3f, true, 359.5f},     // 360.3 in 358.5..360.5
      {dy, 358.6f, true, 359.5f},   // not raised, in the window
      {dy, 0.6f, false, 0.6f},      // 360.6 beyond the window
      {-dy, 359.8f, true, 0.5f},    // the reverse axis 0.5: window 359.5..361.5
      {-dy, 1.2f, true, 0.5f},      // raised to 361.2
      {-dy, 1.6f, false, 1.6f},     // raised to 361.6, beyond
      {-dy, 181.4f, true, 180.5f},  // the road's own axis
  };
  for (const Case& c : cases) {
    Job job = testing::BasicJob();
    testing::AddLink(job, {0, 0, dx, c.y2, 10, 0, kAtGrade, 20, 20});
    testing::AddReceptor(job, 5, c.y2 > 0 ? 500 : -500);
    kestrel::Run run = testing::BasicRun(c.brg, 1, 1);
    Results r;
    const RunOutcome out = ComputeStandardRun(job, run, r);
    EXPECT_EQ(out.ok(), c.aligned) << c.brg;
    EXPECT_NEAR(run.BRG, c.snapped, 1e-3) << c.brg;
  }
}

TEST(Canyon, ImageSeriesForOneAndTwoWalls) {
  // Right wall at +20, left wall at -15, the element's own offset 3. With the
  // wind from end 2 to end 1 the right wall is on the positive side: 2*20 - 3
  // = 37, 2*(-15) - 37 = -67, 40 + 67 = 107 until a pass is out of range;
  // then from the own offset at the left wall first: -33, 73, -103, and the
  // next out-of-range pass ends the series. With the wind from end 1 to end 2
  // (mirrored) the walls stand at +15 and -20: 27, -67, 97, then -43, 73, -113.
  struct Case {
    float right, left;
    bool mirrored;
    std::vector<bool> inRange;  // the pass just made
    std::vector<float> offsets;
  };
  const std::vector<bool> twoSeries = {true, true, true, false, true, true, false};
  const Case cases[] = {
      {20, -15, false, twoSeries, {37, -67, 107, -33, 73, -103}},
      {20, -15, true, twoSeries, {27, -67, 97, -43, 73, -113}},
      {20, 0, false, {true, true}, {37}},
      {20, 0, true, {true, true}, {-43}},
      {0, -15, false, {true, true}, {-33}},
      {0, -15, true, {true, true}, {27}},
  };
  for (const Case& c : cases) {
    LinkRun lr;
    lr.wallRight = c.right;
    lr.wallLeft = c.left;
    ImageSeries s;
    StartImages(s, lr, c.mirrored, 3);
    std::vector<float> offsets;
    for (bool inRange : c.inRange) {
      if (!NextImage(inRange, s)) break;
      offsets.push_back(s.yo);
    }
    EXPECT_EQ(offsets, c.offsets) << c.right << "/" << c.left << (c.mirrored ? " mirrored" : "");
    EXPECT_FALSE(NextImage(false, s));
  }
}

}  // namespace
}  // namespace kestrel

namespace kestrel {
namespace {

TEST(Canyon, TheWallImageStaysOnTheWallSide) {
  // A wall 20 m east of a north-pointing road, receptors 8 m east and 8 m
  // west. The image of the road at the wall lies 24 m from the east receptor
  // and 56 m from the west one, whichever way the wind blows along the road:
  // from the south (from end 1 to end 2) and from the north.
  for (float brg : {180.0f, 0.0f}) {
    Job job = testing::BasicJob();
    testing::AddLink(job, {0, 0, 0, 1000, 10, 0, kAtGrade, 20, 0});
    testing::AddReceptor(job, 8, 500);   // 0: east
    testing::AddReceptor(job, -8, 500);  // 1: west
    Results r;
    ASSERT_TRUE(testing::Compute(job, testing::BasicRun(brg, 1, 1), r).ok());
    EXPECT_GT(r.C[0][0], 1.01f * r.C[1][0]) << brg;
  }
}

}  // namespace
}  // namespace kestrel
