// The walk of element_walk.cpp in every lane at once. A lane's walk is a
// few states: at positions to clip to the link, holding an element to
// place, or idle. Every step of the walk between elements (the step to the
// next element, its growth, the check for a step that no longer moves, a
// pass's end, the turn to the second pass, a pair's end and the next pair)
// is taken in the vector unit in the lanes that take it, the others masked;
// when every lane holds an element the lanes place them together, and the
// elements within range wait in the queue until a vector of them is there.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "model/dispersion/lane_machine.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "model/dispersion/lane_vectors-inl.h"

#include <algorithm>

#include "model/dispersion/lane_walk.h"
#include "model/dispersion/link_run.h"

HWY_BEFORE_NAMESPACE();
namespace kestrel::HWY_NAMESPACE {
#if HWY_TARGET != HWY_SCALAR
namespace {

using namespace lanes;

// The walk's state in the vectors.
struct State {
  VI phase, n;
  VF y0, y1;
  MF forward, endReached, startReached;
};

State LoadState(const WalkLanes& l) {
  return {LoadI(l.phase), LoadI(l.n), LoadF(l.y0), LoadF(l.y1), Flag(l.forward), Flag(l.endReached),
          Flag(l.startReached)};
}

void StoreState(const State& s, WalkLanes& l) {
  hn::StoreU(s.phase, di, l.phase);
  hn::StoreU(s.n, di, l.n);
  hn::StoreU(s.y0, df, l.y0);
  hn::StoreU(s.y1, df, l.y1);
  StoreFlag(s.forward, l.forward);
  StoreFlag(s.endReached, l.endReached);
  StoreFlag(s.startReached, l.startReached);
}

MF InPhase(const State& s, LanePhase phase) { return hn::RebindMask(df, hn::Eq(s.phase, hn::Set(di, phase))); }
void SetPhase(State& s, MF m, LanePhase phase) {
  s.phase = hn::IfThenElse(hn::RebindMask(di, m), hn::Set(di, phase), s.phase);
}

// The walk's Advance in the lanes of `go`: the next step count and growth
// factor (the link's table, or the power where the table ends), the
// positions moved; returns the lanes whose step no longer moves, where the
// pass ends.
MF Advance(const LaneFeeder& f, MF go, State& s) {
  using hn::Add;
  using hn::Sub;
  const WalkLanes& l = f.lanes;
  const VI next = hn::Add(s.n, hn::Set(di, 1));
  const MF intersection = Flag(l.intersection);
  const MF inTable = hn::RebindMask(df, hn::Lt(next, LoadI(l.growthSteps)));
  const VI entry = hn::Add(LoadI(l.growthAt), hn::IfThenElseZero(hn::RebindMask(di, inTable), next));
  VF g = hn::GatherIndex(df, f.growthBase, entry);
  const MF computed = hn::AndNot(hn::Or(inTable, intersection), go);
  if (Any(computed)) {
    const VF power = pmv::PowToFloat(dd, Wide(LoadF(l.G)), hn::PromoteTo(dd, next));
    g = hn::IfThenElse(computed, power, g);
  }
  g = hn::IfThenElse(intersection, F(1.0f), g);
  const VF length = hn::Mul(g, LoadF(l.W));
  const VF y1 = hn::IfThenElse(s.forward, Add(s.y1, length), Sub(s.y1, length));
  const MF still = hn::Not(hn::Gt(hn::Abs(Sub(y1, s.y1)), hn::Zero(df)));
  s.n = hn::IfThenElse(hn::RebindMask(di, go), next, s.n);
  s.y0 = hn::IfThenElse(go, s.y1, s.y0);
  s.y1 = hn::IfThenElse(go, y1, s.y1);
  return hn::And(go, hn::And(still, hn::Or(intersection, hn::Not(IsFiniteF(y1)))));
}

// The lanes' next moves after an element or a step: step on, turn to the
// second pass, or end the pair. Lanes that step on or start their second
// pass are left at positions to clip; ended lanes take the next pair.
void Move(LaneFeeder& f, State& s, MF advance, MF turn, MF end) {
  const WalkLanes& l = f.lanes;
  if (Any(advance)) {
    const MF stuck = Advance(f, advance, s);
    turn = hn::Or(turn, hn::And(stuck, s.forward));
    end = hn::Or(end, hn::AndNot(s.forward, stuck));
    SetPhase(s, hn::AndNot(stuck, advance), kLaneClip);
  }
  if (Any(turn)) {
    // Pass(): the second pass restarts at the same point, unless it lies at
    // or before the link's start or would only step over its elements.
    const VF start = LoadF(l.start);
    const MF over = hn::And(turn, hn::Or(hn::Le(start, LoadF(l.E1)), Flag(l.secondPassUnwalked)));
    const MF begin = hn::AndNot(over, turn);
    s.forward = hn::AndNot(turn, s.forward);
    s.endReached = hn::AndNot(turn, s.endReached);
    s.y0 = hn::IfThenElse(begin, start, s.y0);
    s.y1 = hn::IfThenElse(begin, hn::Sub(start, LoadF(l.W)), s.y1);
    s.n = hn::IfThenZeroElse(hn::RebindMask(di, begin), s.n);
    SetPhase(s, begin, kLaneClip);
    end = hn::Or(end, over);
  }
  if (!Any(end)) return;
  SetPhase(s, end, kLaneIdle);
  StoreState(s, f.lanes);
  alignas(64) std::int32_t ended[kMaxLanes];
  StoreFlag(end, ended);
  for (int k = 0; k < f.lanes.lanes; ++k) {
    if (!ended[k]) continue;
    f.slots.WalkEnded(f.lanes.slot[k]);
    f.Refill(k);
  }
  s = LoadState(f.lanes);
}

// Clips the lanes at positions to the link until every lane holds an
// element or is idle: ClipAndAdd up to the contribution, and the steps over
// elements wholly off the link or of no length.
void Settle(LaneFeeder& f) {
  using hn::Add;
  using hn::Sub;
  WalkLanes& l = f.lanes;
  State s = LoadState(l);
  for (;;) {
    const MF clip = InPhase(s, kLaneClip);
    if (!Any(clip)) break;
    const VF E1 = LoadF(l.E1), E2 = LoadF(l.E2);
    const MF fwd = s.forward;
    const MF offUp = hn::And(hn::Le(s.y0, E1), hn::Le(s.y1, E1));
    const MF offDown = hn::And(hn::Ge(s.y0, E2), hn::Ge(s.y1, E2));
    const MF off = hn::And(clip, hn::Or(hn::And(fwd, offUp), hn::AndNot(fwd, offDown)));
    const MF on = hn::AndNot(off, clip);
    const VF y0 = hn::IfThenElse(fwd, hn::IfThenElse(hn::Le(s.y0, E1), E1, s.y0),
                                 hn::IfThenElse(hn::Ge(s.y0, E2), E2, s.y0));
    const MF reachEnd = hn::And(on, hn::And(fwd, hn::Ge(s.y1, E2)));
    const MF reachStart = hn::And(on, hn::AndNot(fwd, hn::Le(s.y1, E1)));
    const VF y1 = hn::IfThenElse(reachEnd, E2, hn::IfThenElse(reachStart, E1, s.y1));
    s.endReached = hn::Or(s.endReached, reachEnd);
    s.startReached = hn::Or(s.startReached, reachStart);
    const VF e = Half(hn::Abs(Sub(y1, y0)));
    const MF empty = hn::And(on, hn::Eq(e, hn::Zero(df)));
    const MF element = hn::AndNot(empty, on);
    if (Any(element)) {
      hn::StoreU(hn::IfThenElse(element, e, LoadF(l.e)), df, l.e);
      hn::StoreU(hn::IfThenElse(element, Half(Add(y0, y1)), LoadF(l.yc)), df, l.yc);
      SetPhase(s, element, kLaneReady);
      const MF crossing = hn::And(element, Flag(l.intersection));
      if (Any(crossing)) {
        alignas(64) std::int32_t at[kMaxLanes];
        alignas(64) float from[kMaxLanes], to[kMaxLanes];
        StoreFlag(crossing, at);
        hn::StoreU(y0, df, from);
        hn::StoreU(y1, df, to);
        for (int k = 0; k < l.lanes; ++k)
          if (at[k]) l.Q[k] = f.IntersectionQ(k, from[k], to[k]);
      }
    }
    // An element of no length: AfterContribution.
    const MF end = hn::And(empty, s.startReached);
    const MF turn = hn::AndNot(s.startReached, hn::And(empty, s.endReached));
    const MF advance = hn::Or(off, hn::AndNot(hn::Or(s.startReached, s.endReached), empty));
    Move(f, s, advance, turn, end);
  }
  StoreState(s, l);
}

// After the lanes placed their elements: each lane's step, then
// AfterContribution for those that go on.
void AfterElements(LaneFeeder& f) {
  WalkLanes& l = f.lanes;
  State s = LoadState(l);
  const MF ready = InPhase(s, kLaneReady);
  const VI step = LoadI(l.step);
  const MF turnStep = hn::And(ready, hn::RebindMask(df, hn::Eq(step, hn::Set(di, kStepSwitch))));
  const MF endStep = hn::And(ready, hn::RebindMask(df, hn::Eq(step, hn::Set(di, kStepEnd))));
  const MF next = hn::AndNot(hn::Or(turnStep, endStep), ready);
  const MF end = hn::Or(endStep, hn::And(next, s.startReached));
  const MF turn = hn::Or(turnStep, hn::AndNot(s.startReached, hn::And(next, s.endReached)));
  const MF advance = hn::AndNot(hn::Or(s.startReached, s.endReached), next);
  SetPhase(s, ready, kLaneClip);
  Move(f, s, advance, turn, end);
  StoreState(s, l);
}

// The contributions of the queue's first `count` elements, added into their
// pairs' sums in the queue's order; the rest move to the front.
void Contribute(const LaneRun& run, LaneFeeder& f, int count) {
  ElementQueue& q = f.queue;
  ContributeQueued(run, q, count);
  for (int k = 0; k < count; ++k) f.slots.Add(q.slot[k], q.added[k] != 0, q.term[k]);
  const int rest = q.count - count;
  q.count = rest;
  if (rest == 0) return;
  auto shift = [&](auto* field) { std::copy(field + count, field + count + rest, field); };
  shift(q.slot);
  shift(q.nearField);
  shift(q.mirror);
  shift(q.canyon);
  shift(q.x);
  shift(q.yo);
  shift(q.Ye);
  shift(q.Yp);
  shift(q.Yr);
  shift(q.Xe);
  shift(q.sigmaY);
  shift(q.LB);
  shift(q.UB);
  shift(q.Aup);
  shift(q.Blo);
  shift(q.Cn);
  shift(q.Q);
  shift(q.Ze);
  shift(q.e);
  shift(q.yc);
  shift(q.sinPhi);
  shift(q.cosPhi);
  shift(q.D);
  shift(q.W2);
  shift(q.tanPhi);
  shift(q.Lh);
  shift(q.sigmaZ0);
  shift(q.a);
  shift(q.b);
  shift(q.Xt);
  shift(q.c);
  shift(q.Hs);
  shift(q.H);
  shift(q.Fd);
  shift(q.FdMarker);
  shift(q.wallRight);
  shift(q.wallLeft);
  shift(q.NO2b);
  shift(q.qa);
  shift(q.qb);
  shift(q.qc);
  shift(q.qR);
}

}  // namespace

void WalkInLanes(const LaneRun& run, LaneFeeder& f) {
  const int N = f.lanes.lanes;
  for (int k = 0; k < N; ++k) f.Refill(k);
  for (;;) {
    Settle(f);
    if (!Any(InPhase(LoadState(f.lanes), kLaneReady))) break;
    PlaceReadyLanes(run, f);
    AfterElements(f);
    while (f.queue.count >= N) Contribute(run, f, N);
  }
  while (f.queue.count > 0) Contribute(run, f, std::min(f.queue.count, N));
}

int LaneCount() { return static_cast<int>(Width()); }

// TabulateGrowth: pow(G, n) rounded to float for n below the table's length.
void TabulateGrowthInLanes(LinkRun& lr) {
  pmv::PowToFloatOfWholeNumbers(dd, lr.G, lr.growth.data(), LinkRun::kGrowthTable);
  lr.growthSteps = LinkRun::kGrowthTable;
}

#endif  // HWY_TARGET != HWY_SCALAR
}  // namespace kestrel::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace kestrel {

LaneKernelInfo LaneKernelFor(SimdTarget target) {
  switch (target) {
#if HWY_TARGETS & HWY_SSE4
    case SimdTarget::kSse4: return {&N_SSE4::WalkInLanes, N_SSE4::LaneCount(), &N_SSE4::TabulateGrowthInLanes};
#endif
#if HWY_TARGETS & HWY_AVX2
    case SimdTarget::kAvx2: return {&N_AVX2::WalkInLanes, N_AVX2::LaneCount(), &N_AVX2::TabulateGrowthInLanes};
#endif
#if HWY_TARGETS & HWY_AVX3
    case SimdTarget::kAvx512: return {&N_AVX3::WalkInLanes, N_AVX3::LaneCount(), &N_AVX3::TabulateGrowthInLanes};
#endif
    default: return {};
  }
}

}  // namespace kestrel
#endif
