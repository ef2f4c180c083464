#include "model/math/portable_math.h"
#include "model/dispersion/intersection.h"

#include <algorithm>
#include <cmath>

#include "model/dispersion/mutant.h"

namespace kestrel {

namespace {

constexpr float kVehicleSpacing = KESTREL_MUTATE(16, 7.0f, 6.0f);  // metres of queue per vehicle; mutant 16
constexpr float kMphToMps = 0.44704f;

// Emission rate of a vehicle at 16 mph, grams per minute, from the link's
// emission factor in grams per vehicle-mile.
float RateAt16Mph(float EFL) { return EFL * 16 / 60; }

float AccelerationRate(const IntersectionQueue& q, float EFL) { return q.raBase * RateAt16Mph(EFL) * 1e6f / 60; }
float CruiseRate(const IntersectionQueue& q, float EFL) { return q.rcBase * RateAt16Mph(EFL) * 1e6f / 60; }

void SetQueueGroups(const IntersectionRunData& d, IntersectionQueue& q) {
  const float v = kVehicleSpacing;
  q.G1 = q.G2 = q.G3 = 0;
  q.L1 = q.L2 = q.L3 = 0;
  if (d.NDLA <= d.NCYC) {
    q.G1 = d.NDLA;
    q.L1 = v * d.NDLA;
    q.T1 = d.IDT1;
  } else if (d.NDLA - d.NCYC <= d.NCYC) {
    q.G1 = d.NCYC;
    q.G2 = d.NDLA - d.NCYC;
    q.L1 = v * d.NCYC;
    q.L2 = v * q.G2;
    q.T1 = d.IDT1 + KESTREL_MUTATE(12, 2, 1) * q.G2;  // mutant 12
  } else {
    q.G1 = q.G2 = d.NCYC;
    q.G3 = d.NDLA - 2 * d.NCYC;
    q.L1 = q.L2 = v * d.NCYC;
    q.L3 = v * q.G3;
    q.T1 = d.IDT1 + 2 * d.NCYC;
  }
}

// A vehicle count from a position, truncated; positions on links far longer
// than any queue give counts beyond every group and are held there, where the
// conversion is still defined.
int VehicleCount(float v) {
  constexpr int kBeyondAnyGroup = 2000000000;
  if (v >= static_cast<float>(kBeyondAnyGroup)) return kBeyondAnyGroup;
  if (v > -static_cast<float>(kBeyondAnyGroup)) return static_cast<int>(v);
  return -kBeyondAnyGroup;  // far before the zone, or no position at all
}

// Vehicles of the first group still accelerating (or decelerating) at
// distance x into their zone: j1..j2. Those before j1 have finished.
int FirstUnfinished(float x, float zoneLength) {
  return std::max(1, VehicleCount((x - zoneLength) / kVehicleSpacing + 1));
}
int LastStarted(float x, int G1) { return std::min(G1, VehicleCount(x / kVehicleSpacing)); }

float Acceleration(const Link& link, const IntersectionQueue& q, float Ra, float p) {
  if (p <= q.Pg) return 0;
  if (p >= q.Pa) return Ra * link.ACCT * q.G1;
  const float x = p - q.Pg;
  const int j1 = FirstUnfinished(x, link.lacc);
  const int j2 = LastStarted(x, q.G1);
  float s = 0;
  for (int j = j1; j <= j2; ++j) s += std::sqrt(x - (j - 1) * kVehicleSpacing);
  return (link.ACCT * (j1 - 1) + std::sqrt(2 / q.aa) * s) * Ra;
}

float Deceleration(const Link& link, const IntersectionQueue& q, float p) {
  if (p <= q.Pd) return 0;
  if (p >= q.Pe) return q.Rd * link.DCLT * q.G1;
  const float x = p - q.Pd;
  const int j1 = FirstUnfinished(x, link.ldcl);
  const int j2 = LastStarted(x, q.G1);
  float s = 0;
  for (int j = j1; j <= j2; ++j) {
    const float left = q.vs * q.vs - 2 * q.ad * (x - (j - 1) * kVehicleSpacing);
    s += (q.vs - std::sqrt(std::max(0.0f, left))) / q.ad;
  }
  return (link.DCLT * (j1 - 1) + s) * q.Rd;
}

// Each queued vehicle cruises up to its deceleration start Xa and again from
// its acceleration end Xb; the vehicles that meet no queue cruise throughout.
float Cruise(const IntersectionRunData& d, const IntersectionQueue& q, float Rc, float p) {
  float sum = 0;
  for (int j = 1; j <= q.G1; ++j) {
    const float Xa = (j - 1) * kVehicleSpacing + q.Pd;
    const float Xb = q.Pa - (j - 1) * kVehicleSpacing;
    float distance = p;
    if (p > Xa) distance -= p - Xa;
    if (p > Xb) distance += p - Xb;
    sum += distance;
  }
  return ((d.NCYC - q.G1) * p + sum) * Rc / q.vs;
}

float Idle(const Link& link, const IntersectionRunData& d, const IntersectionQueue& q, float p) {
  const float S = link.stpl;
  const float T1 = q.T1;
  if (p <= q.Pq) return 0;
  if (p <= S - q.L2 - q.L3) {
    const float f = (p - q.Pq) / q.L1;
    return ((T1 - d.IDT2) * f / 2 + d.IDT2) * q.Ri * q.G1 * f;
  }
  if (p <= S - q.L2) {
    const float f = (p - (q.Pq + q.L1)) / q.L3;
    return ((d.IDT2 + T1) * q.G1 / 2 + q.G3 * f * T1) * q.Ri;
  }
  if (p < S) {
    const float f = (p - (S - q.L2)) / q.L2;
    return (((T1 - d.IDT1) * (1 - f / 2) + d.IDT1) * q.G2 * f + (d.IDT2 + T1) * q.G1 / 2 + q.G3 * T1) * q.Ri;
  }
  return ((d.IDT1 + T1) * q.G2 / 2 + (d.IDT2 + T1) * q.G1 / 2 + q.G3 * T1) * q.Ri;
}

}  // namespace

bool PrepareIntersectionRun(const Job& job, Run& run, int position) {
  const int j = job.intersectionLinks[position];
  const Link& link = job.links[j];
  const IntersectionRunData& d = run.intersection[position];
  IntersectionQueue& q = run.queue[position];

  q.LQU = d.NDLA * kVehicleSpacing;
  SetQueueGroups(d, q);
  q.vs = link.SPD * kMphToMps;
  q.aa = (link.SPD / link.ACCT) * kMphToMps;
  q.ad = (link.SPD / link.DCLT) * kMphToMps;
  q.Ri = d.EFI / 60 * 1e6f;
  q.Rd = 1.5f * q.Ri;
  q.raBase = 0.75f * pm::Exp(0.0454f * (link.SPD / link.ACCT) * link.SPD / 2);
  q.rcBase = 0.000227f * (link.SPD * link.SPD) + 0.494f;
  q.Ra = AccelerationRate(q, run.EFL[j]);
  q.Rc = CruiseRate(q, run.EFL[j]);

  const float S = link.stpl;
  const float v = kVehicleSpacing;
  q.Pq = S - q.LQU;
  q.Pg = S - q.L1;
  q.Pe = S - v - q.L2 - q.L3;
  q.Pd = S - q.LQU - link.ldcl;
  q.Pa = S + link.lacc - v;
  return !(q.Pd < 0);
}

CumulativeEmission EmissionUpTo(const Link& link, const IntersectionRunData& data,
                                const IntersectionQueue& q, float p) {
  CumulativeEmission e;
  e.acceleration = Acceleration(link, q, q.Ra, p);
  e.deceleration = Deceleration(link, q, p);
  e.cruise = Cruise(data, q, q.Rc, p);
  e.idle = Idle(link, data, q, p);
  return e;
}

float IntersectionEmission(const Job& job, const Run& run, int j, float p0, float p1) {
  const Link& link = job.links[j];
  const IntersectionRunData& d = run.intersection[link.intersection];
  // The acceleration and cruise rates follow the emission factor in force for
  // this run, which a run may renew without a new intersection record.
  IntersectionQueue q = run.queue[link.intersection];
  q.Ra = AccelerationRate(q, run.EFL[j]);
  q.Rc = CruiseRate(q, run.EFL[j]);
  const float E0 = EmissionUpTo(link, d, q, p0).total();
  const float E1 = EmissionUpTo(link, d, q, p1).total();
  const float V = link.stpl >= p1 ? run.VPHL[j] : d.VPHO;
  return V / d.NCYC * std::fabs(E0 - E1) / std::fabs(p0 - p1) / 3600;
}

}  // namespace kestrel
