#include "model/dispersion/intersection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kestrel {
namespace {

// One approach link, 400 m long, stop line 200 m from end 1; 20 mph, 10 s to
// accelerate, 5 s to decelerate (La = 44.704 m, Ld = 22.352 m); 15 g/mile
// (16 mph rate 4 g/min), idle 0.6 g/min.
struct Approach {
  Job job;
  Run run;
  Approach(int NCYC, int NDLA) {
    job.NLINK = 1;
    job.nIntersections = 1;
    job.intersectionLinks[0] = 0;
    Link& l = job.links[0];
    l.TYPE = kIntersection;
    l.x2 = 400;
    l.length = 400;
    l.w = 10;
    l.intersection = 0;
    l.stpl = 200;
    l.SPD = 20;
    l.ACCT = 10;
    l.DCLT = 5;
    l.lacc = l.SPD / 2 * l.ACCT * 0.44704f;
    l.ldcl = l.SPD / 2 * l.DCLT * 0.44704f;
    run.VPHL[0] = 600;
    run.EFL[0] = 15;
    run.intersection[0] = {NCYC, NDLA, 900, 0.6f, 30, 10};
  }
  bool Prepare() { return PrepareIntersectionRun(job, run, 0); }
  const IntersectionQueue& q() const { return run.queue[0]; }
  CumulativeEmission At(float p) const { return EmissionUpTo(job.links[0], run.intersection[0], q(), p); }
  float Element(float p0, float p1) const { return IntersectionEmission(job, run, 0, p0, p1); }
};

void ExpectClose(double actual, double expected, double relative = 1e-5) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * relative + 1e-9);
}

// Cruise emission of a vehicle stream at 20 mph: Rc / vs / 3600 per vehicle
// per hour, with Rc = (0.000227 * 400 + 0.494) * 4e6 / 60 = 38986.667 and
// vs = 8.9408 m/s.
constexpr double kCruisePerVph = 38986.667 / 8.9408 / 3600;

TEST(IntersectionTest, RatesAndZoneMarks) {
  Approach a(10, 5);
  ASSERT_TRUE(a.Prepare());
  ExpectClose(a.q().vs, 8.9408);
  ExpectClose(a.q().aa, 0.89408);
  ExpectClose(a.q().ad, 1.78816);
  ExpectClose(a.q().Ri, 10000);
  ExpectClose(a.q().Rd, 15000);
  ExpectClose(a.q().Ra, 0.75 * std::exp(0.908) * 4e6 / 60);  // 123967.94
  ExpectClose(a.q().Rc, 38986.667);
  ExpectClose(a.q().Pd, 200 - 35 - 22.352);
  ExpectClose(a.q().Pa, 200 + 44.704 - 7);
}

TEST(IntersectionTest, QueueGroups) {
  struct Case {
    int NCYC, NDLA;
    int G1, G2, G3;
    float L1, L2, L3, T1, LQU, Pq, Pg, Pe;
  };
  const Case cases[] = {
      {10, 0, 0, 0, 0, 0, 0, 0, 30, 0, 200, 200, 193},
      {10, 5, 5, 0, 0, 35, 0, 0, 30, 35, 165, 165, 193},
      {10, 10, 10, 0, 0, 70, 0, 0, 30, 70, 130, 130, 193},
      {10, 15, 10, 5, 0, 70, 35, 0, 40, 105, 95, 130, 158},
      {10, 20, 10, 10, 0, 70, 70, 0, 50, 140, 60, 130, 123},
      {10, 25, 10, 10, 5, 70, 70, 35, 50, 175, 25, 130, 88},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.NDLA);
    Approach a(c.NCYC, c.NDLA);
    a.Prepare();
    const IntersectionQueue& q = a.q();
    EXPECT_EQ(q.G1, c.G1);
    EXPECT_EQ(q.G2, c.G2);
    EXPECT_EQ(q.G3, c.G3);
    EXPECT_FLOAT_EQ(q.L1, c.L1);
    EXPECT_FLOAT_EQ(q.L2, c.L2);
    EXPECT_FLOAT_EQ(q.L3, c.L3);
    EXPECT_FLOAT_EQ(q.T1, c.T1);
    EXPECT_FLOAT_EQ(q.LQU, c.LQU);
    EXPECT_FLOAT_EQ(q.Pq, c.Pq);
    EXPECT_FLOAT_EQ(q.Pg, c.Pg);
    EXPECT_FLOAT_EQ(q.Pe, c.Pe);
  }
}

TEST(IntersectionTest, StopLineMustLieBeyondQueueAndDeceleration) {
  struct Case {
    int NDLA;
    float ldcl;
    bool ok;
  };
  const Case cases[] = {{25, 25, true}, {26, 25, false}, {25, 22.352f, true}, {0, 200, true}, {0, 200.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.NDLA);
    Approach a(30, c.NDLA);
    a.job.links[0].ldcl = c.ldcl;
    EXPECT_EQ(a.Prepare(), c.ok);
  }
}

TEST(IntersectionTest, NoQueueMeansCruiseOnly) {
  Approach a(30, 0);
  a.Prepare();
  for (float p : {50.0f, 199.0f, 250.0f}) {
    const CumulativeEmission e = a.At(p);
    EXPECT_EQ(e.acceleration, 0);
    EXPECT_EQ(e.deceleration, 0);
    EXPECT_EQ(e.idle, 0);
    ExpectClose(e.cruise, 30 * p * 38986.667 / 8.9408);
  }
  ExpectClose(a.Element(100, 110), 600 * kCruisePerVph);  // 726.756
}

TEST(IntersectionTest, StopLineChoosesApproachOrDepartureVolume) {
  Approach a(30, 0);
  a.Prepare();
  ExpectClose(a.Element(190, 200), 600 * kCruisePerVph);   // ends at the stop line
  ExpectClose(a.Element(195, 205), 900 * kCruisePerVph);   // straddles it: 1090.134
  ExpectClose(a.Element(200, 210), 900 * kCruisePerVph);
  ExpectClose(a.Element(200, 190), 600 * kCruisePerVph);   // walked upstream
}

TEST(IntersectionTest, BeyondAccelerationEndOnlyCruise) {
  Approach a(10, 5);
  a.Prepare();
  const CumulativeEmission e = a.At(240);  // acceleration ends at 237.704
  ExpectClose(e.acceleration, 0.75 * std::exp(0.908) * 4e6 / 60 * 10 * 5);
  ExpectClose(e.deceleration, 15000.0 * 5 * 5);
  ExpectClose(e.idle, (10 + 30) * 5 / 2.0 * 10000);
  ExpectClose(a.Element(240, 250), 900 * kCruisePerVph);
}

TEST(IntersectionTest, AccelerationDecelerationAndCruiseOfOneQueuedVehicle) {
  Approach a(10, 1);
  a.Prepare();
  // 8 m beyond the first group's start: t = sqrt(2 * 8 / 0.89408) s at Ra.
  ExpectClose(a.At(193 + 8).acceleration, std::sqrt(16 / 0.89408) * 0.75 * std::exp(0.908) * 4e6 / 60);
  // 10 m into the deceleration zone (from 170.648): the time to slow down
  // over 10 m from 8.9408 m/s at 1.78816 m/s^2, at Rd.
  const double v = 8.9408, ad = 1.78816;
  ExpectClose(a.At(170.648f + 10).deceleration, (v - std::sqrt(v * v - 2 * ad * 10)) / ad * 15000, 1e-4);
  // At 200 m the queued vehicle has cruised only up to 170.648 m.
  ExpectClose(a.At(200).cruise, (9 * 200 + 170.648) * 38986.667 / 8.9408);
}

TEST(IntersectionTest, VehiclesThatHaveFinishedCountTheirWholeTime) {
  Approach a(10, 10);  // first group of 10 from 130 m; deceleration from 107.648 m
  a.Prepare();
  const double Ra = 0.75 * std::exp(0.908) * 4e6 / 60;
  // 60 m beyond the group's start: j1 = trunc(15.296 / 7 + 1) = 3,
  // j2 = trunc(60 / 7) = 8; vehicles 1 and 2 have accelerated for 10 s.
  const double s = std::sqrt(46.0) + std::sqrt(39.0) + std::sqrt(32.0) + 5 + std::sqrt(18.0) + std::sqrt(11.0);
  ExpectClose(a.At(190).acceleration, (10 * 2 + std::sqrt(2 / 0.89408) * s) * Ra);
  // 42.352 m into the deceleration zone: j1 = trunc(20 / 7 + 1) = 3,
  // j2 = trunc(42.352 / 7) = 6; vehicle 3 (28.352 m) has stopped too, so
  // its root is held at 0 and it counts the whole 5 s.
  const double v = 8.9408, ad = 1.78816;
  auto slowing = [&](double d) { return (v - std::sqrt(std::max(0.0, v * v - 2 * ad * d))) / ad; };
  ExpectClose(a.At(150).deceleration,
              (5 * 2 + 5 + slowing(21.352) + slowing(14.352) + slowing(7.352)) * 15000, 1e-5);
}

TEST(IntersectionTest, CruiseDistancesAroundEachVehiclesStop) {
  const double perMetre = 38986.667 / 8.9408;
  struct Case {
    int NCYC, NDLA;
    float p;
    double distance;  // summed over the vehicles of a cycle
  };
  const Case cases[] = {
      // One queued vehicle stops from 170.648 m and is back to speed at
      // 237.704 m.
      {10, 1, 150, 10 * 150.0},
      {10, 1, 240, 9 * 240 + 170.648 + (240 - 237.704)},
      // Eleven queued: vehicle j stops from 100.648 + 7 (j - 1) and is back
      // at 237.704 - 7 (j - 1). At 169 m vehicles 1..10 are stopped short
      // (1321.48 m together); vehicle 11, back at speed from 167.704 m before
      // its own stop at 170.648 m, counts 169 + 1.296.
      {20, 11, 169, 9 * 169 + 1321.48 + 170.296},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    Approach a(c.NCYC, c.NDLA);
    a.Prepare();
    ExpectClose(a.At(c.p).cruise, c.distance * perMetre);
  }
}

TEST(IntersectionTest, IdleAlongAQueueWithThreeGroups) {
  Approach a(10, 25);  // G = 10, 10, 5; T1 = 50; queue from 25 m
  a.Prepare();
  struct Case {
    float p;
    double idle;
  };
  const Case cases[] = {
      {25, 0},
      {60, ((50 - 10) * 0.5 / 2 + 10) * 10000 * 10 * 0.5},                     // first group, halfway
      {112.5f, ((10 + 50) * 10 / 2.0 + 5 * 0.5 * 50) * 10000},                 // third group, halfway
      {165, (((50 - 30) * 0.75 + 30) * 10 * 0.5 + 60 * 10 / 2.0 + 5 * 50) * 10000},  // second group
      {200, ((30 + 50) * 10 / 2.0 + (10 + 50) * 10 / 2.0 + 5 * 50) * 10000},  // 9.5e6
      {300, 9.5e6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p);
    ExpectClose(a.At(c.p).idle, c.idle);
  }
}

TEST(IntersectionTest, RenewedEmissionFactorScalesCruise) {
  Approach a(30, 0);
  a.Prepare();
  a.run.EFL[0] = 30;  // a later run with new factors and no intersection record
  ExpectClose(a.Element(100, 110), 2 * 600 * kCruisePerVph);
}

}  // namespace
}  // namespace kestrel
