// The contributions of the queue's elements, a vector of them at a time:
// the element contribution with its vertical spread (element_contribution.cpp,
// spread.cpp, nitrogen_dioxide.cpp, canyon.cpp) for elements already placed
// and found within range. Each lane performs the scalar operations in the
// scalar order; where the scalar code branches, both sides are formed and a
// mask picks, and a loop runs while any lane still needs it, the others
// masked.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "model/dispersion/element_simd.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "model/dispersion/lane_vectors-inl.h"

#include <cmath>

#include "model/dispersion/element_contribution.h"
#include "model/dispersion/link_run.h"

HWY_BEFORE_NAMESPACE();
namespace kestrel::HWY_NAMESPACE {
#if HWY_TARGET != HWY_SCALAR
namespace {

using namespace lanes;

// One vector of queued elements.
struct Element {
  MF active, nearField;
  CrosswindElement cw;
  VF yo, Yp, Yr, LB, UB, Aup, Blo, Cn;
  VF Q, Ze, tanPhi, Lh, sigmaZ0, a, b, Xt, c, Hs;
};

Element LoadElement(const LaneRun& run, const ElementQueue& q, std::size_t from, int count) {
  Element el;
  el.active = hn::FirstN(df, static_cast<std::size_t>(count));
  el.nearField = hn::And(el.active, Flag(q.nearField, from));
  el.cw.x = LoadF(q.x, from);
  el.cw.Xe = LoadF(q.Xe, from);
  el.cw.Ye = LoadF(q.Ye, from);
  el.cw.sigmaY = LoadF(q.sigmaY, from);
  el.cw.W2 = LoadF(q.W2, from);
  if (run.canyon) {
    el.cw.e = LoadF(q.e, from);
    el.cw.yc = LoadF(q.yc, from);
    el.cw.sinPhi = LoadF(q.sinPhi, from);
    el.cw.cosPhi = LoadF(q.cosPhi, from);
  } else {
    el.cw.e = el.cw.yc = el.cw.sinPhi = el.cw.cosPhi = hn::Zero(df);
  }
  el.cw.D = run.canyon || run.depressed ? LoadD(q.D, from) : hn::Zero(dd);
  el.yo = LoadF(q.yo, from);
  el.Yp = LoadF(q.Yp, from);
  el.Yr = LoadF(q.Yr, from);
  el.LB = LoadF(q.LB, from);
  el.UB = LoadF(q.UB, from);
  el.Aup = LoadF(q.Aup, from);
  el.Blo = LoadF(q.Blo, from);
  el.Cn = LoadF(q.Cn, from);
  el.Q = LoadF(q.Q, from);
  el.Ze = LoadF(q.Ze, from);
  el.tanPhi = LoadF(q.tanPhi, from);
  el.Lh = LoadF(q.Lh, from);
  el.sigmaZ0 = LoadF(q.sigmaZ0, from);
  el.a = LoadF(q.a, from);
  el.b = LoadF(q.b, from);
  el.Xt = LoadF(q.Xt, from);
  el.c = LoadF(q.c, from);
  el.Hs = LoadF(q.Hs, from);
  // Lanes past the count get a harmless element.
  el.cw.x = hn::IfThenElse(el.active, el.cw.x, F(1.0f));
  el.cw.sigmaY = hn::IfThenElse(el.active, el.cw.sigmaY, F(1.0f));
  return el;
}

// ElementSpread's vertical spread (its diffusivity and the travel time are
// formed where a correction needs them).
struct Vertical {
  VF sigmaZ;
};

Vertical VerticalSpread(const Element& el) {
  using hn::Div;
  using hn::Mul;
  const VF x = el.cw.x;
  Vertical v;
  // The power only where it is taken: the other lanes get a base of 1.
  const MF near = hn::Le(x, el.Lh);
  const VF power = pmv::PowF(dd, hn::IfThenElse(near, F(1.0f), x), el.b);
  v.sigmaZ = hn::IfThenElse(near, el.sigmaZ0, Mul(el.a, power));
  const MF far = hn::And(el.active, hn::Gt(x, el.Xt));
  if (Any(far)) {
    const VF r = hn::IfThenElse(far, Div(x, el.Xt), F(1.0f));
    v.sigmaZ = hn::IfThenElse(far, Mul(v.sigmaZ, pmv::PowOfOwnLogF(dd, r, el.c)), v.sigmaZ);
  }
  return v;
}

struct NitrogenDioxide {
  VF NO2b, qa, qb, qc, qR;
};

VF NitrogenDioxideStrength(const LaneRun& run, const NitrogenDioxide& l, VF t, VF Xe, VF W2) {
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
  const VF strength = Mul(Div(excess, F(run.no2Dilution)), Div(Xe, W2));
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
    const MD needUB = hn::AndNot(FromTable(ub), live), needLB = hn::AndNot(FromTable(lb), live);
    if (hn::AllFalse(dd, hn::And(needUB, needLB))) {
      // No lane needs both: one tail a lane, of the bound it needs.
      tailUB = tailLB = hn::AllFalse(dd, hn::Or(needUB, needLB)) ? hn::Zero(dd)
                                                                   : GaussTail(hn::IfThenElse(needUB, ub, lb));
      return;
    }
    tailUB = GaussTail(ub);
    tailLB = GaussTail(lb);
  }

  static MD FromTable(VD bound) {
    const VD a = hn::Abs(bound);
    return hn::And(hn::Le(a, Dbl(3.0)), hn::Eq(a, hn::Floor(a)));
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

// The trapezoid of one crosswind pass: its shape, and the near field's
// ceiling (in the lanes of nearField, where `any` tells some lane has one).
struct Trapezoid {
  VF Ye, Yp, Yr;
  MF nearField;
  bool any = false;
  VF Aup, Blo, Cn, tanPhi, twoXe, tanTwoXe;  // the ceiling's 2 Xe and tan 2 Xe
};

// NearFieldCeiling: of its two quotients each lane takes one, formed with
// that lane's own numerator and denominator.
VF Limit(const Trapezoid& z, VF h, VF m) {
  using hn::Sub;
  if (!z.any) return h;
  const MF upper = hn::Gt(m, z.Cn);
  const VF numerator = hn::IfThenElse(upper, hn::Mul(Sub(z.Aup, m), z.tanPhi), Sub(m, z.Blo));
  const VF ceiling = hn::Div(numerator, hn::IfThenElse(upper, z.twoXe, z.tanTwoXe));
  return hn::IfThenElse(z.nearField, StdMin(h, ceiling), h);
}

VF TrapezoidMean(const Trapezoid& z, MF live, VF lo, VF hi) {
  using hn::Add;
  using hn::Div;
  using hn::Mul;
  using hn::Sub;
  const VF Yp = z.Yp, Ye = z.Ye;
  const VF minusYp = hn::Neg(Yp);
  const MF upper = hn::And(live, hn::Gt(hi, Yp));
  const MF plateau = hn::And(live, hn::And(hn::Lt(minusYp, hi), hn::Lt(lo, Yp)));
  const MF lower = hn::And(live, hn::Lt(lo, minusYp));
  const VF a = StdMax(lo, Yp);
  const VF mUpper = Half(Add(hi, a));
  const VF b = StdMin(hi, minusYp);
  const VF mLower = Half(Add(lo, b));
  VF upperTerm, lowerTerm;
  if (!Any(hn::And(upper, lower))) {
    // No lane on both slopes: one quotient serves the slope each lane is on.
    const VF m = hn::IfThenElse(upper, mUpper, mLower);
    const VF slope = Div(hn::IfThenElse(upper, Sub(Ye, m), Add(Ye, m)), z.Yr);
    const VF term = Mul(Limit(z, slope, m), hn::IfThenElse(upper, Sub(hi, a), Sub(b, lo)));
    upperTerm = lowerTerm = term;
  } else {
    upperTerm = Mul(Limit(z, Div(Sub(Ye, mUpper), z.Yr), mUpper), Sub(hi, a));
    lowerTerm = Mul(Limit(z, Div(Add(Ye, mLower), z.Yr), mLower), Sub(b, lo));
  }
  VF area = hn::IfThenElseZero(upper, Add(hn::Zero(df), upperTerm));
  if (Any(plateau)) {
    const VF top = StdMin(hi, Yp);
    const VF bottom = StdMax(lo, minusYp);
    const VF m = Half(Add(top, bottom));
    const VF term = Mul(Limit(z, F(1.0f), m), Sub(top, bottom));
    area = hn::IfThenElse(plateau, Add(area, term), area);
  }
  area = hn::IfThenElse(lower, Add(area, lowerTerm), area);
  return Div(area, Sub(hi, lo));
}

// The strips of one crosswind pass in range (the lanes of `pass`), one
// standard deviation wide from UB down to LB, added into S. Their inner
// bounds are whole numbers, whose tails come from a table as in the scalar
// code (the same values); the tail of UB and of LB is computed once each.
void AddStrips(const Trapezoid& z, MF pass, VF LB, VF UB, VF sigmaY, VF Qe, VF yo, VD& S) {
  using hn::Add;
  using hn::Mul;
  using hn::Sub;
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
    if (Any(strip)) {
      const VF mean = TrapezoidMean(z, strip, lo, hi);
      Fk[k - 1] = hn::IfThenElse(strip, hn::IfThenElse(hn::Lt(mean, hn::Zero(df)), hn::Zero(df), mean), Fk[k - 1]);
    }
    alive = hn::AndNot(hn::Eq(B[k], LB), alive);
    if (k == 6 || !Any(alive)) break;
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
}

Trapezoid TrapezoidOf(const Element& el, const CrosswindBounds& b) {
  Trapezoid z;
  z.Ye = el.cw.Ye;
  z.Yp = el.Yp;
  z.Yr = el.Yr;
  z.nearField = b.nearField;
  z.any = Any(b.nearField);
  z.Aup = b.Aup;
  z.Blo = b.Blo;
  z.Cn = b.Cn;
  z.tanPhi = el.tanPhi;
  z.twoXe = hn::Mul(F(2.0f), el.cw.Xe);
  z.tanTwoXe = hn::Mul(hn::Mul(el.tanPhi, F(2.0f)), el.cw.Xe);
  return z;
}

// The reflections at the walls, after the element's own pass was in range.
void CanyonImages(const Element& el, MF live, VF Qe, MF mirror, MF canyon, VF wallRight, VF wallLeft, VD& S) {
  using hn::Sub;
  MF running = hn::And(live, canyon);
  if (!Any(running)) return;
  const VF zero = hn::Zero(df), two = F(2.0f);
  const VF positiveWall = hn::IfThenElse(mirror, hn::Neg(wallLeft), wallRight);
  const VF negativeWall = hn::IfThenElse(mirror, hn::Neg(wallRight), wallLeft);
  const MF oneWall = hn::Not(hn::And(NotEqual(positiveWall, zero), NotEqual(negativeWall, zero)));
  const VF singleWall = hn::IfThenElse(NotEqual(positiveWall, zero), positiveWall, negativeWall);
  VF yo = el.yo;
  MF secondSeries = None();
  MF nextPositive = hn::Not(None());
  VF passes = zero;
  MF inRange = running;
  for (;;) {
    // NextImage, lane by lane.
    const MF singleDone = hn::And(oneWall, hn::Gt(passes, zero));
    const MF restart = hn::AndNot(oneWall, hn::Or(hn::Not(inRange), hn::Ge(passes, F(10000.0f))));
    const MF seriesDone = hn::And(restart, secondSeries);
    running = hn::AndNot(hn::Or(singleDone, seriesDone), running);
    if (!Any(running)) return;
    const MF begin = hn::And(restart, running);
    secondSeries = hn::Or(secondSeries, begin);
    passes = hn::IfThenZeroElse(begin, passes);
    yo = hn::IfThenElse(begin, el.yo, yo);
    nextPositive = hn::AndNot(begin, nextPositive);
    const VF wall = hn::IfThenElse(oneWall, singleWall, hn::IfThenElse(nextPositive, positiveWall, negativeWall));
    yo = hn::IfThenElse(running, Sub(hn::Mul(two, wall), yo), yo);
    nextPositive = hn::Xor(nextPositive, hn::AndNot(oneWall, running));
    passes = hn::IfThenElse(running, hn::IfThenElse(oneWall, F(1.0f), hn::Add(passes, F(1.0f))), passes);
    const CrosswindBounds b = BoundsOf(el.cw, running, yo);
    if (Any(b.inRange)) AddStrips(TrapezoidOf(el, b), b.inRange, b.LB, b.UB, el.cw.sigmaY, Qe, yo, S);
    inRange = b.inRange;
  }
}

// Ground and mixing-lid images; lanes outside `live` give 0.
VF VerticalTerm(VF z, VF sigmaZ) {
  using hn::Mul;
  const VF r = hn::Div(z, sigmaZ);
  const VF ex = Mul(Mul(F(-0.5f), r), r);
  // The exponential only where it is taken: the other lanes' argument 0
  // keeps the whole vector on its quick path.
  const MF taken = hn::Ge(ex, F(-87.0f));
  return hn::IfThenElseZero(taken, pmv::ExpF(dd, hn::IfThenElseZero(taken, ex)));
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
  for (int n = 1; Any(going); ++n) {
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

// A depressed section traps the plume near the road.
VF Depressed(const ElementQueue& q, std::size_t from, MF live, VD D, VF W2, VF f) {
  using hn::Add;
  using hn::Div;
  using hn::Mul;
  using hn::Sub;
  const VF FdMarker = LoadF(q.FdMarker, from), H = LoadF(q.H, from), Fd = LoadF(q.Fd, from);
  const MF depressed = hn::And(live, hn::Lt(FdMarker, F(-1.5f)));
  if (!Any(depressed)) return f;
  const VD absD = hn::Abs(D);
  const VF absH = hn::Abs(H);
  const VF threeH = Mul(F(3.0f), absH);
  const MD near = hn::Lt(absD, Wide(Add(W2, threeH)));
  const MD onRoad = hn::Le(absD, Wide(W2));
  const VF fRoad = Mul(f, Fd);
  const VD slope = Div(Mul(Sub(absD, Wide(W2)), Wide(Sub(Fd, F(1.0f)))), Wide(threeH));
  const VF fSide = Narrow(Mul(Wide(f), Sub(Wide(Fd), slope)));
  const VF corrected = hn::IfThenElse(Narrow(onRoad), fRoad, fSide);
  return hn::IfThenElse(hn::And(depressed, Narrow(near)), corrected, f);
}

}  // namespace

void ContributeQueued(const LaneRun& run, ElementQueue& q, int count) {
  const std::size_t from = static_cast<std::size_t>(q.head);
  using hn::Add;
  using hn::Div;
  using hn::Mul;
  using hn::Sub;
  const Element el = LoadElement(run, q, from, count);
  const MF live = el.active;
  const Vertical sp = VerticalSpread(el);
  VF Qe;
  if (run.nitrogenDioxide) {
    const NitrogenDioxide no2{LoadF(q.NO2b, from), LoadF(q.qa, from), LoadF(q.qb, from), LoadF(q.qc, from), LoadF(q.qR, from)};
    Qe = NitrogenDioxideStrength(run, no2, Div(el.cw.x, F(run.U)), el.cw.Xe, el.cw.W2);
  } else {
    Qe = Div(Mul(el.Q, el.cw.Xe), el.cw.W2);
  }

  VD S = hn::Zero(dd);
  CrosswindBounds own;
  own.LB = el.LB;
  own.UB = el.UB;
  own.inRange = live;
  own.nearField = el.nearField;
  own.Aup = el.Aup;
  own.Blo = el.Blo;
  own.Cn = el.Cn;
  AddStrips(TrapezoidOf(el, own), live, el.LB, el.UB, el.cw.sigmaY, Qe, el.yo, S);
  if (run.canyon)
    CanyonImages(el, live, Qe, Flag(q.mirror, from), Flag(q.canyon, from), LoadF(q.wallRight, from), LoadF(q.wallLeft, from), S);

  const VF u = F(run.U);
  const VF sz = sp.sigmaZ;
  // The vertical diffusivity, for deposition and settling.
  const VF Kz = run.vd != 0 || run.vs != 0 ? Div(Mul(Mul(sz, sz), u), Mul(F(2.0f), el.cw.x)) : hn::Zero(df);
  VF f = Narrow(Mul(Wide(Div(F(0.399f), Mul(sz, u))), S));
  if (run.depressed) f = Depressed(q, from, live, el.cw.D, el.cw.W2, f);

  VF Dp = hn::Zero(df);
  MF added = live;
  const VF zPlus = Add(el.Ze, el.Hs);
  if (run.vd != 0) {
    const float sqrt2 = std::sqrt(2.0f);
    const VF vd = F(run.vd);
    const VF A = Add(Div(zPlus, Mul(F(sqrt2), sz)), Div(Mul(vd, sz), Mul(F(sqrt2), Kz)));
    added = hn::AndNot(hn::Gt(A, F(9.0f)), added);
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
    const VF ex = Sub(Div(Mul(hn::Neg(Sub(el.Ze, el.Hs)), VS), Mul(F(2.0f), Kz)), Mul(Mul(r, r), F(0.125f)));
    f = Mul(f, pmv::ExpF(dd, hn::IfThenElseZero(added, ex)));
  }
  const VF V = VerticalSum(run, added, el.Ze, el.Hs, sz);
  hn::StoreU(Mul(Sub(V, Dp), f), df, q.term + from);
  StoreFlag(added, q.added + from);
}

#endif  // HWY_TARGET != HWY_SCALAR
}  // namespace kestrel::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();
