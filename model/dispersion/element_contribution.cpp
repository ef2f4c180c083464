#include "model/math/portable_math.h"
#include "model/dispersion/element_contribution.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "model/dispersion/canyon.h"
#include "model/dispersion/contribution_counter.h"
#include "model/dispersion/mutant.h"
#include "model/dispersion/spread.h"

namespace kestrel {
namespace {

// Bounds of the part of the element upwind of a receptor that lies within the
// element's along-wind extent.
struct NearField {
  bool active = false;
  float Aup = 0, Blo = 0, Cn = 0;
};

// The near-field ceiling of the emission profile at crosswind position m.
float NearFieldCeiling(const LinkRun& lr, const Element& el, const NearField& nf, float m) {
  if (m > nf.Cn) return (nf.Aup - m) * lr.tanPhi / (2 * el.Xe);
  return (m - nf.Blo) / (lr.tanPhi * 2 * el.Xe);
}

// Mean height over [lo, hi] of the trapezoid that is 1 for |y| <= Yp and
// falls linearly to 0 at |y| = Ye.
float TrapezoidMean(const LinkRun& lr, const Element& el, const NearField& nf, float lo,
                    float hi) {
  const float Yp = el.Yp;
  const float Ye = el.Ye;
  float area = 0;
  auto limit = [&](float h, float m) { return nf.active ? std::min(h, NearFieldCeiling(lr, el, nf, m)) : h; };
  if (hi > Yp) {
    const float a = std::max(lo, Yp);
    const float m = (hi + a) / 2;
    area += limit((Ye - m) / el.Yr, m) * (hi - a);
  }
  if (-Yp < hi && lo < Yp) {
    const float top = std::min(hi, Yp);
    const float bottom = std::max(lo, -Yp);
    const float m = (top + bottom) / 2;
    area += limit(1.0f, m) * (top - bottom);
  }
  if (lo < -Yp) {
    const float b = std::min(hi, -Yp);
    const float m = (lo + b) / 2;
    area += limit((Ye + m) / el.Yr, m) * (b - lo);
  }
  return area / (hi - lo);
}

bool OutOfRange(float LB, float UB) { return UB < -3 || LB > 3; }

// The tail at a strip bound. Inner bounds are whole numbers of standard
// deviations from -3 to 3, whose tails are computed once; the tail depends
// on |x| only.
double StripTail(float bound) {
  static const std::array<double, 4> whole = {GaussTail(0), GaussTail(1), GaussTail(2), GaussTail(3)};
  const float a = std::fabs(bound);
  if (a <= 3 && a == std::floor(a)) return whole[static_cast<std::size_t>(a)];
  return GaussTail(bound);
}

// One crosswind integration of the element with the receptor at offset yo:
// adds into S and returns false (with the bounds) when the element lies more
// than three standard deviations away.
bool CrosswindPass(const LinkRun& lr, const PairFrame& pf, const Element& el, float sigmaY,
                   float Qe, float yo, double& S, float& LBout, float& UBout) {
  float LB = std::max((-yo - el.Ye) / sigmaY, -3.0f);
  float UB = std::min((el.Ye - yo) / sigmaY, KESTREL_MUTATE(5, 3.0f, 2.0f));  // mutant 5
  LBout = LB;
  UBout = UB;
  if (OutOfRange(LB, UB)) return false;

  NearField nf;
  if (el.x < el.Xe) {
    nf.active = true;
    const bool beforeStart = -el.e > el.yc;
    nf.Aup = beforeStart ? yo : (el.yc + el.e) / lr.sinPhi + yo;
    nf.Blo = static_cast<float>(-(lr.W2 + pf.D) / lr.cosPhi + yo);
    nf.Cn = beforeStart ? static_cast<float>(-(lr.W2 + pf.D) * lr.cosPhi + yo)
                        : nf.Aup - (nf.Aup - nf.Blo) * (lr.cosPhi * lr.cosPhi);
    LB = std::max(LB, (nf.Blo - yo) / sigmaY);
    UB = std::min(UB, (nf.Aup - yo) / sigmaY);
    LBout = LB;
    UBout = UB;
    if (OutOfRange(LB, UB)) return false;
  }

  // Strips one standard deviation wide from UB down to LB.
  float B[8];
  double Qt[8];
  float F[6] = {0, 0, 0, 0, 0, 0};
  B[0] = UB;
  Qt[0] = StripTail(B[0]);
  B[1] = UB == std::floor(UB) ? UB - 1 : std::floor(UB);
  for (int k = 1; k <= 6; ++k) {
    if (B[k] < LB) B[k] = LB;
    Qt[k] = StripTail(B[k]);
    const float hi = B[k - 1] * sigmaY + yo;
    const float lo = B[k] * sigmaY + yo;
    if (hi != lo) {
      const float mean = TrapezoidMean(lr, el, nf, lo, hi);
      F[k - 1] = mean < 0 ? 0 : mean;
    }
    if (B[k] == LB) break;
    B[k + 1] = B[k] - 1;
  }
  for (int k = 0; k < 6; ++k) {
    if (F[k] == 0) break;
    const bool sameSide = (B[k] >= 0) == (B[k + 1] >= 0);
    const double P = sameSide && B[k + 1] != 0 ? std::fabs(Qt[k + 1] - Qt[k]) : 1 - Qt[k] - Qt[k + 1];
    S = S + F[k] * Qe * P;
  }
  return true;
}

// One image term of the vertical distribution; negligible terms are exactly 0
// (and so is a term that is not a number, which ends the series).
float VerticalTerm(float z, float sigmaZ) {
  const float r = z / sigmaZ;
  const float ex = -0.5f * r * r;
  return ex >= -87 ? pm::Exp(ex) : 0.0f;
}

// Ground and mixing-lid images, n = 0, 1, -1, 2, -2, ...
float VerticalSum(float MIXH, float Ze, float Hs, float sigmaZ) {
  auto pair = [&](int n, float& a, float& b) {
    a = VerticalTerm(2 * n * MIXH + Ze + Hs, sigmaZ);
    b = VerticalTerm(2 * n * MIXH + Ze - Hs, sigmaZ);
  };
  // A spread without bound (overflowed travel distance or scale) carries the
  // element's emission nowhere.
  if (!std::isfinite(sigmaZ)) return 0.0f;
  float a, b;
  pair(0, a, b);
  float V = a + b;
  if (MIXH >= 1000 || MIXH == 0) return V;
  if (a == 0 && b == 0) return V;
  // Far beyond any real spread the plume is well mixed under the lid: the
  // image series needs about sigmaZ/MIXH terms, and by Poisson summation it
  // equals its well-mixed limit to float precision, so take that instead.
  const float lid = std::fabs(MIXH);
  const float spread = std::fabs(sigmaZ);
  if (spread > 1000 * lid) return spread * std::sqrt(2 * kPi) / lid;
  for (int n = 1;; ++n) {
    float pa, pb, ma, mb;
    pair(n, pa, pb);
    V = V + (pa + pb);
    pair(KESTREL_MUTATE(6, -n, n), ma, mb);  // mutant 6
    V = V + (ma + mb);
    if (pa == 0 && pb == 0 && ma == 0 && mb == 0) return V;
  }
}

}  // namespace

double GaussTail(double x) {
  const double a = std::fabs(x);
  const double t = 1 / (1 + 0.23164 * a);
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double t4 = t3 * t;
  const double t5 = t4 * t;
  return (0.3194 * t - 0.3566 * t2 + 1.7815 * t3 - 1.8213 * t4 + 1.3303 * t5) * pm::Exp(-a * a / 2) *
         0.3989;
}

Contribution ElementContribution(const Job& job, const Run& run, const LinkRun& lr,
                                 const PairFrame& pf, const Element& el, float& C) {
  CountElementContribution();
  const Spread sp = ElementSpread(run, lr, el.x);
  const float Qe = job.PTYP == 2 ? NitrogenDioxideStrength(run, lr, sp.t, el.Xe) : el.Q * el.Xe / lr.W2;

  double S = 0;
  Contribution out;
  if (!CrosswindPass(lr, pf, el, sp.sigmaY, Qe, el.yo, S, out.LB, out.UB)) {
    out.kind = Contribution::Kind::kOutOfRange;
    return out;
  }
  if (lr.canyon) {
    ImageSeries images;
    StartImages(images, lr, KESTREL_MUTATE(9, pf.mirror, false), el.yo);  // mutant 9
    bool inRange = true;
    while (NextImage(inRange, images)) {
      float LB, UB;
      inRange = CrosswindPass(lr, pf, el, sp.sigmaY, Qe, images.yo, S, LB, UB);
    }
  }

  const float u = run.U;
  const float sz = sp.sigmaZ;
  const float Kz = sp.Kz;
  float f = static_cast<float>(0.399f / (sz * u) * S);

  // A depressed section traps the plume near the road.
  if (lr.FdMarker < -1.5f) {
    const double absD = std::fabs(pf.D);
    const float absH = std::fabs(lr.H);
    if (absD < lr.W2 + 3 * absH) {
      if (absD <= lr.W2) {
        f = f * lr.Fd;
      } else {
        f = static_cast<float>(f * (lr.Fd - (absD - lr.W2) * (lr.Fd - 1) / (3 * absH)));
      }
    }
  }

  float Dp = 0;
  const float vd = job.vdEffective;
  const float zPlus = pf.Ze + lr.Hs;
  if (vd != 0) {
    const float sqrt2 = std::sqrt(2.0f);
    const float A = zPlus / (sqrt2 * sz) + vd * sz / (sqrt2 * Kz);
    if (A > 9) {
      out.kind = Contribution::Kind::kSkipped;
      return out;
    }
    const float t = 1 / (1 + KESTREL_MUTATE(7, 0.47047f, 0.57047f) * A);  // mutant 7
    const float E = ((0.3480242f - 0.0958798f * t) * t + 0.7478556f * (t * t * t)) * pm::Exp(-A * A);
    const float s = vd * sz / Kz;
    Dp = std::sqrt(2 * kPi) * pm::Exp(s * s / 2 + zPlus * vd / Kz) * vd * sz * E / Kz;
    if (Dp > 2.0f) Dp = 2.0f;
  }
  const float VS = job.vs;
  if (VS != 0) {
    const float r = VS * sz / Kz;
    f = f * pm::Exp(-(pf.Ze - lr.Hs) * VS / (2 * Kz) - r * r / KESTREL_MUTATE(8, 8, 4));  // mutant 8
  }
  const float V = VerticalSum(run.MIXH, pf.Ze, lr.Hs, sz);
  C += (V - Dp) * f;
  return out;
}

}  // namespace kestrel
