// The lanes' elements placed, for each of Highway's targets: the walk's
// Shape and Place (element_walk.cpp), the crosswind spread (spread.cpp) and
// the first crosswind pass's bounds (element_contribution.cpp), in every
// ready lane with the scalar code's operations. What the walk decides from
// them is decided here; an element within range goes to the queue for its
// contribution. Include once per target, after lane_vectors-inl.h.
#if defined(KESTREL_DISPERSION_ELEMENT_PLACE_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef KESTREL_DISPERSION_ELEMENT_PLACE_INL_H_
#undef KESTREL_DISPERSION_ELEMENT_PLACE_INL_H_
#else
#define KESTREL_DISPERSION_ELEMENT_PLACE_INL_H_
#endif

#include "model/dispersion/lane_vectors-inl.h"
#include "model/dispersion/lane_walk.h"

HWY_BEFORE_NAMESPACE();
namespace kestrel::HWY_NAMESPACE {
#if HWY_TARGET != HWY_SCALAR
namespace lanes {

// The link as placing an element reads it.
struct LinkLanes {
  VF W2, tanPhi, sinPhi, cosPhi, phi, sigmaTheta;
  VF W2tanPhi, W2overCos, W2overTan, W2overSin;
  VD floatAtanBelow, floatAtanAbove, doubleAtanBelow, doubleAtanAbove;
};

HWY_INLINE LinkLanes LoadLink(const WalkLanes& l, std::size_t i) {
  return {LoadF(l.W2, i),          LoadF(l.tanPhi, i),    LoadF(l.sinPhi, i),         LoadF(l.cosPhi, i),
          LoadF(l.phi, i),         LoadF(l.sigmaTheta, i), LoadF(l.W2tanPhi, i),      LoadF(l.W2overCos, i),
          LoadF(l.W2overTan, i),   LoadF(l.W2overSin, i), LoadD(l.floatAtanBelow, i), LoadD(l.floatAtanAbove, i),
          LoadD(l.doubleAtanBelow, i), LoadD(l.doubleAtanAbove, i)};
}

struct Placed {
  VF Ye, Yp, Yr, Xe, x, yo;
};

// Shape and Place. The link's quotients W2 tan, W2 / cos, W2 / tan and
// W2 / sin are the link's own, formed once.
HWY_INLINE Placed ShapeAndPlace(const LinkLanes& k, MF ready, VF e, VF yc, VD D) {
  using hn::Add;
  using hn::Div;
  using hn::Mul;
  using hn::Sub;
  Placed p;
  p.Ye = Add(Mul(Sub(e, k.W2tanPhi), k.sinPhi), k.W2overCos);
  p.Yp = hn::Abs(Mul(Sub(e, k.W2overTan), k.sinPhi));
  p.Yr = Sub(p.Ye, p.Yp);
  const VF ratio = Div(k.W2, e);
  const VD wideRatio = Wide(ratio);
  const MF below = Narrow(hn::Lt(wideRatio, k.floatAtanBelow));
  const MF above = Narrow(hn::Gt(wideRatio, k.floatAtanAbove));
  MF steep = below;
  const MF between = hn::AndNot(hn::Or(below, above), ready);
  if (Any(between)) steep = hn::Or(steep, hn::And(between, hn::Le(pmv::AtanF(dd, ratio), k.phi)));
  p.Xe = hn::IfThenElse(steep, k.W2overSin, Div(e, k.cosPhi));

  const VD ycWide = Wide(yc);
  p.x = Narrow(Mul(Add(Mul(D, Wide(k.tanPhi)), ycWide), Wide(k.cosPhi)));
  const VD r2 = Add(Wide(Mul(yc, yc)), Mul(D, D));
  const VD xx = Wide(Mul(p.x, p.x));
  p.yo = hn::IfThenElse(Narrow(hn::Gt(xx, r2)), hn::Zero(df), Narrow(hn::Sqrt(Sub(r2, xx))));
  const MF onLink = NotEqual(yc, hn::Zero(df));
  const VD ratioD = Div(D, ycWide);
  MD belowD = hn::Lt(ratioD, k.doubleAtanBelow);
  MD aboveD = hn::Gt(ratioD, k.doubleAtanAbove);
  const MD middle = hn::AndNot(hn::Or(belowD, aboveD), Wide(hn::And(onLink, ready)));
  if (!hn::AllFalse(dd, middle)) {
    const VD angle = pmv::Atan(dd, ratioD);
    const VD phi = Wide(k.phi);
    belowD = hn::Or(hn::AndNot(middle, belowD), hn::And(middle, hn::Lt(angle, phi)));
    aboveD = hn::Or(hn::AndNot(middle, aboveD), hn::And(middle, hn::Gt(angle, phi)));
  }
  const MF flip = hn::And(onLink, hn::Or(hn::And(hn::Gt(yc, hn::Zero(df)), Narrow(belowD)),
                                         hn::And(hn::Lt(yc, hn::Zero(df)), Narrow(aboveD))));
  p.yo = hn::IfThenElse(flip, hn::Neg(p.yo), p.yo);
  return p;
}

// ElementSpread's crosswind spread at downwind distance x.
HWY_INLINE VF SigmaY(const LaneRun& run, const LinkLanes& k, VF x) {
  using hn::Add;
  using hn::Div;
  using hn::Mul;
  const VF t = Div(x, F(run.U));
  const VF TL = hn::IfThenElse(hn::Gt(t, F(550.0f)), Mul(F(0.001f), Mul(t, t)), F(300.0f));
  const VF f = Div(F(1.0f), Add(Mul(F(0.9f), hn::Sqrt(Div(t, TL))), F(1.0f)));
  return Mul(Mul(x, k.sigmaTheta), f);
}

HWY_INLINE VI StepCode(LaneStep s) { return hn::Set(di, static_cast<std::int32_t>(s)); }

// Places the elements (e, yc) of the lanes of `ready`, whose walks go in
// the direction `forward`; returns each lane's step after its element.
HWY_INLINE VI PlaceElements(const LaneRun& run, LaneFeeder& feeder, MF ready, MF forward, VF e, VF yc) {
  using hn::Add;
  const std::size_t i = 0;
  WalkLanes& l = feeder.lanes;
  const LinkLanes k = LoadLink(l, i);
  const VD D = LoadD(l.D, i);
  Placed p = ShapeAndPlace(k, ready, e, yc, D);

  // Contribute's decisions before the contribution: beyond 10 km on the
  // first pass, wholly behind the receptor.
  const MF beyond = hn::And(forward, hn::Gt(p.x, F(10000.0f)));
  const MF behind = hn::AndNot(beyond, hn::Le(p.x, hn::Neg(p.Xe)));
  const MF live = hn::AndNot(hn::Or(beyond, behind), ready);
  VI step = StepCode(kStepNext);
  step = hn::IfThenElse(hn::RebindMask(di, beyond), StepCode(kStepSwitch), step);
  step = hn::IfThenElse(hn::RebindMask(di, hn::AndNot(forward, behind)), StepCode(kStepEnd), step);
  if (Any(live)) {
    feeder.contributions += hn::CountTrue(df, live);
    const MF within = hn::And(hn::Lt(hn::Neg(p.Xe), p.x), hn::Lt(p.x, p.Xe));
    p.x = hn::IfThenElse(within, Half(Add(p.Xe, p.x)), p.x);
    // Lanes not computed get a harmless distance.
    p.x = hn::IfThenElse(live, p.x, F(1.0f));
    const VF sigmaY = SigmaY(run, k, p.x);
    const CrosswindElement el{p.x, p.Xe, e, yc, p.Ye, sigmaY, D, k.W2, k.sinPhi, k.cosPhi};
    const CrosswindBounds b = BoundsOf(el, live, p.yo);
    // Out of range: the walk's own decisions on the bounds.
    const MF out = hn::AndNot(b.inRange, live);
    const MF ahead = hn::And(hn::And(forward, hn::Gt(b.LB, F(3.0f))), Narrow(hn::Gt(D, hn::Neg(Wide(k.W2)))));
    const MF aside = hn::AndNot(forward, hn::Lt(b.UB, F(-3.0f)));
    step = hn::IfThenElse(hn::RebindMask(di, hn::And(out, ahead)), StepCode(kStepSwitch), step);
    step = hn::IfThenElse(hn::RebindMask(di, hn::AndNot(ahead, hn::And(out, aside))), StepCode(kStepEnd), step);

    const MF in = b.inRange;
    if (Any(in)) {
      ElementQueue& q = feeder.queue;
      const int at = q.head + q.count;
      Append(in, LoadI(l.slot, i), q.slot + at);
      Append(in, hn::VecFromMask(di, hn::RebindMask(di, b.nearField)), q.nearField + at);
      Append(in, p.x, q.x + at);
      Append(in, p.yo, q.yo + at);
      Append(in, p.Ye, q.Ye + at);
      Append(in, p.Yp, q.Yp + at);
      Append(in, p.Yr, q.Yr + at);
      Append(in, p.Xe, q.Xe + at);
      Append(in, sigmaY, q.sigmaY + at);
      Append(in, b.LB, q.LB + at);
      Append(in, b.UB, q.UB + at);
      Append(in, b.Aup, q.Aup + at);
      Append(in, b.Blo, q.Blo + at);
      Append(in, b.Cn, q.Cn + at);
      Append(in, LoadF(l.Q, i), q.Q + at);
      Append(in, LoadF(l.Ze, i), q.Ze + at);
      Append(in, k.W2, q.W2 + at);
      Append(in, k.tanPhi, q.tanPhi + at);
      Append(in, LoadF(l.Lh, i), q.Lh + at);
      Append(in, LoadF(l.sigmaZ0, i), q.sigmaZ0 + at);
      Append(in, LoadF(l.a, i), q.a + at);
      Append(in, LoadF(l.b, i), q.b + at);
      Append(in, LoadF(l.Xt, i), q.Xt + at);
      Append(in, LoadF(l.c, i), q.c + at);
      Append(in, LoadF(l.Hs, i), q.Hs + at);
      if (run.canyon || run.depressed) Append(in, D, q.D + at);
      if (run.canyon) {
        Append(in, LoadI(l.canyon, i), q.canyon + at);
        Append(in, LoadI(l.mirror, i), q.mirror + at);
        Append(in, LoadF(l.wallRight, i), q.wallRight + at);
        Append(in, LoadF(l.wallLeft, i), q.wallLeft + at);
        Append(in, e, q.e + at);
        Append(in, yc, q.yc + at);
        Append(in, k.sinPhi, q.sinPhi + at);
        Append(in, k.cosPhi, q.cosPhi + at);
      }
      if (run.depressed) {
        Append(in, LoadF(l.H, i), q.H + at);
        Append(in, LoadF(l.Fd, i), q.Fd + at);
        Append(in, LoadF(l.FdMarker, i), q.FdMarker + at);
      }
      if (run.nitrogenDioxide) {
        Append(in, LoadF(l.NO2b, i), q.NO2b + at);
        Append(in, LoadF(l.qa, i), q.qa + at);
        Append(in, LoadF(l.qb, i), q.qb + at);
        Append(in, LoadF(l.qc, i), q.qc + at);
        Append(in, LoadF(l.qR, i), q.qR + at);
      }
      for (unsigned lanes = LaneBits(in); lanes != 0; lanes &= lanes - 1)
        ++feeder.slots.pending[l.slot[FirstLane(lanes)]];
      q.count += static_cast<int>(hn::CountTrue(df, in));
    }
  }
  return step;
}

}  // namespace lanes
#endif  // HWY_TARGET != HWY_SCALAR
}  // namespace kestrel::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif  // KESTREL_DISPERSION_ELEMENT_PLACE_INL_H_
