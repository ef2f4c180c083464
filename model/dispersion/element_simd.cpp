// The vector kernel of the lanes: the element shape and position of the walk
// and the element contribution with its spreads (element_walk.cpp,
// element_contribution.cpp, spread.cpp, nitrogen_dioxide.cpp, canyon.cpp),
// one pair per lane. Each lane performs the scalar operations in the scalar
// order; where the scalar code branches, both sides are formed and a mask
// picks, and a loop runs while any lane still needs it, the others masked.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "model/dispersion/element_simd.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "model/math/portable_math-inl.h"

#include <cmath>

#include "model/dispersion/element_contribution.h"
#include "model/dispersion/lane_batch.h"
#include "model/dispersion/link_run.h"

HWY_BEFORE_NAMESPACE();
namespace kestrel::HWY_NAMESPACE {
namespace {
#if HWY_TARGET != HWY_SCALAR

namespace hn = hwy::HWY_NAMESPACE;
namespace pmv = kestrel::pm::HWY_NAMESPACE;
using pmv::detail::NotEqual;
using pmv::detail::StdMax;
using pmv::detail::StdMin;

using DD = hn::ScalableTag<double>;
using DF = hn::Rebind<float, DD>;
using DI = hn::Rebind<std::int32_t, DD>;
using VD = hn::Vec<DD>;
using VF = hn::Vec<DF>;
using MD = hn::Mask<DD>;
using MF = hn::Mask<DF>;

const DD dd;
const DF df;
const DI di;

HWY_INLINE VF F(float c) { return hn::Set(df, c); }
HWY_INLINE VD Dbl(double c) { return hn::Set(dd, c); }
HWY_INLINE VD Wide(VF v) { return hn::PromoteTo(dd, v); }
HWY_INLINE VF Narrow(VD v) { return hn::DemoteTo(df, v); }
// Masks between float and double lanes (of different sizes) through 1 and 0.
HWY_INLINE MD Wide(MF m) {
  return hn::Eq(hn::PromoteTo(dd, hn::IfThenElseZero(m, hn::Set(df, 1.0f))), hn::Set(dd, 1.0));
}
HWY_INLINE MF Narrow(MD m) {
  return hn::Eq(hn::DemoteTo(df, hn::IfThenElseZero(m, hn::Set(dd, 1.0))), hn::Set(df, 1.0f));
}
HWY_INLINE MF Flag(const std::int32_t* p, std::size_t i) {
  return hn::RebindMask(df, hn::Ne(hn::LoadU(di, p + i), hn::Zero(di)));
}
HWY_INLINE VF LoadF(const float* p, std::size_t i) { return hn::LoadU(df, p + i); }
HWY_INLINE VD LoadD(const double* p, std::size_t i) { return hn::LoadU(dd, p + i); }
HWY_INLINE MF IsFiniteF(VF v) { return hn::Eq(hn::Sub(v, v), hn::Zero(df)); }
// x / 2 (and x / 8 below) as the product with the exact reciprocal, which
// is the same correctly rounded value.
HWY_INLINE VF Half(VF v) { return hn::Mul(v, hn::Set(df, 0.5f)); }
HWY_INLINE VD Half(VD v) { return hn::Mul(v, hn::Set(dd, 0.5)); }

// One chunk of lanes: everything the element computation reads.
struct Lanes {
  MF active, forward, mirror, canyon;
  VF e, yc, Q, Ze;
  VD D;
  VF W2, tanPhi, sinPhi, cosPhi, phi;
  VD floatAtanBelow, floatAtanAbove, doubleAtanBelow, doubleAtanAbove;
  VF Lh, sigmaZ0, a, b, Xt, c, sigmaTheta, Hs, H, Fd, FdMarker, wallRight, wallLeft;
  VF NO2b, qa, qb, qc, qR;
};

Lanes LoadLanes(const LaneBatch& b, std::size_t i) {
  Lanes l;
  l.active = Flag(b.active, i);
  l.forward = Flag(b.forward, i);
  l.mirror = Flag(b.mirror, i);
  l.canyon = Flag(b.canyon, i);
  l.e = LoadF(b.e, i);
  l.yc = LoadF(b.yc, i);
  l.Q = LoadF(b.Q, i);
  l.Ze = LoadF(b.Ze, i);
  l.D = LoadD(b.D, i);
  l.W2 = LoadF(b.W2, i);
  l.tanPhi = LoadF(b.tanPhi, i);
  l.sinPhi = LoadF(b.sinPhi, i);
  l.cosPhi = LoadF(b.cosPhi, i);
  l.phi = LoadF(b.phi, i);
  l.floatAtanBelow = LoadD(b.floatAtanBelow, i);
  l.floatAtanAbove = LoadD(b.floatAtanAbove, i);
  l.doubleAtanBelow = LoadD(b.doubleAtanBelow, i);
  l.doubleAtanAbove = LoadD(b.doubleAtanAbove, i);
  l.Lh = LoadF(b.Lh, i);
  l.sigmaZ0 = LoadF(b.sigmaZ0, i);
  l.a = LoadF(b.a, i);
  l.b = LoadF(b.b, i);
  l.Xt = LoadF(b.Xt, i);
  l.c = LoadF(b.c, i);
  l.sigmaTheta = LoadF(b.sigmaTheta, i);
  l.Hs = LoadF(b.Hs, i);
  l.H = LoadF(b.H, i);
  l.Fd = LoadF(b.Fd, i);
  l.FdMarker = LoadF(b.FdMarker, i);
  l.wallRight = LoadF(b.wallRight, i);
  l.wallLeft = LoadF(b.wallLeft, i);
  l.NO2b = LoadF(b.NO2b, i);
  l.qa = LoadF(b.qa, i);
  l.qb = LoadF(b.qb, i);
  l.qc = LoadF(b.qc, i);
  l.qR = LoadF(b.qR, i);
  return l;
}

// The element as Shape and Place leave it.
struct Placed {
  VF Ye, Yp, Yr, Xe, x, yo;
};

Placed ShapeAndPlace(const Lanes& l) {
  using hn::Add;
  using hn::Div;
  using hn::Mul;
  using hn::Sub;
  Placed p;
  p.Ye = Add(Mul(Sub(l.e, Mul(l.W2, l.tanPhi)), l.sinPhi), Div(l.W2, l.cosPhi));
  p.Yp = hn::Abs(Mul(Sub(l.e, Div(l.W2, l.tanPhi)), l.sinPhi));
  p.Yr = Sub(p.Ye, p.Yp);
  const VF ratio = Div(l.W2, l.e);
  const VD wideRatio = Wide(ratio);
  const MF below = Narrow(hn::Lt(wideRatio, l.floatAtanBelow));
  const MF above = Narrow(hn::Gt(wideRatio, l.floatAtanAbove));
  MF steep = below;
  const MF between = hn::AndNot(hn::Or(below, above), l.active);
  if (!hn::AllFalse(df, between)) steep = hn::Or(steep, hn::And(between, hn::Le(pmv::AtanF(dd, ratio), l.phi)));
  p.Xe = hn::IfThenElse(steep, Div(l.W2, l.sinPhi), Div(l.e, l.cosPhi));

  const VD D = l.D;
  const VD ycWide = Wide(l.yc);
  p.x = Narrow(Mul(Add(Mul(D, Wide(l.tanPhi)), ycWide), Wide(l.cosPhi)));
  const VD r2 = Add(Wide(Mul(l.yc, l.yc)), Mul(D, D));
  const VD xx = Wide(Mul(p.x, p.x));
  p.yo = hn::IfThenElse(Narrow(hn::Gt(xx, r2)), hn::Zero(df), Narrow(hn::Sqrt(Sub(r2, xx))));
  const MF onLink = NotEqual(l.yc, hn::Zero(df));
  const VD ratioD = Div(D, ycWide);
  MD belowD = hn::Lt(ratioD, l.doubleAtanBelow);
  MD aboveD = hn::Gt(ratioD, l.doubleAtanAbove);
  const MD middle = hn::AndNot(hn::Or(belowD, aboveD), Wide(hn::And(onLink, l.active)));
  if (!hn::AllFalse(dd, middle)) {
    const VD angle = pmv::Atan(dd, ratioD);
    const VD phi = Wide(l.phi);
    belowD = hn::Or(hn::AndNot(middle, belowD), hn::And(middle, hn::Lt(angle, phi)));
    aboveD = hn::Or(hn::AndNot(middle, aboveD), hn::And(middle, hn::Gt(angle, phi)));
  }
  const MF flip = hn::And(onLink, hn::Or(hn::And(hn::Gt(l.yc, hn::Zero(df)), Narrow(belowD)),
                                         hn::And(hn::Lt(l.yc, hn::Zero(df)), Narrow(aboveD))));
  p.yo = hn::IfThenElse(flip, hn::Neg(p.yo), p.yo);
  return p;
}

struct Spread {
  VF sigmaY, sigmaZ, Kz, t;
};

Spread ElementSpread(const LaneRun& run, const Lanes& l, MF live, VF x) {
  using hn::Add;
  using hn::Div;
  using hn::Mul;
  Spread sp;
  const VF u = F(run.U);
  sp.sigmaZ = hn::IfThenElse(hn::Le(x, l.Lh), l.sigmaZ0, Mul(l.a, pmv::PowF(dd, x, l.b)));
  const MF far = hn::And(live, hn::Gt(x, l.Xt));
  if (!hn::AllFalse(df, far)) {
    const VF r = Div(x, l.Xt);
    const VF rq = hn::IfThenElse(far, r, F(1.0f));
    const VF grown = Mul(sp.sigmaZ, pmv::PowF(dd, rq, Mul(l.c, pmv::LogF(dd, rq))));
    sp.sigmaZ = hn::IfThenElse(far, grown, sp.sigmaZ);
  }
  sp.Kz = Div(Mul(Mul(sp.sigmaZ, sp.sigmaZ), u), Mul(F(2.0f), x));
  sp.t = Div(x, u);
  const VF TL = hn::IfThenElse(hn::Gt(sp.t, F(550.0f)), Mul(F(0.001f), Mul(sp.t, sp.t)), F(300.0f));
  const VF f = Div(F(1.0f), Add(Mul(F(0.9f), hn::Sqrt(Div(sp.t, TL))), F(1.0f)));
  sp.sigmaY = Mul(Mul(x, l.sigmaTheta), f);
  return sp;
}

VF NitrogenDioxideStrength(const LaneRun& run, const Lanes& l, VF t, VF Xe) {
  using hn::Add;
  using hn::Div;
  using hn::Mul;
  using hn::Sub;
  const VF zero = hn::Zero(df);
  const VF X = Mul(t, l.qR);
  const VF steady = Div(Sub(hn::Neg(l.qb), l.qR), Mul(F(2.0f), l.qa));
  const MF beyond = hn::Gt(X, F(88.0f));
  const VF E = pmv::ExpF(dd, hn::IfThenZeroElse(beyond, X));
  const VF numerator = Mul(Mul(F(2.0f), l.qc), Sub(E, F(1.0f)));
  const VF denominator = Add(Mul(Sub(F(1.0f), E), l.qb), Mul(Add(E, F(1.0f)), l.qR));
  const VF d = Sub(F(2.0f), Mul(l.qb, t));
  const VF doubleRoot = hn::IfThenElse(NotEqual(d, zero), Div(Mul(Mul(F(2.0f), l.qc), t), d), zero);
  VF produced = hn::IfThenElse(hn::Eq(denominator, zero), doubleRoot, Div(numerator, denominator));
  produced = hn::IfThenElse(hn::And(IsFiniteF(numerator), IsFiniteF(denominator)), produced, steady);
  produced = hn::IfThenElse(beyond, steady, produced);
  const VF excess = Sub(Add(l.NO2b, produced), F(run.NO2));
  const VF strength = Mul(Div(excess, F(run.no2Dilution)), Div(Xe, l.W2));
  return hn::IfThenElse(hn::Le(excess, zero), zero, strength);
}

VD GaussTail(VD x) {
  using hn::Add;
  using hn::Div;
  using hn::Mul;
  using hn::Sub;
  const VD a = hn::Abs(x);
  const VD t = Div(Dbl(1.0), Add(Dbl(1.0), Mul(Dbl(0.23164), a)));
  const VD t2 = Mul(t, t);
  const VD t3 = Mul(t2, t);
  const VD t4 = Mul(t3, t);
  const VD t5 = Mul(t4, t);
  const VD poly = Add(Sub(Add(Sub(Mul(Dbl(0.3194), t), Mul(Dbl(0.3566), t2)), Mul(Dbl(1.7815), t3)),
                          Mul(Dbl(1.8213), t4)),
                      Mul(Dbl(1.3303), t5));
  return Mul(Mul(poly, pmv::Exp(dd, Half(Mul(hn::Neg(a), a)))), Dbl(0.3989));
}

// StripTail of the scalar code: the tail at a strip bound, from a table of
// the whole numbers of standard deviations 0 to 3 (the tail depends on |x|
// only), otherwise computed. A bound that is neither a whole number nor UB
// nor LB (only a bound that is not a number) is computed on its own.
struct TailsOf {
  VD whole[4];
  VD UB, LB;
  VD tailUB, tailLB;

  TailsOf(MD live, VD ub, VD lb) : UB(ub), LB(lb) {
    static const double kWhole[4] = {kestrel::GaussTail(0), kestrel::GaussTail(1), kestrel::GaussTail(2),
                                     kestrel::GaussTail(3)};
    for (int a = 0; a < 4; ++a) whole[a] = Dbl(kWhole[a]);
    tailUB = Computed(live, ub);
    tailLB = Computed(live, lb);
  }

  static MD FromTable(VD bound) {
    const VD a = hn::Abs(bound);
    return hn::And(hn::Le(a, Dbl(3.0)), hn::Eq(a, hn::Floor(a)));
  }

  static VD Computed(MD live, VD bound) {
    if (hn::AllFalse(dd, hn::AndNot(FromTable(bound), live))) return hn::Zero(dd);
    return GaussTail(bound);
  }

  VD Of(VD bound, MD live) const {
    const VD a = hn::Abs(bound);
    VD table = whole[3];
    table = hn::IfThenElse(hn::Eq(a, Dbl(2.0)), whole[2], table);
    table = hn::IfThenElse(hn::Eq(a, Dbl(1.0)), whole[1], table);
    table = hn::IfThenElse(hn::Eq(a, Dbl(0.0)), whole[0], table);
    const MD atLB = hn::Eq(bound, LB);
    VD tail = hn::IfThenElse(atLB, tailLB, tailUB);
    const MD fromTable = FromTable(bound);
    const MD odd = hn::AndNot(hn::Or(fromTable, hn::Or(atLB, hn::Eq(bound, UB))), live);
    if (!hn::AllFalse(dd, odd)) tail = hn::IfThenElse(odd, GaussTail(bound), tail);
    return hn::IfThenElse(fromTable, table, tail);
  }
};

// The near field of one crosswind pass.
struct NearField {
  MF active;
  bool any = false;  // some lane's near field is active
  VF Aup, Blo, Cn;
};

VF Ceiling(const Lanes& l, const Placed& p, const NearField& nf, VF m) {
  using hn::Div;
  using hn::Mul;
  using hn::Sub;
  const VF upper = Div(Mul(Sub(nf.Aup, m), l.tanPhi), Mul(F(2.0f), p.Xe));
  const VF lower = Div(Sub(m, nf.Blo), Mul(Mul(l.tanPhi, F(2.0f)), p.Xe));
  return hn::IfThenElse(hn::Gt(m, nf.Cn), upper, lower);
}

VF Limit(const Lanes& l, const Placed& p, const NearField& nf, VF h, VF m) {
  if (!nf.any) return h;
  return hn::IfThenElse(nf.active, StdMin(h, Ceiling(l, p, nf, m)), h);
}

VF TrapezoidMean(const Lanes& l, const Placed& p, const NearField& nf, MF live, VF lo, VF hi) {
  using hn::Add;
  using hn::Div;
  using hn::Mul;
  using hn::Sub;
  const VF Yp = p.Yp, Ye = p.Ye;
  const VF minusYp = hn::Neg(Yp);
  VF area = hn::Zero(df);
  const MF upper = hn::And(live, hn::Gt(hi, Yp));
  if (!hn::AllFalse(df, upper)) {
    const VF a = StdMax(lo, Yp);
    const VF m = Half(Add(hi, a));
    const VF term = Mul(Limit(l, p, nf, Div(Sub(Ye, m), p.Yr), m), Sub(hi, a));
    area = hn::IfThenElse(upper, Add(area, term), area);
  }
  const MF plateau = hn::And(live, hn::And(hn::Lt(minusYp, hi), hn::Lt(lo, Yp)));
  if (!hn::AllFalse(df, plateau)) {
    const VF top = StdMin(hi, Yp);
    const VF bottom = StdMax(lo, minusYp);
    const VF m = Half(Add(top, bottom));
    const VF term = Mul(Limit(l, p, nf, F(1.0f), m), Sub(top, bottom));
    area = hn::IfThenElse(plateau, Add(area, term), area);
  }
  const MF lower = hn::And(live, hn::Lt(lo, minusYp));
  if (!hn::AllFalse(df, lower)) {
    const VF b = StdMin(hi, minusYp);
    const VF m = Half(Add(lo, b));
    const VF term = Mul(Limit(l, p, nf, Div(Add(Ye, m), p.Yr), m), Sub(b, lo));
    area = hn::IfThenElse(lower, Add(area, term), area);
  }
  return Div(area, Sub(hi, lo));
}

MF OutOfRange(VF LB, VF UB) { return hn::Or(hn::Lt(UB, F(-3.0f)), hn::Gt(LB, F(3.0f))); }

// One crosswind integration in the lanes of `live` with receptor offset yo:
// adds into S where in range; returns the lanes in range, with the bounds.
MF CrosswindPass(const Lanes& l, const Placed& p, MF live, VF sigmaY, VF Qe, VF yo, VD& S, VF& LBout,
                 VF& UBout) {
  using hn::Add;
  using hn::Div;
  using hn::Mul;
  using hn::Sub;
  const VF three = F(3.0f);
  VF LB = StdMax(Div(Sub(hn::Neg(yo), p.Ye), sigmaY), F(-3.0f));
  VF UB = StdMin(Div(Sub(p.Ye, yo), sigmaY), three);
  MF pass = hn::AndNot(OutOfRange(LB, UB), live);

  NearField nf;
  nf.active = hn::And(pass, hn::Lt(p.x, p.Xe));
  nf.any = !hn::AllFalse(df, nf.active);
  if (nf.any) {
    const MF beforeStart = hn::Gt(hn::Neg(l.e), l.yc);
    nf.Aup = hn::IfThenElse(beforeStart, yo, Add(Div(Add(l.yc, l.e), l.sinPhi), yo));
    const VD reach = hn::Neg(Add(Wide(l.W2), l.D));
    nf.Blo = Narrow(Add(Div(reach, Wide(l.cosPhi)), Wide(yo)));
    const VF cnBefore = Narrow(Add(Mul(reach, Wide(l.cosPhi)), Wide(yo)));
    const VF cnAfter = Sub(nf.Aup, Mul(Sub(nf.Aup, nf.Blo), Mul(l.cosPhi, l.cosPhi)));
    nf.Cn = hn::IfThenElse(beforeStart, cnBefore, cnAfter);
    LB = hn::IfThenElse(nf.active, StdMax(LB, Div(Sub(nf.Blo, yo), sigmaY)), LB);
    UB = hn::IfThenElse(nf.active, StdMin(UB, Div(Sub(nf.Aup, yo), sigmaY)), UB);
    pass = hn::AndNot(hn::And(nf.active, OutOfRange(LB, UB)), pass);
  } else {
    nf.Aup = nf.Blo = nf.Cn = hn::Zero(df);
  }
  LBout = hn::IfThenElse(live, LB, LBout);
  UBout = hn::IfThenElse(live, UB, UBout);
  if (hn::AllFalse(df, pass)) return pass;

  // Strips one standard deviation wide from UB down to LB. Their inner
  // bounds are whole numbers, whose tails come from a table as in the scalar
  // code (the same values); the tail of UB and of LB is computed once each.
  VF B[8];
  VD Bd[8];  // the bounds widened, for the tails and the sum
  VD Qt[8];
  VF Fk[6];
  for (VF& f : Fk) f = hn::Zero(df);
  for (VF& b : B) b = hn::Zero(df);
  for (VD& b : Bd) b = hn::Zero(dd);
  for (VD& q : Qt) q = hn::Zero(dd);
  const MD passD = Wide(pass);
  const TailsOf tails(passD, Wide(UB), Wide(LB));
  B[0] = UB;
  Bd[0] = tails.UB;
  Qt[0] = tails.Of(Bd[0], passD);
  const VF floorUB = hn::Floor(UB);
  B[1] = hn::IfThenElse(hn::Eq(UB, floorUB), Sub(UB, F(1.0f)), floorUB);
  MF alive = pass;
  MD aliveD = passD;
  for (int k = 1; k <= 6; ++k) {
    B[k] = hn::IfThenElse(hn::Lt(B[k], LB), LB, B[k]);
    Bd[k] = Wide(B[k]);
    Qt[k] = tails.Of(Bd[k], aliveD);
    const VF hi = Add(Mul(B[k - 1], sigmaY), yo);
    const VF lo = Add(Mul(B[k], sigmaY), yo);
    const MF strip = hn::And(alive, NotEqual(hi, lo));
    if (!hn::AllFalse(df, strip)) {
      const VF mean = TrapezoidMean(l, p, nf, strip, lo, hi);
      Fk[k - 1] = hn::IfThenElse(strip, hn::IfThenElse(hn::Lt(mean, hn::Zero(df)), hn::Zero(df), mean), Fk[k - 1]);
    }
    alive = hn::AndNot(hn::Eq(B[k], LB), alive);
    if (k == 6 || hn::AllFalse(df, alive)) break;
    aliveD = hn::AndNot(hn::Eq(Bd[k], tails.LB), aliveD);
    B[k + 1] = hn::IfThenElse(alive, Sub(B[k], F(1.0f)), B[k + 1]);
  }
  MD adding = passD;
  const VD zero = hn::Zero(dd);
  for (int k = 0; k < 6; ++k) {
    const VF amount = Mul(Fk[k], Qe);
    adding = hn::AndNot(hn::Eq(Wide(Fk[k]), zero), adding);
    if (hn::AllFalse(dd, adding)) break;
    const MD sameSide = hn::Not(hn::Xor(hn::Ge(Bd[k], zero), hn::Ge(Bd[k + 1], zero)));
    const MD diff = hn::And(sameSide, NotEqual(Bd[k + 1], zero));
    const VD P = hn::IfThenElse(diff, hn::Abs(hn::Sub(Qt[k + 1], Qt[k])), Sub(Sub(Dbl(1.0), Qt[k]), Qt[k + 1]));
    S = hn::IfThenElse(adding, Add(S, Mul(Wide(amount), P)), S);
  }
  return pass;
}

// The reflections at the walls, after the element's own pass was in range.
void CanyonImages(const Lanes& l, const Placed& p, MF live, VF sigmaY, VF Qe, VD& S) {
  using hn::Sub;
  MF running = hn::And(live, l.canyon);
  if (hn::AllFalse(df, running)) return;
  const VF zero = hn::Zero(df), two = F(2.0f);
  const VF positiveWall = hn::IfThenElse(l.mirror, hn::Neg(l.wallLeft), l.wallRight);
  const VF negativeWall = hn::IfThenElse(l.mirror, hn::Neg(l.wallRight), l.wallLeft);
  const MF oneWall = hn::Not(hn::And(NotEqual(positiveWall, zero), NotEqual(negativeWall, zero)));
  const VF singleWall = hn::IfThenElse(NotEqual(positiveWall, zero), positiveWall, negativeWall);
  VF yo = p.yo;
  MF secondSeries = hn::Lt(zero, zero);  // no lane yet
  MF nextPositive = hn::Eq(zero, zero);   // every lane
  VF passes = zero;
  MF inRange = running;
  VF LB = zero, UB = zero;
  for (;;) {
    // NextImage, lane by lane.
    const MF singleDone = hn::And(oneWall, hn::Gt(passes, zero));
    const MF restart = hn::AndNot(oneWall, hn::Or(hn::Not(inRange), hn::Ge(passes, F(10000.0f))));
    const MF seriesDone = hn::And(restart, secondSeries);
    running = hn::AndNot(hn::Or(singleDone, seriesDone), running);
    if (hn::AllFalse(df, running)) return;
    const MF begin = hn::And(restart, running);
    secondSeries = hn::Or(secondSeries, begin);
    passes = hn::IfThenZeroElse(begin, passes);
    yo = hn::IfThenElse(begin, p.yo, yo);
    nextPositive = hn::AndNot(begin, nextPositive);
    const VF wall = hn::IfThenElse(oneWall, singleWall, hn::IfThenElse(nextPositive, positiveWall, negativeWall));
    yo = hn::IfThenElse(running, Sub(hn::Mul(two, wall), yo), yo);
    nextPositive = hn::Xor(nextPositive, hn::AndNot(oneWall, running));
    passes = hn::IfThenElse(running, hn::IfThenElse(oneWall, F(1.0f), hn::Add(passes, F(1.0f))), passes);
    inRange = CrosswindPass(l, p, running, sigmaY, Qe, yo, S, LB, UB);
  }
}

// Ground and mixing-lid images; lanes outside `live` give 0.
VF VerticalTerm(VF z, VF sigmaZ) {
  using hn::Mul;
  const VF r = hn::Div(z, sigmaZ);
  const VF ex = Mul(Mul(F(-0.5f), r), r);
  return hn::IfThenElse(hn::Ge(ex, F(-87.0f)), pmv::ExpF(dd, ex), hn::Zero(df));
}

VF VerticalSum(const LaneRun& run, MF live, VF Ze, VF Hs, VF sigmaZ) {
  using hn::Add;
  using hn::Sub;
  const VF zero = hn::Zero(df);
  const VF MIXH = F(run.MIXH);
  const MF finite = hn::And(live, IsFiniteF(sigmaZ));
  auto pair = [&](int n, VF& a, VF& b) {
    const VF shift = hn::Mul(F(static_cast<float>(2 * n)), MIXH);
    a = VerticalTerm(Add(Add(shift, Ze), Hs), sigmaZ);
    b = VerticalTerm(Sub(Add(shift, Ze), Hs), sigmaZ);
  };
  VF a, b;
  pair(0, a, b);
  VF V = hn::IfThenElse(finite, Add(a, b), zero);
  if (run.MIXH >= 1000 || run.MIXH == 0) return V;
  MF going = hn::AndNot(hn::And(hn::Eq(a, zero), hn::Eq(b, zero)), finite);
  const float lid = std::fabs(run.MIXH);
  const VF spread = hn::Abs(sigmaZ);
  const MF mixed = hn::And(going, hn::Gt(spread, F(1000 * lid)));
  V = hn::IfThenElse(mixed, hn::Div(hn::Mul(spread, F(std::sqrt(2 * kPi))), F(lid)), V);
  going = hn::AndNot(mixed, going);
  for (int n = 1; !hn::AllFalse(df, going); ++n) {
    VF pa, pb, ma, mb;
    pair(n, pa, pb);
    V = hn::IfThenElse(going, Add(V, Add(pa, pb)), V);
    pair(-n, ma, mb);
    V = hn::IfThenElse(going, Add(V, Add(ma, mb)), V);
    const MF vanished = hn::And(hn::And(hn::Eq(pa, zero), hn::Eq(pb, zero)), hn::And(hn::Eq(ma, zero), hn::Eq(mb, zero)));
    going = hn::AndNot(vanished, going);
  }
  return V;
}

void StoreOutcome(MF m, LaneOutcome o, VF& codes) {
  codes = hn::IfThenElse(m, F(static_cast<float>(o)), codes);
}

void Chunk(const LaneRun& run, LaneBatch& batch, std::size_t i) {
  using hn::Add;
  using hn::Div;
  using hn::Mul;
  using hn::Sub;
  const Lanes l = LoadLanes(batch, i);
  if (hn::AllFalse(df, l.active)) return;
  const VF zero = hn::Zero(df);
  Placed p = ShapeAndPlace(l);

  VF codes = F(static_cast<float>(LaneOutcome::kAdded));
  const MF switchUnwalked = hn::And(l.forward, hn::Gt(p.x, F(10000.0f)));
  const MF behind = hn::AndNot(switchUnwalked, hn::Le(p.x, hn::Neg(p.Xe)));
  StoreOutcome(switchUnwalked, LaneOutcome::kSwitchUnwalked, codes);
  StoreOutcome(hn::And(behind, l.forward), LaneOutcome::kNextUnwalked, codes);
  StoreOutcome(hn::AndNot(l.forward, behind), LaneOutcome::kEndUnwalked, codes);
  const MF live = hn::AndNot(hn::Or(switchUnwalked, behind), l.active);
  VF term = zero, LB = zero, UB = zero;
  if (!hn::AllFalse(df, live)) {
    const MF within = hn::And(hn::Lt(hn::Neg(p.Xe), p.x), hn::Lt(p.x, p.Xe));
    p.x = hn::IfThenElse(within, Half(Add(p.Xe, p.x)), p.x);
    // Lanes not computed get a harmless distance.
    p.x = hn::IfThenElse(live, p.x, F(1.0f));
    const Spread sp = ElementSpread(run, l, live, p.x);
    const VF Qe = run.nitrogenDioxide ? NitrogenDioxideStrength(run, l, sp.t, p.Xe) : Div(Mul(l.Q, p.Xe), l.W2);

    VD S = hn::Zero(dd);
    const MF inRange = CrosswindPass(l, p, live, sp.sigmaY, Qe, p.yo, S, LB, UB);
    StoreOutcome(hn::AndNot(inRange, live), LaneOutcome::kOutOfRange, codes);
    CanyonImages(l, p, inRange, sp.sigmaY, Qe, S);

    const VF u = F(run.U);
    const VF sz = sp.sigmaZ;
    const VF Kz = sp.Kz;
    VF f = Narrow(Mul(Wide(Div(F(0.399f), Mul(sz, u))), S));

    const MF depressed = hn::And(inRange, hn::Lt(l.FdMarker, F(-1.5f)));
    if (!hn::AllFalse(df, depressed)) {
      const VD absD = hn::Abs(l.D);
      const VF absH = hn::Abs(l.H);
      const VF threeH = Mul(F(3.0f), absH);
      const MD near = hn::Lt(absD, Wide(Add(l.W2, threeH)));
      const MD onRoad = hn::Le(absD, Wide(l.W2));
      const VF fRoad = Mul(f, l.Fd);
      const VD slope = Div(Mul(Sub(absD, Wide(l.W2)), Wide(Sub(l.Fd, F(1.0f)))), Wide(threeH));
      const VF fSide = Narrow(Mul(Wide(f), Sub(Wide(l.Fd), slope)));
      const VF corrected = hn::IfThenElse(Narrow(onRoad), fRoad, fSide);
      f = hn::IfThenElse(hn::And(depressed, Narrow(near)), corrected, f);
    }

    VF Dp = zero;
    MF added = inRange;
    const VF zPlus = Add(l.Ze, l.Hs);
    if (run.vd != 0) {
      const float sqrt2 = std::sqrt(2.0f);
      const VF vd = F(run.vd);
      const VF A = Add(Div(zPlus, Mul(F(sqrt2), sz)), Div(Mul(vd, sz), Mul(F(sqrt2), Kz)));
      const MF skipped = hn::And(inRange, hn::Gt(A, F(9.0f)));
      StoreOutcome(skipped, LaneOutcome::kSkipped, codes);
      added = hn::AndNot(skipped, added);
      const VF t = Div(F(1.0f), Add(F(1.0f), Mul(F(0.47047f), A)));
      const VF E = Mul(Add(Mul(Sub(F(0.3480242f), Mul(F(0.0958798f), t)), t), Mul(F(0.7478556f), Mul(Mul(t, t), t))),
                       pmv::ExpF(dd, hn::IfThenElseZero(added, Mul(hn::Neg(A), A))));
      const VF s = Div(Mul(vd, sz), Kz);
      const VF grow = Add(Half(Mul(s, s)), Div(Mul(zPlus, vd), Kz));
      Dp = Div(Mul(Mul(Mul(Mul(F(std::sqrt(2 * kPi)), pmv::ExpF(dd, hn::IfThenElseZero(added, grow))), vd), sz), E), Kz);
      Dp = hn::IfThenElse(hn::Gt(Dp, F(2.0f)), F(2.0f), Dp);
    }
    if (run.vs != 0) {
      const VF VS = F(run.vs);
      const VF r = Div(Mul(VS, sz), Kz);
      const VF ex = Sub(Div(Mul(hn::Neg(Sub(l.Ze, l.Hs)), VS), Mul(F(2.0f), Kz)), Mul(Mul(r, r), F(0.125f)));
      f = Mul(f, pmv::ExpF(dd, hn::IfThenElseZero(added, ex)));
    }
    const VF V = VerticalSum(run, added, l.Ze, l.Hs, sz);
    term = Mul(Sub(V, Dp), f);
  }
  hn::StoreU(hn::ConvertTo(di, codes), di, batch.outcome + i);
  hn::StoreU(term, df, batch.term + i);
  hn::StoreU(LB, df, batch.LB + i);
  hn::StoreU(UB, df, batch.UB + i);
}

#endif  // HWY_TARGET != HWY_SCALAR
}  // namespace

#if HWY_TARGET != HWY_SCALAR
void ComputeLanes(const LaneRun& run, LaneBatch& batch) {
  const std::size_t N = hn::Lanes(dd);
  for (std::size_t i = 0; i < static_cast<std::size_t>(batch.lanes); i += N) Chunk(run, batch, i);
}
int LaneCount() { return static_cast<int>(hn::Lanes(dd)); }

// Advance of the walk, repeated in each seeking lane while its element lies
// wholly off the link: the same step count, growth factor, position and
// check for a step that no longer moves.
void SeekLanes(LaneBatch& b) {
  using hn::Add;
  using hn::Sub;
  const std::size_t N = hn::Lanes(dd);
  const hn::Rebind<std::int32_t, DF> di32;
  for (std::size_t i = 0; i < static_cast<std::size_t>(b.lanes); i += N) {
    const MF seeking = Flag(b.seeking, i);
    if (hn::AllFalse(df, seeking)) continue;
    const MF forward = Flag(b.forward, i);
    const MF intersection = Flag(b.intersection, i);
    const VF E1 = LoadF(b.E1, i), E2 = LoadF(b.E2, i), W = LoadF(b.W, i), G = LoadF(b.G, i);
    const auto steps = hn::LoadU(di32, b.growthSteps + i);
    const auto table = hn::Mul(hn::Add(hn::Iota(di32, static_cast<std::int32_t>(i)), hn::Zero(di32)),
                               hn::Set(di32, LaneBatch::kGrowth));
    VF y0 = LoadF(b.y0, i), y1 = LoadF(b.y1, i);
    auto n = hn::LoadU(di32, b.n + i);
    MF stuck = hn::Lt(E1, E1);  // none
    auto off = [&](VF a, VF c) {
      return hn::Or(hn::And(forward, hn::And(hn::Le(a, E1), hn::Le(c, E1))),
                    hn::AndNot(forward, hn::And(hn::Ge(a, E2), hn::Ge(c, E2))));
    };
    MF go = hn::And(seeking, off(y0, y1));
    while (!hn::AllFalse(df, go)) {
      const auto next = hn::Add(n, hn::Set(di32, 1));
      const auto inTable = hn::RebindMask(df, hn::Lt(next, steps));
      const auto index = hn::Add(table, hn::Min(next, hn::Set(di32, LaneBatch::kGrowth - 1)));
      VF g = hn::GatherIndex(df, b.growth, index);
      const MF computed = hn::AndNot(hn::Or(inTable, intersection), go);
      if (!hn::AllFalse(df, computed)) {
        const VF power = pmv::PowToFloat(dd, Wide(G), hn::PromoteTo(dd, next));
        g = hn::IfThenElse(computed, power, g);
      }
      g = hn::IfThenElse(intersection, F(1.0f), g);
      const VF length = hn::Mul(g, W);
      const VF y1n = hn::IfThenElse(forward, Add(y1, length), Sub(y1, length));
      const MF still = hn::Not(hn::Gt(hn::Abs(Sub(y1n, y1)), hn::Zero(df)));
      const MF ends = hn::And(go, hn::And(still, hn::Or(intersection, hn::Not(IsFiniteF(y1n)))));
      n = hn::IfThenElse(hn::RebindMask(di32, go), next, n);
      y0 = hn::IfThenElse(go, y1, y0);
      y1 = hn::IfThenElse(go, y1n, y1);
      stuck = hn::Or(stuck, ends);
      go = hn::AndNot(ends, hn::And(go, off(y0, y1)));
    }
    hn::StoreU(y0, df, b.y0 + i);
    hn::StoreU(y1, df, b.y1 + i);
    hn::StoreU(n, di32, b.n + i);
    hn::StoreU(hn::VecFromMask(di32, hn::RebindMask(di32, stuck)), di32, b.stuck + i);
  }
}

// TabulateGrowth: pow(G, n) rounded to float for n below the table's length.
void TabulateGrowthInLanes(LinkRun& lr) {
  constexpr int kCount = LinkRun::kGrowthTable;
  static_assert(kCount % LaneBatch::kMaxLanes == 0, "whole vectors of powers");
  alignas(64) double n[kCount];
  for (int k = 0; k < kCount; ++k) n[k] = k;
  const VD G = hn::Set(dd, static_cast<double>(lr.G));
  const std::size_t N = hn::Lanes(dd);
  for (std::size_t k = 0; k < kCount; k += N) hn::StoreU(pmv::PowToFloat(dd, G, hn::Load(dd, n + k)), df, lr.growth.data() + k);
  lr.growth[0] = 1;
  lr.growthSteps = kCount;
}
#endif

}  // namespace kestrel::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kestrel {

LaneKernelInfo LaneKernelFor(SimdTarget target) {
  switch (target) {
#if HWY_TARGETS & HWY_SSE4
    case SimdTarget::kSse4: return {&N_SSE4::ComputeLanes, N_SSE4::LaneCount(), &N_SSE4::TabulateGrowthInLanes, &N_SSE4::SeekLanes};
#endif
#if HWY_TARGETS & HWY_AVX2
    case SimdTarget::kAvx2: return {&N_AVX2::ComputeLanes, N_AVX2::LaneCount(), &N_AVX2::TabulateGrowthInLanes, &N_AVX2::SeekLanes};
#endif
#if HWY_TARGETS & HWY_AVX3
    case SimdTarget::kAvx512: return {&N_AVX3::ComputeLanes, N_AVX3::LaneCount(), &N_AVX3::TabulateGrowthInLanes, &N_AVX3::SeekLanes};
#endif
    default: return {};
  }
}

}  // namespace kestrel
#endif
