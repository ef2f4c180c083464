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
#include "model/dispersion/element_place-inl.h"
#include "model/dispersion/pair_frames-inl.h"

#include <algorithm>

#include "model/dispersion/lane_walk.h"
#include "model/dispersion/link_run.h"

HWY_BEFORE_NAMESPACE();
namespace kestrel::HWY_NAMESPACE {
#if HWY_TARGET != HWY_SCALAR
namespace {

using namespace lanes;

// The walk's state, kept in the vectors from step to step; in the lanes'
// fields only while pairs are handed to lanes.
struct State {
  VI phase, n;
  VF y0, y1, e, yc;
  MF forward, endReached, startReached;
};

HWY_INLINE State LoadState(const WalkLanes& l) {
  return {LoadI(l.phase),   LoadI(l.n),     LoadF(l.y0),           LoadF(l.y1),           LoadF(l.e),
          LoadF(l.yc),      Flag(l.forward), Flag(l.endReached), Flag(l.startReached)};
}

HWY_INLINE void StoreState(const State& s, WalkLanes& l) {
  hn::StoreU(s.phase, di, l.phase);
  hn::StoreU(s.n, di, l.n);
  hn::StoreU(s.y0, df, l.y0);
  hn::StoreU(s.y1, df, l.y1);
  hn::StoreU(s.e, df, l.e);
  hn::StoreU(s.yc, df, l.yc);
  StoreFlag(s.forward, l.forward);
  StoreFlag(s.endReached, l.endReached);
  StoreFlag(s.startReached, l.startReached);
}

HWY_INLINE MF InPhase(const State& s, LanePhase phase) {
  return hn::RebindMask(df, hn::Eq(s.phase, hn::Set(di, phase)));
}
HWY_INLINE void SetPhase(State& s, MF m, LanePhase phase) {
  s.phase = hn::IfThenElse(hn::RebindMask(di, m), hn::Set(di, phase), s.phase);
}

// The lanes of `took` take batch pairs `src` (their sums in slots
// `slot`): the pairs' frames into the lanes' fields, their walks opened at
// the start of their first pass.
HWY_INLINE void TakeFromBatch(LaneFeeder& f, State& s, MF took, VI src, VI slot) {
  WalkLanes& l = f.lanes;
  const PairBatch& b = f.batch;
  const auto atF = hn::IndicesFromVec(df, src);
  const auto atI = hn::IndicesFromVec(di, src);
  const hn::Rebind<std::int64_t, DD> d64;
  const auto atD = hn::IndicesFromVec(dd, hn::PromoteTo(d64, src));
  const MD tookD = Wide(took);
  const MI tookI = hn::RebindMask(di, took);
  auto setF = [&](float* lane, const float* pair) {
    hn::StoreU(hn::IfThenElse(took, hn::TableLookupLanes(LoadF(pair), atF), LoadF(lane)), df, lane);
  };
  auto setI = [&](std::int32_t* lane, const std::int32_t* pair) {
    hn::StoreU(hn::IfThenElse(tookI, hn::TableLookupLanes(LoadI(pair), atI), LoadI(lane)), di, lane);
  };
  hn::StoreU(hn::IfThenElse(tookD, hn::TableLookupLanes(LoadD(b.D), atD), LoadD(l.D)), dd, l.D);
  setF(l.E1, b.E1);
  setF(l.E2, b.E2);
  setF(l.Ze, b.Ze);
  setF(l.start, b.start);
  setI(l.mirror, b.mirror);
  setI(l.secondPassUnwalked, b.secondPassUnwalked);
  hn::StoreU(hn::IfThenElse(tookI, slot, LoadI(l.slot)), di, l.slot);
  const VF start = hn::TableLookupLanes(LoadF(b.start), atF);
  const VF W = hn::TableLookupLanes(LoadF(b.W), atF);
  const MF forward = hn::RebindMask(df, hn::Ne(hn::TableLookupLanes(LoadI(b.forward), atI), hn::Zero(di)));
  s.forward = hn::Or(hn::And(took, forward), hn::AndNot(took, s.forward));
  s.endReached = hn::AndNot(took, s.endReached);
  s.startReached = hn::AndNot(took, s.startReached);
  s.y0 = hn::IfThenElse(took, start, s.y0);
  s.y1 = hn::IfThenElse(took, hn::IfThenElse(forward, hn::Add(start, W), hn::Sub(start, W)), s.y1);
  s.n = hn::IfThenZeroElse(tookI, s.n);
  SetPhase(s, took, kLaneClip);
}

// The lanes of `ended` take the next pairs to walk, framed a vector of
// pairs at a time; idle when the pairs have run out.
HWY_INLINE void Refill(LaneFeeder& f, State& s, MF ended) {
  PairBatch& b = f.batch;
  unsigned waiting = LaneBits(ended);
  SetPhase(s, ended, kLaneIdle);
  const VI lane = hn::Iota(di, 0);
  for (;;) {
    VI src = hn::Zero(di), slot = hn::Zero(di);
    MF took = None();
    while (waiting != 0) {
      while (b.next < b.count && !b.walked[b.next]) ++b.next;
      if (b.next == b.count) break;
      const int k = FirstLane(waiting);
      waiting &= waiting - 1;
      const int t = b.next++;
      const MI at = hn::Eq(lane, hn::Set(di, k));
      src = hn::IfThenElse(at, hn::Set(di, t), src);
      slot = hn::IfThenElse(at, hn::Set(di, f.TakePair(k, t)), slot);
      took = hn::Or(took, hn::RebindMask(df, at));
    }
    if (Any(took)) TakeFromBatch(f, s, took, src, slot);
    if (waiting == 0 || !f.TakePairs()) return;
    FramePairs(f.job, f.links, b, 0);
  }
}

// The walk's Advance in the lanes of `go`: the next step count and growth
// factor (the link's table, or the power where the table ends), the
// positions moved; returns the lanes whose step no longer moves, where the
// pass ends.
HWY_INLINE MF Advance(const LaneFeeder& f, MF go, State& s) {
  using hn::Add;
  using hn::Sub;
  const WalkLanes& l = f.lanes;
  const VI next = hn::Add(s.n, hn::Set(di, 1));
  const MF intersection = Flag(l.intersection);
  const MF inTable = hn::RebindMask(df, hn::Lt(next, LoadI(l.growthSteps)));
  // Lanes that do not step read the first table's first entry: their own
  // table may be of another walk's links.
  const VI entry = hn::Add(LoadI(l.growthAt), hn::IfThenElseZero(hn::RebindMask(di, inTable), next));
  VF g = hn::GatherIndex(df, f.growthBase, hn::IfThenElseZero(hn::RebindMask(di, go), entry));
  const MF computed = hn::AndNot(hn::Or(inTable, intersection), go);
  if (HWY_UNLIKELY(Any(computed))) {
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
HWY_INLINE void Move(LaneFeeder& f, State& s, MF advance, MF turn, MF end) {
  const WalkLanes& l = f.lanes;
  if (Any(advance)) {
    const MF stuck = Advance(f, advance, s);
    turn = hn::Or(turn, hn::And(stuck, s.forward));
    end = hn::Or(end, hn::AndNot(s.forward, stuck));
    SetPhase(s, hn::AndNot(stuck, advance), kLaneClip);
  }
  // Pass(): the second pass restarts at the same point, unless it lies at
  // or before the link's start or would only step over its elements. (Taken
  // whether or not a lane turns: cheaper than a branch that cannot be told.)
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
  if (!Any(end)) return;
  for (unsigned ended = LaneBits(end); ended != 0; ended &= ended - 1)
    f.slots.WalkEnded(f.lanes.slot[FirstLane(ended)]);
  Refill(f, s, end);
}

// The elements of the lanes of `m` wholly off the link.
HWY_INLINE MF OffTheLink(const State& s, MF m, VF E1, VF E2) {
  const MF offUp = hn::And(hn::Le(s.y0, E1), hn::Le(s.y1, E1));
  const MF offDown = hn::And(hn::Ge(s.y0, E2), hn::Ge(s.y1, E2));
  return hn::And(m, hn::Or(hn::And(s.forward, offUp), hn::AndNot(s.forward, offDown)));
}

// Clips the lanes at positions to the link until every lane holds an
// element or is idle: ClipAndAdd up to the contribution, the steps over
// elements wholly off the link (taken in a loop of their own while any lane
// has one) and over elements of no length.
HWY_INLINE void Settle(LaneFeeder& f, State& s) {
  using hn::Add;
  using hn::Sub;
  WalkLanes& l = f.lanes;
  for (;;) {
    const MF clip = InPhase(s, kLaneClip);
    if (!Any(clip)) return;
    const VF E1 = LoadF(l.E1), E2 = LoadF(l.E2);
    MF off = OffTheLink(s, clip, E1, E2);
    MF stuck = None();
    while (Any(off)) {
      stuck = Advance(f, off, s);
      if (HWY_UNLIKELY(Any(stuck))) break;
      off = OffTheLink(s, off, E1, E2);
    }
    if (HWY_UNLIKELY(Any(stuck))) {
      Move(f, s, None(), hn::And(stuck, s.forward), hn::AndNot(s.forward, stuck));
      continue;
    }
    const MF fwd = s.forward;
    const VF y0 = hn::IfThenElse(fwd, hn::IfThenElse(hn::Le(s.y0, E1), E1, s.y0),
                                 hn::IfThenElse(hn::Ge(s.y0, E2), E2, s.y0));
    const MF reachEnd = hn::And(clip, hn::And(fwd, hn::Ge(s.y1, E2)));
    const MF reachStart = hn::And(clip, hn::AndNot(fwd, hn::Le(s.y1, E1)));
    const VF y1 = hn::IfThenElse(reachEnd, E2, hn::IfThenElse(reachStart, E1, s.y1));
    s.endReached = hn::Or(s.endReached, reachEnd);
    s.startReached = hn::Or(s.startReached, reachStart);
    const VF e = Half(hn::Abs(Sub(y1, y0)));
    const MF empty = hn::And(clip, hn::Eq(e, hn::Zero(df)));
    const MF element = hn::AndNot(empty, clip);
    s.e = hn::IfThenElse(element, e, s.e);
    s.yc = hn::IfThenElse(element, Half(Add(y0, y1)), s.yc);
    SetPhase(s, element, kLaneReady);
    const MF crossing = hn::And(element, Flag(l.intersection));
    if (HWY_UNLIKELY(Any(crossing))) {
      alignas(64) float from[kMaxLanes], to[kMaxLanes];
      hn::StoreU(y0, df, from);
      hn::StoreU(y1, df, to);
      for (unsigned at = LaneBits(crossing); at != 0; at &= at - 1) {
        const int k = FirstLane(at);
        l.Q[k] = f.IntersectionQ(k, from[k], to[k]);
      }
    }
    if (!Any(empty)) return;
    // An element of no length: AfterContribution.
    const MF end = hn::And(empty, s.startReached);
    const MF turn = hn::AndNot(s.startReached, hn::And(empty, s.endReached));
    const MF advance = hn::AndNot(hn::Or(s.startReached, s.endReached), empty);
    Move(f, s, advance, turn, end);
  }
}

// After the lanes placed their elements: each lane's step, then
// AfterContribution for those that go on.
HWY_INLINE void AfterElements(LaneFeeder& f, State& s, MF ready, VI step) {
  const MF turnStep = hn::And(ready, hn::RebindMask(df, hn::Eq(step, hn::Set(di, kStepSwitch))));
  const MF endStep = hn::And(ready, hn::RebindMask(df, hn::Eq(step, hn::Set(di, kStepEnd))));
  const MF next = hn::AndNot(hn::Or(turnStep, endStep), ready);
  const MF end = hn::Or(endStep, hn::And(next, s.startReached));
  const MF turn = hn::Or(turnStep, hn::AndNot(s.startReached, hn::And(next, s.endReached)));
  const MF advance = hn::AndNot(hn::Or(s.startReached, s.endReached), next);
  SetPhase(s, ready, kLaneClip);
  Move(f, s, advance, turn, end);
}

// The contributions of the `count` elements at the queue's head, added
// into their pairs' sums in the queue's order.
void Contribute(const LaneRun& run, LaneFeeder& f, int count) {
  ElementQueue& q = f.queue;
  ContributeQueued(run, q, count);
  for (int k = q.head; k < q.head + count; ++k) f.slots.Add(q.slot[k], q.added[k] != 0, q.term[k]);
  q.head += count;
  q.count -= count;
  if (q.head + 2 * f.lanes.lanes <= ElementQueue::kRoom) return;
  // Fewer than a vector wait: to the front, a vector of each field.
  const std::size_t from = static_cast<std::size_t>(q.head);
  auto moveF = [&](float* p) { hn::StoreU(LoadF(p, from), df, p); };
  auto moveI = [&](std::int32_t* p) { hn::StoreU(LoadI(p, from), di, p); };
  moveI(q.slot);
  moveI(q.nearField);
  moveI(q.mirror);
  moveI(q.canyon);
  for (float* p : {q.x, q.yo, q.Ye, q.Yp, q.Yr, q.Xe, q.sigmaY, q.LB, q.UB, q.Aup, q.Blo, q.Cn, q.Q, q.Ze, q.e,
                   q.yc, q.sinPhi, q.cosPhi, q.W2, q.tanPhi, q.Lh, q.sigmaZ0, q.a, q.b, q.Xt, q.c, q.Hs, q.H, q.Fd,
                   q.FdMarker, q.wallRight, q.wallLeft, q.NO2b, q.qa, q.qb, q.qc, q.qR})
    moveF(p);
  hn::StoreU(LoadD(q.D, from), dd, q.D);
  q.head = 0;
}

}  // namespace

void WalkInLanes(const LaneRun& run, LaneFeeder& f) {
  const int N = f.lanes.lanes;
  State s = LoadState(f.lanes);
  Refill(f, s, hn::FirstN(df, static_cast<std::size_t>(N)));
  for (;;) {
    Settle(f, s);
    const MF ready = InPhase(s, kLaneReady);
    if (!Any(ready)) break;
    const VI step = PlaceElements(run, f, ready, s.forward, s.e, s.yc);
    AfterElements(f, s, ready, step);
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
