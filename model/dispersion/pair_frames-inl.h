// A vector of pairs framed at once, for each of Highway's targets: the
// walk's StartFrame, OrientFrame, EffectiveHeight and PassStart
// (element_walk.cpp) with the scalar code's operations in every lane, the
// opening of the walk, and which passes form any element contribution (as
// the feeder's UnwalkedPasses decides: see lane_walk.cpp). Include once per
// target, after lane_vectors-inl.h.
#if defined(KESTREL_DISPERSION_PAIR_FRAMES_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef KESTREL_DISPERSION_PAIR_FRAMES_INL_H_
#undef KESTREL_DISPERSION_PAIR_FRAMES_INL_H_
#else
#define KESTREL_DISPERSION_PAIR_FRAMES_INL_H_
#endif

#include <cstddef>

#include "model/dispersion/lane_vectors-inl.h"
#include "model/dispersion/link_run.h"

// Works out, a vector of pairs at a time, the geometry a receptor and link need before the element
// walk. FramePairs fetches each lane's records through FieldsOf, then calls FootOn twice, at the
// receptor and at a point shifted downwind; comparing the two feet gives the distance its sign and
// the link ends their direction. Height and starting position follow, then the flags for passes
// that need no walking. Results go back into the PairBatch at the offsets its i, j and link
// entries were read from, so those must be filled first, and whole vectors are stored. The scalar
// target gets none of this code.
HWY_BEFORE_NAMESPACE();
namespace kestrel::HWY_NAMESPACE {
#if HWY_TARGET != HWY_SCALAR
namespace lanes {

// Fields of the records of an array, a record a lane: gathered, or where
// every lane names the same record, read once.
template <class T>
struct Fields {
  const char* base;
  std::int32_t stride;  // in floats
  VI index;
  int same;  // the record every lane names, or -1

  template <class V>
  HWY_INLINE const V& At(std::size_t offset, int record) const {
    return *reinterpret_cast<const V*>(base + offset + static_cast<std::size_t>(record) * sizeof(T));
  }
  HWY_INLINE VF Float(std::size_t offset) const {
    if (same >= 0) return hn::Set(df, At<float>(offset, same));
    // The gather counts in floats, not bytes. The product is formed in 32-bit lanes, so record
    // number times stride must fit there.
    return hn::GatherIndex(df, reinterpret_cast<const float*>(base + offset), hn::Mul(index, hn::Set(di, stride)));
  }
  HWY_INLINE VI Int(std::size_t offset) const {
    if (same >= 0) return hn::Set(di, At<std::int32_t>(offset, same));
    return hn::GatherIndex(di, reinterpret_cast<const std::int32_t*>(base + offset),
                           hn::Mul(index, hn::Set(di, stride)));
  }
  HWY_INLINE VD Double(std::size_t offset) const {
    // The gather counts in doubles, so the float stride is halved, which is exact only for records
    // of whole doubles. Only record types whose Double is used have to meet this.
    static_assert(sizeof(T) % sizeof(double) == 0, "whole doubles to a record");
    if (same >= 0) return hn::Set(dd, At<double>(offset, same));
    const hn::Rebind<std::int64_t, DD> d64;
    const auto at = hn::PromoteTo(d64, hn::Mul(index, hn::Set(di, stride / 2)));
    return hn::GatherIndex(dd, reinterpret_cast<const double*>(base + offset), at);
  }
};

template <class T>
HWY_INLINE Fields<T> FieldsOf(const T* array, const std::int32_t* records) {
  static_assert(sizeof(T) % sizeof(float) == 0, "whole floats to a record");
  const VI index = LoadI(records);
  const bool same = hn::AllTrue(di, hn::Eq(index, hn::Set(di, records[0])));
  return {reinterpret_cast<const char*>(array), static_cast<std::int32_t>(sizeof(T) / sizeof(float)), index,
          same ? records[0] : -1};
}

struct Foot {
  VD t0, D;
};

// FootPoint: the foot of the perpendicular from (xr, yr) and the distance to it.
HWY_INLINE Foot FootOn(VD x1, VD y1, VD x2, VD y2, VD L, VD xr, VD yr) {
  using hn::Add;
  using hn::Mul;
  using hn::Sub;
  const VD dx1 = Sub(xr, x1), dy1 = Sub(yr, y1);
  const VD dx2 = Sub(xr, x2), dy2 = Sub(yr, y2);
  const VD d1 = Add(Mul(dx1, dx1), Mul(dy1, dy1));
  const VD d2 = Add(Mul(dx2, dx2), Mul(dy2, dy2));
  Foot f;
  // t0 is minus the foot's position along the link from end 1. For a link from (0,0) to (100,0)
  // and a receptor at (30,40), d1 = 2500 and d2 = 6500, so t0 = (6500 - 10000 - 2500) / 200 = -30
  // and D = sqrt(2500 - 900) = 40.
  f.t0 = hn::Div(Sub(Sub(d2, Mul(L, L)), d1), Mul(Dbl(2.0), L));
  const VD tt = Mul(f.t0, f.t0);
  // Rounding can bring tt up to or past d1 for a receptor on the link's line; zero is selected
  // there instead of the root of a negative number.
  f.D = hn::IfThenElse(hn::Lt(tt, d1), hn::Sqrt(Sub(d1, tt)), hn::Zero(dd));
  return f;
}

// The downwind distance the walk's Place gives an element centred at yc.
HWY_INLINE VF DownwindDistance(VD D, VF tanPhi, VF cosPhi, VF yc) {
  return Narrow(hn::Mul(hn::Add(hn::Mul(D, Wide(tanPhi)), Wide(yc)), Wide(cosPhi)));
}

// Frames the batch's pairs [from, from + N).
HWY_INLINE void FramePairs(const Job& job, const LinkRun* base, PairBatch& b, std::size_t from) {
  using hn::Add;
  using hn::Mul;
  using hn::Sub;
  const Fields<Receptor> receptors = FieldsOf(job.receptors.data(), b.i + from);
  const Fields<kestrel::Link> links = FieldsOf(job.links.data(), b.j + from);
  const Fields<LinkRun> runs = FieldsOf(base, b.link + from);
  const VD xr = Wide(receptors.Float(offsetof(Receptor, x)));
  const VD yr = Wide(receptors.Float(offsetof(Receptor, y)));
  const VF zr = receptors.Float(offsetof(Receptor, z));
  const VD x1 = Wide(links.Float(offsetof(kestrel::Link, x1))), y1 = Wide(links.Float(offsetof(kestrel::Link, y1)));
  const VD x2 = Wide(links.Float(offsetof(kestrel::Link, x2))), y2 = Wide(links.Float(offsetof(kestrel::Link, y2)));
  const VD L = runs.Double(offsetof(LinkRun, L));
  const VF W2 = runs.Float(offsetof(LinkRun, W2));
  const VF tanPhi = runs.Float(offsetof(LinkRun, tanPhi));
  const VF cosPhi = runs.Float(offsetof(LinkRun, cosPhi));
  const VI type = runs.Int(offsetof(LinkRun, type));
  const MF intersection = hn::RebindMask(df, hn::Eq(type, hn::Set(di, kIntersection)));

  // StartFrame.
  const Foot foot = FootOn(x1, y1, x2, y2, L, xr, yr);
  VD D = foot.D;
  // Needs D still unsigned, so it must come before the wind gives D its sign.
  const VF Dw = hn::IfThenElse(Narrow(hn::Gt(Wide(W2), D)), W2, Narrow(D));
  VF E1 = Narrow(foot.t0), E2 = Narrow(Add(L, foot.t0));

  // OrientFrame, with the wind as WindAlong takes it.
  const VF theta = runs.Float(offsetof(LinkRun, theta));
  // The stored cosine and sine hold only for the bearing they were prepared with; lanes whose
  // theta has since changed recompute them.
  const MF kept = hn::Eq(runs.Float(offsetof(LinkRun, windTheta)), theta);
  VF windCos = runs.Float(offsetof(LinkRun, windCos)), windSin = runs.Float(offsetof(LinkRun, windSin));
  if (!hn::AllTrue(df, kept)) {
    const VF alpha = Mul(Sub(F(450.01f), theta), F(kDegToRad));
    windCos = hn::IfThenElse(kept, windCos, pmv::CosF(dd, alpha));
    windSin = hn::IfThenElse(kept, windSin, pmv::SinF(dd, alpha));
  }
  // With D = 0 a shift of D would not move the point, and the mirror test below could not tell
  // which way the wind runs along the link.
  const VD shift = hn::IfThenElse(hn::Eq(D, hn::Zero(dd)), Dbl(1.0), D);
  const Foot moved = FootOn(x1, y1, x2, y2, L, Add(xr, Mul(Wide(windCos), shift)), Add(yr, Mul(Wide(windSin), shift)));
  // A step downwind that brings the point closer means the receptor is upwind of the link, so D
  // turns negative.
  D = hn::IfThenElse(hn::Lt(moved.D, D), hn::Neg(D), D);
  // A falling t0 means the wind blows from end 1 towards end 2. The ends are then negated and
  // swapped, for example (-30, 70) to (-70, 30), which keeps E1 below E2 and makes positive
  // positions lie upwind of the receptor.
  const MF mirror = Narrow(hn::Lt(Sub(moved.t0, foot.t0), hn::Zero(dd)));
  const VF e1 = E1;
  E1 = hn::IfThenElse(mirror, hn::Neg(E2), E1);
  E2 = hn::IfThenElse(mirror, hn::Neg(e1), E2);

  // EffectiveHeight: a depressed or filled section lowers the datum.
  VF Ze = zr;
  const MF section = hn::RebindMask(
      df, hn::Or(hn::Eq(type, hn::Set(di, kDepressed)), hn::Eq(type, hn::Set(di, kFill))));
  if (Any(section)) {
    const VF H = runs.Float(offsetof(LinkRun, H));
    const VD a = hn::Abs(D);
    const VF absH = hn::Abs(H);
    const VF twoH = Mul(F(2.0f), absH);
    const VF onRoad = Sub(zr, H);
    // With H = 0 this divides by zero, but no lane keeps the result: the road case below overrides
    // it wherever a <= W2. With H = -4, W2 = 10 and a = 14, slope is 0.5 and the height becomes zr
    // + 2.
    const VD slope = hn::Div(Sub(a, Wide(W2)), Wide(twoH));
    const VF onSlope = Narrow(Sub(Wide(zr), Mul(Sub(Dbl(1.0), slope), Wide(H))));
    VF lowered = hn::IfThenElse(Narrow(hn::Lt(a, Wide(Add(twoH, W2)))), onSlope, zr);
    lowered = hn::IfThenElse(Narrow(hn::Le(a, Wide(W2))), onRoad, lowered);
    Ze = hn::IfThenElse(section, lowered, zr);
  }

  // PassStart.
  VF start = hn::IfThenElse(hn::Gt(runs.Float(offsetof(LinkRun, phiDeg)), F(45.0f)),
                            Sub(hn::Div(Dw, tanPhi), W2), Sub(Dw, W2));
  if (Any(intersection)) {
    const VD stpl = Wide(links.Float(offsetof(kestrel::Link, stpl)));
    // stpl counts from end 1, so it is moved to the foot and flipped just as the ends were.
    const VD sense = hn::IfThenElse(Wide(mirror), Dbl(-1.0), Dbl(1.0));
    start = hn::IfThenElse(intersection, Narrow(Mul(Add(stpl, foot.t0), sense)), start);
  }

  // The walk's opening, and the passes that only step over their elements.
  MF forward = hn::Not(hn::AndNot(intersection, hn::And(hn::Le(E2, hn::Zero(df)), hn::Lt(E1, hn::Zero(df)))));
  forward = hn::AndNot(hn::Ge(start, E2), forward);
  const MF atStart = hn::Le(start, E1);
  // A pair is left out when it has no forward pass and its start is not beyond E1, since the
  // second pass then has no length either.
  MF walked = hn::Not(hn::AndNot(forward, atStart));
  const VF far = F(1e30f);
  const MF bounded = hn::AndNot(intersection, hn::And(hn::And(hn::Lt(hn::Abs(E1), far), hn::Lt(hn::Abs(E2), far)),
                                                      hn::Lt(hn::Abs(start), far)));
  // How far behind the receptor an element's centre may lie before it is skipped.
  const VF widestXe = StdMax(runs.Float(offsetof(LinkRun, W2overSin)), hn::Div(Half(Sub(E2, E1)), cosPhi));
  const VF behind = hn::Neg(widestXe);
  const MF firstUnwalked = hn::And(bounded, hn::Or(hn::Gt(DownwindDistance(D, tanPhi, cosPhi, E1), F(10000.0f)),
                                                   hn::Le(DownwindDistance(D, tanPhi, cosPhi, E2), behind)));
  // The second pass runs down from the nearer of start and E2, so if that point is already too far
  // behind, the rest is too.
  const MF secondUnwalked = hn::And(bounded, hn::Le(DownwindDistance(D, tanPhi, cosPhi, StdMin(start, E2)), behind));
  // Must precede the update of forward; afterwards forward and firstUnwalked could not both hold,
  // and pairs whose only pass is skipped would stay marked as walked.
  walked = hn::AndNot(hn::And(hn::And(forward, firstUnwalked), atStart), walked);
  forward = hn::AndNot(firstUnwalked, forward);
  walked = hn::AndNot(hn::AndNot(forward, secondUnwalked), walked);

  hn::StoreU(D, dd, b.D + from);
  hn::StoreU(foot.t0, dd, b.t0 + from);
  hn::StoreU(E1, df, b.E1 + from);
  hn::StoreU(E2, df, b.E2 + from);
  hn::StoreU(Ze, df, b.Ze + from);
  hn::StoreU(start, df, b.start + from);
  hn::StoreU(runs.Float(offsetof(LinkRun, W)), df, b.W + from);
  StoreFlag(mirror, b.mirror + from);
  StoreFlag(forward, b.forward + from);
  StoreFlag(secondUnwalked, b.secondPassUnwalked + from);
  StoreFlag(walked, b.walked + from);
}

}  // namespace lanes
#endif  // HWY_TARGET != HWY_SCALAR
}  // namespace kestrel::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif  // KESTREL_DISPERSION_PAIR_FRAMES_INL_H_
