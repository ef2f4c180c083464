// Per-link preparation for a run: source height, bearing, the wind-link angle
// and the element growth base, then the spreads, the canyon check and the
// nitrogen dioxide box.
#include <cmath>

#include "model/math/portable_math.h"
#include "model/dispersion/canyon.h"
#include "model/dispersion/lane_walk.h"
#include "model/dispersion/mutant.h"
#include "model/dispersion/spread.h"

namespace kestrel {

const float kDegToRad = kPi / 180.0f;
const float kRadToDeg = 180.0f / kPi;

float CompassBearing(float dx, float dy, double length) {
  const double adx = std::fabs(static_cast<double>(dx));
  if (length < adx) length = adx;  // rounding guard: keeps acos in its domain
  const float a = static_cast<float>(pm::Acos(adx / length) * kRadToDeg);
  if (dx > 0 && dy >= 0) return 90 - a;
  if (dx >= 0 && dy < 0) return 90 + a;
  if (dx < 0 && dy <= 0) return 270 - a;
  return 270 + a;  // dx <= 0 and dy > 0: due north is 360
}

namespace {

// tan(phi - d) >= (T - 2d) / (1 + 2Td) and tan(phi + d) <= (T + 2d) / (1 - 2Td)
// for T = tan(phi), 0 < d < 1e-5 and phi below 90 degrees: the bounds lie
// beyond the tangents of phi -/+ d, which lie a millionth of phi (float) or
// a millionth of a millionth (double) from phi.
void SetArctangentBounds(LinkRun& lr) {
  const double phi = lr.phi;
  const double T = pm::Tan(phi);
  auto below = [T](double d) { return (T - 2 * d) / (1 + 2 * T * d); };
  auto above = [T](double d) { return (T + 2 * d) / (1 - 2 * T * d); };
  lr.floatAtanBelow = below(1e-6 * phi);
  lr.floatAtanAbove = above(1e-6 * phi);
  lr.doubleAtanBelow = below(1e-12 * phi);
  lr.doubleAtanAbove = above(1e-12 * phi);
}

}  // namespace

void TabulateGrowth(LinkRun& lr) {
  pm::PowToFloatOfWholeNumbers(lr.G, lr.growth.data(), LinkRun::kGrowthTable);
  lr.growthSteps = LinkRun::kGrowthTable;
}

RunOutcome PrepareLink(const Job& job, const Run& run, int j, LinkRun& lr) {
  return PrepareLink(job, run, run.BRG, j, lr);
}

RunOutcome PrepareLink(const Job& job, const Run& run, float BRG, int j, LinkRun& lr) {
  const Link& link = job.links[j];
  lr = LinkRun{};
  lr.type = link.TYPE;
  lr.L = link.length;
  lr.W = link.w;
  lr.H = link.h;
  lr.Hs = (link.TYPE == kDepressed || link.TYPE == kFill) ? 0.0f : link.h;
  lr.W2 = link.w / 2;
  lr.canyon = link.IsCanyon();
  lr.wallRight = link.mixwa;
  lr.wallLeft = link.mixwbNeg;

  lr.theta = BRG + 180;
  if (lr.theta >= 360) lr.theta -= 360;

  const float dx = link.x2 - link.x1;
  const float dy = link.y2 - link.y1;
  if (lr.L < std::fabs(dx)) lr.L = std::fabs(dx);
  lr.bearing = CompassBearing(dx, dy, lr.L);

  // Angle between wind and road, folded into 0..90 degrees. A canyon forces
  // the wind along its road.
  float phi = std::fabs(lr.theta - lr.bearing);
  if (lr.canyon) phi = 0;
  if (phi > 90) phi = phi < 270 ? std::fabs(phi - 180) : std::fabs(phi - 360);
  lr.G = phi * phi * phi / 250000 + KESTREL_MUTATE(4, 1.1f, 2.0f);  // mutant 4
  lr.phi = phi * kDegToRad;
  if (lr.phi < 0.00017f) lr.phi = 0.00017f;
  if (lr.phi > 1.5706f) lr.phi = 1.5706f;
  lr.phiDeg = lr.phi * kRadToDeg;
  SetArctangentBounds(lr);
  lr.sinPhi = pm::Sin(lr.phi);
  lr.cosPhi = pm::Cos(lr.phi);
  lr.tanPhi = pm::Tan(lr.phi);
  lr.W2tanPhi = lr.W2 * lr.tanPhi;
  lr.W2overCos = lr.W2 / lr.cosPhi;
  lr.W2overTan = lr.W2 / lr.tanPhi;
  lr.W2overSin = lr.W2 / lr.sinPhi;
  const WindDirection wind = WindOf(lr);
  lr.windCos = wind.cos;
  lr.windSin = wind.sin;
  lr.windTheta = lr.theta;

  RunOutcome out;
  if (!PrepareDispersion(job, run, j, lr)) {
    out.kind = RunOutcome::Kind::kWindSpeedIncompatible;
    out.link = j;
    return out;
  }
  lr.Q = run.VPHL[j] * run.EFL[j] * 0.1726f;
  if (lr.canyon) {
    out = CheckCanyonLink(run, j);
    if (!out.ok()) return out;
  }
  if (job.PTYP == 2) PrepareNitrogenDioxide(job, run, lr);
  return out;
}

}  // namespace kestrel
