#include "model/dispersion/canyon.h"

namespace kestrel {
namespace {

// Reflections grow apart by twice the canyon width per pair of walls and
// leave the three-sigma band after about 6 sigma-y / width passes: some 1200
// for a 10 m canyon at the widest plume the 10 km reach allows (about 2 km).
// Walls that coincide or nearly so would keep a series going for ever or for
// millions of passes, so a series is cut off after this many.
constexpr int kMaxPassesPerSeries = 10000;

// Snaps the run's wind onto canyon axis b when it lies within one degree:
// the bearing b for the run, and the link's wind-to bearing.
bool SnapToAxis(const Run& run, LinkRun& lr, float b, RunOutcome& outcome) {
  float w = run.BRG;
  float lo, hi;
  if (b <= 1) {
    lo = b + 359;
    hi = b + 361;
    if (w < 359) w += 360;
  } else {
    if (b >= 359 && w < 358) w += 360;
    lo = b - 1;
    hi = b + 1;
  }
  if (w < lo || w > hi) return false;
  outcome.snapped = true;
  outcome.snappedBearing = b;
  float theta = b + 180;
  if (theta >= 360) theta -= 360;
  lr.theta = theta;
  return true;
}

}  // namespace

RunOutcome CheckCanyonLink(const Run& run, int j) {
  RunOutcome out;
  if (run.RTYP == 3 || run.RTYP == 4) {
    out.kind = RunOutcome::Kind::kCanyonWorstCase;
    out.link = j;
  }
  return out;
}

bool ClassifyCanyonPair(const Job& job, const Run& run, int j, LinkRun& lr, int i,
                        const PairFrame& pf, Results& results, RunOutcome& outcome) {
  const Link& link = job.links[j];
  const Receptor& rec = job.receptors[i];
  const float Wr = link.mixwa;
  const float Wl = -link.mixwbNeg;
  const double D = pf.D;

  // Which side of the road, looking from end 1 to end 2.
  const float cross = (rec.y - link.y1) * (link.x2 - link.x1) - (rec.x - link.x1) * (link.y2 - link.y1);
  int k = 0;
  if (cross < 0) {
    if (Wr > 0 && Wr < D) k = 1;
  } else {
    if (Wl > 0 && Wl < D) k = 1;
  }
  if (pf.t0 > 0) k -= 2;
  if (pf.t0 < 0 && lr.L + pf.t0 < 0) k += 2;

  char& mark = results.canyonCode[i][j];
  mark = kCanyonOmitted;
  if (k != 0) results.anyCanyonMark = true;
  if (k == 1 || k == -1 || k == 3) return false;
  mark = k == 0 ? kCanyonNormal : kCanyonExtended;

  float reverse = lr.bearing + 180;
  if (reverse > 360) reverse -= 360;
  if (SnapToAxis(run, lr, lr.bearing, outcome) || SnapToAxis(run, lr, reverse, outcome)) return true;
  outcome.kind = RunOutcome::Kind::kCanyonBearing;
  outcome.link = j;
  outcome.windBearing = run.BRG;
  outcome.linkBearing = lr.bearing;
  return false;
}

void StartImages(ImageSeries& s, const LinkRun& lr, bool mirrored, float yo0) {
  // wallRight is +Wr and wallLeft -Wl; mirrored, the two change sides.
  s.positiveWall = mirrored ? -lr.wallLeft : lr.wallRight;
  s.negativeWall = mirrored ? -lr.wallRight : lr.wallLeft;
  s.yo0 = yo0;
  s.yo = yo0;
  s.series = 1;
  s.nextPositive = true;
  s.passes = 0;
}

bool NextImage(bool lastInRange, ImageSeries& s) {
  const bool positive = s.positiveWall != 0;
  const bool negative = s.negativeWall != 0;
  if (!(positive && negative)) {
    // One wall: a single reflection.
    if (s.passes > 0) return false;
    s.passes = 1;
    s.yo = 2 * (positive ? s.positiveWall : s.negativeWall) - s.yo;
    return true;
  }
  if (!lastInRange || s.passes >= kMaxPassesPerSeries) {
    if (s.series == 2) return false;
    s.series = 2;
    s.passes = 0;
    s.yo = s.yo0;
    s.nextPositive = false;
  }
  s.yo = 2 * (s.nextPositive ? s.positiveWall : s.negativeWall) - s.yo;
  s.nextPositive = !s.nextPositive;
  ++s.passes;
  return true;
}

}  // namespace kestrel
