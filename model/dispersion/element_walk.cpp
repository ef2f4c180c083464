// One receptor-link pair: the receptor's frame attached to the link and the
// wind, then the walk over the link in elements that start at the point
// directly upwind of the receptor and grow geometrically outwards, first
// upwind along the link, then the other way.
#include <cmath>

#include "model/math/portable_math.h"
#include "model/dispersion/canyon.h"
#include "model/dispersion/lane_walk.h"

namespace kestrel {
namespace {

struct Foot {
  double t0 = 0, D = 0;
};

// Foot of the perpendicular from (xr, yr) onto the link and the distance to it.
Foot FootPoint(const Link& link, double L, double xr, double yr) {
  const double dx1 = xr - link.x1, dy1 = yr - link.y1;
  const double dx2 = xr - link.x2, dy2 = yr - link.y2;
  const double d1 = dx1 * dx1 + dy1 * dy1;
  const double d2 = dx2 * dx2 + dy2 * dy2;
  Foot f;
  f.t0 = (d2 - L * L - d1) / (2 * L);
  f.D = f.t0 * f.t0 < d1 ? std::sqrt(d1 - f.t0 * f.t0) : 0.0;
  return f;
}

// D gets its sign and the frame its orientation from a receptor moved
// downwind: positive D lies downwind of the centre line, and after mirroring
// the wind blows towards decreasing along-link coordinate.
void OrientFrame(const Link& link, const Receptor& rec, const LinkRun& lr, const WindDirection& wind, PairFrame& pf) {
  const double shift = pf.D == 0 ? 1.0 : pf.D;
  const double xs = rec.x + wind.cos * shift;
  const double ys = rec.y + wind.sin * shift;
  const Foot moved = FootPoint(link, lr.L, xs, ys);
  if (moved.D < pf.D) pf.D = -pf.D;
  if (moved.t0 - pf.t0 < 0) {
    pf.mirror = true;
    const float e1 = pf.E1;
    pf.E1 = -pf.E2;
    pf.E2 = -e1;
  }
}

void OrientFrame(const Link& link, const Receptor& rec, const LinkRun& lr, PairFrame& pf) {
  OrientFrame(link, rec, lr, WindAlong(lr), pf);
}

// Receptor height above the computational source: a depressed or filled
// section lowers the datum under the road and on slopes of 2|H| beside it.
float EffectiveHeight(const LinkRun& lr, const PairFrame& pf, float ZR) {
  if (lr.type != kDepressed && lr.type != kFill) return ZR;
  const double a = std::fabs(pf.D);
  const float absH = std::fabs(lr.H);
  if (a <= lr.W2) return ZR - lr.H;
  if (a < 2 * absH + lr.W2) return static_cast<float>(ZR - (1 - (a - lr.W2) / (2 * absH)) * lr.H);
  return ZR;
}

// Crosswind half-extents and along-wind half-extent of an element.
void Shape(const LinkRun& lr, Element& el) {
  el.Ye = (el.e - lr.W2 * lr.tanPhi) * lr.sinPhi + lr.W2 / lr.cosPhi;
  el.Yp = std::fabs((el.e - lr.W2 / lr.tanPhi) * lr.sinPhi);
  el.Yr = el.Ye - el.Yp;
  const float ratio = lr.W2 / el.e;
  const bool steep = ratio < lr.floatAtanBelow   ? true
                     : ratio > lr.floatAtanAbove ? false
                                                 : pm::Atan(ratio) <= lr.phi;
  el.Xe = steep ? lr.W2 / lr.sinPhi : el.e / lr.cosPhi;
}

// Downwind distance of the element centre and crosswind offset of the receptor.
void Place(const LinkRun& lr, const PairFrame& pf, Element& el) {
  const double D = pf.D;
  el.x = static_cast<float>((D * lr.tanPhi + el.yc) * lr.cosPhi);
  const double r2 = el.yc * el.yc + D * D;
  el.yo = el.x * el.x > r2 ? 0.0f : static_cast<float>(std::sqrt(r2 - el.x * el.x));
  if (el.yc != 0) {
    const double ratio = D / el.yc;
    bool below = ratio < lr.doubleAtanBelow;  // the ratio's angle below phi
    bool above = ratio > lr.doubleAtanAbove;
    if (!below && !above) {
      const double angle = pm::Atan(ratio);
      below = angle < lr.phi;
      above = angle > lr.phi;
    }
    if ((el.yc > 0 && below) || (el.yc < 0 && above)) el.yo = -el.yo;
  }
}

class Walk {
 public:
  Walk(const Job& job, const Run& run, int j, const LinkRun& lr, const PairFrame& pf, float& C)
      : job_(job), run_(run), j_(j), lr_(lr), pf_(pf), out_(C), C_(C) {}

  // The pair's sum is kept here and stored once at the end, the same float
  // additions in the same order: threads computing neighbouring pairs do not
  // write to one cache line element by element.
  void Run() {
    const bool intersection = lr_.type == kIntersection;
    if (!intersection && pf_.E2 <= 0 && pf_.E1 < 0) d_ = -1;
    while (Pass()) {
      // Switch direction: the second pass restarts at the same point.
      d_ = -1;
      endReached_ = false;
    }
    out_ = C_;
  }

 private:
  enum class Step { kNext, kSwitch, kEnd };

  // One pass from the start point; returns true to switch direction.
  bool Pass() {
    const float W = lr_.W;
    float y0 = PassStart(job_, j_, lr_, pf_);
    if (y0 >= pf_.E2) d_ = -1;
    if (d_ == -1 && y0 <= pf_.E1) return false;
    float y1 = y0 + d_ * W;
    int n = 0;
    for (;;) {
      Step step = ClipAndAdd(y0, y1);
      if (step == Step::kEnd) return false;
      if (step == Step::kSwitch) return true;
      ++n;
      const float g = lr_.type == kIntersection ? 1.0f
                      : n < lr_.growthSteps  ? lr_.growth[n]
                                             : pm::PowToFloat(lr_.G, n);
      y0 = y1;
      y1 = y1 + d_ * g * W;
      // Where a step no longer moves the float position no further element
      // can be formed, and the pass ends as it would at the link's end:
      // intersection elements do not grow, so a link millions of widths long
      // gets there; growing elements only at an infinite position (a link or
      // receptor distance beyond the float range).
      if (!(std::fabs(y1 - y0) > 0) && (lr_.type == kIntersection || !std::isfinite(y1))) return d_ == 1;
    }
  }

  // Clips the element [y0, y1] to the link and computes its contribution.
  Step ClipAndAdd(float y0, float y1) {
    if (d_ == 1) {
      if (y0 <= pf_.E1 && y1 <= pf_.E1) return Step::kNext;
      if (y0 <= pf_.E1) y0 = pf_.E1;
      if (y1 >= pf_.E2) {
        y1 = pf_.E2;
        endReached_ = true;
      }
    } else {
      if (y0 >= pf_.E2 && y1 >= pf_.E2) return Step::kNext;
      if (y0 >= pf_.E2) y0 = pf_.E2;
      if (y1 <= pf_.E1) {
        y1 = pf_.E1;
        startReached_ = true;
      }
    }
    Step step = Contribute(y0, y1);
    if (step != Step::kNext) return step;
    if (startReached_) return Step::kEnd;
    if (endReached_) return Step::kSwitch;
    return Step::kNext;
  }

  Step Contribute(float y0, float y1) {
    Element el;
    el.e = std::fabs(y1 - y0) / 2;
    if (el.e == 0) return Step::kNext;
    el.yc = (y0 + y1) / 2;
    Shape(lr_, el);
    el.Q = lr_.Q;
    if (lr_.type == kIntersection) {
      const float a = pf_.mirror ? -y0 : y0;
      const float b = pf_.mirror ? -y1 : y1;
      el.Q = IntersectionEmission(job_, run_, j_, static_cast<float>(-pf_.t0 + a),
                                  static_cast<float>(-pf_.t0 + b));
    }
    Place(lr_, pf_, el);
    if (el.x > 10000 && d_ == 1) return Step::kSwitch;
    if (el.x <= -el.Xe) return d_ == -1 ? Step::kEnd : Step::kNext;
    if (-el.Xe < el.x && el.x < el.Xe) el.x = (el.Xe + el.x) / 2;

    const Contribution c = ElementContribution(job_, run_, lr_, pf_, el, C_);
    if (c.kind == Contribution::Kind::kOutOfRange) {
      if (d_ == 1 && c.LB > 3 && pf_.D > -lr_.W2) return Step::kSwitch;
      if (d_ == -1 && c.UB < -3) return Step::kEnd;
    }
    return Step::kNext;
  }

  const Job& job_;
  const kestrel::Run& run_;
  const int j_;
  const LinkRun& lr_;
  const PairFrame& pf_;
  float& out_;
  float C_;
  int d_ = 1;
  bool endReached_ = false;
  bool startReached_ = false;
};

// The receptor's frame before the canyon classification: foot, distance and
// the link's extent along it.
PairFrame StartFrame(const Link& link, const LinkRun& lr, const Receptor& rec) {
  PairFrame pf;
  const Foot foot = FootPoint(link, lr.L, rec.x, rec.y);
  pf.t0 = foot.t0;
  pf.D = foot.D;
  pf.Dw = lr.W2 > foot.D ? lr.W2 : static_cast<float>(foot.D);
  pf.E1 = static_cast<float>(pf.t0);
  pf.E2 = static_cast<float>(lr.L + pf.t0);
  return pf;
}

void WalkPair(const Job& job, const Run& run, int j, const LinkRun& lr, const Receptor& rec, PairFrame& pf,
              float& C) {
  OrientFrame(job.links[j], rec, lr, pf);
  pf.Ze = EffectiveHeight(lr, pf, rec.z);
  Walk(job, run, j, lr, pf, C).Run();
}

}  // namespace

bool Walkable(const LinkRun& lr) { return lr.L > 0 && lr.W > 0; }

RunOutcome ComputePair(const Job& job, const Run& run, int j, LinkRun& lr, int i, Results& results) {
  RunOutcome out;
  const Receptor& rec = job.receptors[i];
  results.canyonCode[i][j] = kCanyonNone;
  if (!Walkable(lr)) return out;
  PairFrame pf = StartFrame(job.links[j], lr, rec);
  if (lr.canyon && !ClassifyCanyonPair(job, run, j, lr, i, pf, results, out)) return out;
  WalkPair(job, run, j, lr, rec, pf, results.C[i][j]);
  return out;
}

bool ClassifyPair(const Job& job, const Run& run, int j, LinkRun& lr, int i, Results& results, RunOutcome& out) {
  results.canyonCode[i][j] = kCanyonNone;
  if (!Walkable(lr)) return false;
  if (!lr.canyon) return true;
  const PairFrame pf = StartFrame(job.links[j], lr, job.receptors[i]);
  return ClassifyCanyonPair(job, run, j, lr, i, pf, results, out);
}

float PassStart(const Job& job, int j, const LinkRun& lr, const PairFrame& pf) {
  if (lr.type == kIntersection) {
    const float sense = pf.mirror ? -1.0f : 1.0f;
    return static_cast<float>((job.links[j].stpl + pf.t0) * sense);
  }
  return lr.phiDeg > 45 ? pf.Dw / lr.tanPhi - lr.W2 : pf.Dw - lr.W2;
}

WindDirection WindOf(const LinkRun& lr) {
  const float alpha = (450.01f - lr.theta) * kDegToRad;
  return {pm::Cos(alpha), pm::Sin(alpha)};
}

WindDirection WindAlong(const LinkRun& lr) {
  return lr.windTheta == lr.theta ? WindDirection{lr.windCos, lr.windSin} : WindOf(lr);
}

PairFrame WalkFrame(const Job& job, int j, const LinkRun& lr, const Receptor& rec, const WindDirection& wind) {
  PairFrame pf = StartFrame(job.links[j], lr, rec);
  OrientFrame(job.links[j], rec, lr, wind, pf);
  pf.Ze = EffectiveHeight(lr, pf, rec.z);
  return pf;
}

void ComputeOpenPair(const Job& job, const Run& run, int j, const LinkRun& lr, int i, Results& results) {
  results.canyonCode[i][j] = kCanyonNone;
  WalkOpenPair(job, run, j, lr, i, results.C[i][j]);
}

void WalkOpenPair(const Job& job, const Run& run, int j, const LinkRun& lr, int i, float& C) {
  if (!Walkable(lr)) return;
  const Receptor& rec = job.receptors[i];
  PairFrame pf = StartFrame(job.links[j], lr, rec);
  WalkPair(job, run, j, lr, rec, pf, C);
}

}  // namespace kestrel
