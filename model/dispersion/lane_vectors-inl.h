// The vectors of the lanes' walk, for each of Highway's targets: one pair a
// lane, its doubles in a vector of the target's width and its floats and
// flags in vectors of as many lanes; the helpers the walk's parts share,
// and the entry point of the contribution (element_simd.cpp) for the walk
// (lane_machine.cpp). Include once per target, after hwy/highway.h.
#if defined(KESTREL_DISPERSION_LANE_VECTORS_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef KESTREL_DISPERSION_LANE_VECTORS_INL_H_
#undef KESTREL_DISPERSION_LANE_VECTORS_INL_H_
#else
#define KESTREL_DISPERSION_LANE_VECTORS_INL_H_
#endif

#include <hwy/highway.h>

#include "model/dispersion/lane_batch.h"
#include "model/math/portable_math-inl.h"

HWY_BEFORE_NAMESPACE();
namespace kestrel::HWY_NAMESPACE {
#if HWY_TARGET != HWY_SCALAR
namespace lanes {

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
using VI = hn::Vec<DI>;
using MD = hn::Mask<DD>;
using MF = hn::Mask<DF>;
using MI = hn::Mask<DI>;

inline constexpr DD dd;
inline constexpr DF df;
inline constexpr DI di;

HWY_INLINE std::size_t Width() { return hn::Lanes(dd); }
HWY_INLINE VF F(float c) { return hn::Set(df, c); }
HWY_INLINE VD Dbl(double c) { return hn::Set(dd, c); }
HWY_INLINE VD Wide(VF v) { return hn::PromoteTo(dd, v); }
HWY_INLINE VF Narrow(VD v) { return hn::DemoteTo(df, v); }
// Masks between float and double lanes (of different sizes): with AVX-512
// both are the same bits a lane, elsewhere through 1 and 0.
#if HWY_TARGET <= HWY_AVX3
HWY_INLINE MD Wide(MF m) { return MD{static_cast<typename MD::Raw>(m.raw)}; }
HWY_INLINE MF Narrow(MD m) { return MF{static_cast<typename MF::Raw>(m.raw)}; }
#else
HWY_INLINE MD Wide(MF m) {
  return hn::Eq(hn::PromoteTo(dd, hn::IfThenElseZero(m, hn::Set(df, 1.0f))), hn::Set(dd, 1.0));
}
HWY_INLINE MF Narrow(MD m) {
  return hn::Eq(hn::DemoteTo(df, hn::IfThenElseZero(m, hn::Set(dd, 1.0))), hn::Set(df, 1.0f));
}
#endif
HWY_INLINE MF Flag(const std::int32_t* p, std::size_t i = 0) {
  return hn::RebindMask(df, hn::Ne(hn::LoadU(di, p + i), hn::Zero(di)));
}
HWY_INLINE void StoreFlag(MF m, std::int32_t* p, std::size_t i = 0) {
  hn::StoreU(hn::VecFromMask(di, hn::RebindMask(di, m)), di, p + i);
}
HWY_INLINE VF LoadF(const float* p, std::size_t i = 0) { return hn::LoadU(df, p + i); }
HWY_INLINE VD LoadD(const double* p, std::size_t i = 0) { return hn::LoadU(dd, p + i); }
HWY_INLINE VI LoadI(const std::int32_t* p, std::size_t i = 0) { return hn::LoadU(di, p + i); }
HWY_INLINE MF IsFiniteF(VF v) { return hn::Eq(hn::Sub(v, v), hn::Zero(df)); }
HWY_INLINE MF None() { return hn::FirstN(df, 0); }
HWY_INLINE bool Any(MF m) { return !hn::AllFalse(df, m); }
// The lanes of m as the bits of a number, lane 0 the lowest.
HWY_INLINE unsigned LaneBits(MF m) {
  std::uint8_t bits[8] = {};
  hn::StoreMaskBits(df, m, bits);
  return static_cast<unsigned>(bits[0]) | static_cast<unsigned>(bits[1]) << 8;
}
// The lowest lane of a non-empty set of lane bits.
HWY_INLINE int FirstLane(unsigned bits) { return __builtin_ctz(bits); }
// x / 2 as the product with the exact reciprocal, which is the same
// correctly rounded value.
HWY_INLINE VF Half(VF v) { return hn::Mul(v, hn::Set(df, 0.5f)); }
HWY_INLINE VD Half(VD v) { return hn::Mul(v, hn::Set(dd, 0.5)); }

// Writes the lanes of `keep` one after another from p: the lanes after
// them in the stored vector are left as they fall (the room has slack).
HWY_INLINE void Append(MF keep, VF v, float* p) { hn::StoreU(hn::Compress(v, keep), df, p); }
HWY_INLINE void Append(MF keep, VI v, std::int32_t* p) {
  hn::StoreU(hn::Compress(v, hn::RebindMask(di, keep)), di, p);
}
HWY_INLINE void Append(MF keep, VD v, double* p) { hn::StoreU(hn::Compress(v, Wide(keep)), dd, p); }

HWY_INLINE MF OutOfRange(VF LB, VF UB) { return hn::Or(hn::Lt(UB, F(-3.0f)), hn::Gt(LB, F(3.0f))); }

// The element as the crosswind integration sees it.
struct CrosswindElement {
  VF x, Xe, e, yc, Ye, sigmaY;
  VD D;
  VF W2, sinPhi, cosPhi;
};

// The bounds of one crosswind pass with the receptor at offset yo, in the
// lanes of `live`: LB and UB in standard deviations, narrowed by the near
// field where the element reaches the receptor, and the lanes in range.
struct CrosswindBounds {
  VF LB, UB;
  MF inRange, nearField;
  VF Aup, Blo, Cn;  // the near field (zero where there is none)
};

HWY_INLINE CrosswindBounds BoundsOf(const CrosswindElement& el, MF live, VF yo) {
  using hn::Add;
  using hn::Div;
  using hn::Mul;
  using hn::Sub;
  CrosswindBounds b;
  b.LB = StdMax(Div(Sub(hn::Neg(yo), el.Ye), el.sigmaY), F(-3.0f));
  b.UB = StdMin(Div(Sub(el.Ye, yo), el.sigmaY), F(3.0f));
  b.inRange = hn::AndNot(OutOfRange(b.LB, b.UB), live);
  b.nearField = hn::And(b.inRange, hn::Lt(el.x, el.Xe));
  b.Aup = b.Blo = b.Cn = hn::Zero(df);
  if (!Any(b.nearField)) return b;
  const MF beforeStart = hn::Gt(hn::Neg(el.e), el.yc);
  const VF Aup = hn::IfThenElse(beforeStart, yo, Add(Div(Add(el.yc, el.e), el.sinPhi), yo));
  const VD reach = hn::Neg(Add(Wide(el.W2), el.D));
  const VF Blo = Narrow(Add(Div(reach, Wide(el.cosPhi)), Wide(yo)));
  const VF cnBefore = Narrow(Add(Mul(reach, Wide(el.cosPhi)), Wide(yo)));
  const VF cnAfter = Sub(Aup, Mul(Sub(Aup, Blo), Mul(el.cosPhi, el.cosPhi)));
  const MF nf = b.nearField;
  b.Aup = hn::IfThenElseZero(nf, Aup);
  b.Blo = hn::IfThenElseZero(nf, Blo);
  b.Cn = hn::IfThenElseZero(nf, hn::IfThenElse(beforeStart, cnBefore, cnAfter));
  b.LB = hn::IfThenElse(nf, StdMax(b.LB, Div(Sub(Blo, yo), el.sigmaY)), b.LB);
  b.UB = hn::IfThenElse(nf, StdMin(b.UB, Div(Sub(Aup, yo), el.sigmaY)), b.UB);
  b.inRange = hn::AndNot(hn::And(nf, OutOfRange(b.LB, b.UB)), b.inRange);
  return b;
}

}  // namespace lanes

// The contributions of the `count` elements at the queue's head (at most a
// vector's width), their terms left in the queue.
void ContributeQueued(const LaneRun& run, ElementQueue& queue, int count);

#endif  // HWY_TARGET != HWY_SCALAR
}  // namespace kestrel::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif  // KESTREL_DISPERSION_LANE_VECTORS_INL_H_
