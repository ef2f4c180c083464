// The lanes' side of the pairs: each pair's frame and first decisions as the
// scalar walk makes them (element_walk.cpp), set into the lanes' fields for
// the vector walk (lane_machine.cpp).
#include "model/dispersion/lane_walk.h"

#include <algorithm>
#include <cmath>

#include "model/dispersion/contribution_counter.h"

namespace kestrel {
namespace {

LaneRun LaneRunOf(const Job& job, const Run& run) {
  LaneRun r;
  r.U = run.U;
  r.MIXH = run.MIXH;
  r.NO2 = run.NO2;
  r.no2Dilution = run.FPPM / (run.U * 3.5f);
  r.nitrogenDioxide = job.PTYP == 2;
  r.vd = job.vdEffective;
  r.vs = job.vs;
  r.canyon = job.hasCanyonLink;
  // A link whose height puts it below -1.5 m is a depressed section.
  for (int j = 0; j < job.NLINK && !r.depressed; ++j) r.depressed = job.links[j].h < -1.5f;
  return r;
}

// The downwind distance the walk's Place gives an element centred at yc.
float DownwindDistance(const LinkRun& lr, const PairFrame& pf, float yc) {
  return static_cast<float>((pf.D * lr.tanPhi + yc) * lr.cosPhi);
}

// Which passes of the pair's walk form any element contribution. Every
// element of a pass lies within the link, [E1, E2], and within [E1, start]
// on the second pass; its downwind distance grows with its centre (each
// rounding keeps the order) and its along-wind half-extent is at most that
// of the whole link. A first pass whose elements all lie beyond 10 km, or
// all wholly behind the receptor, ends at its first element or at the
// link's end without one; a second pass whose elements all lie wholly
// behind the receptor ends at its first.
struct Passes {
  bool firstUnwalked = false, secondUnwalked = false;
};

Passes UnwalkedPasses(const LinkRun& lr, const PairFrame& pf, float start) {
  Passes p;
  if (lr.type == kIntersection) return p;
  // Far from any overflow of the element's sums.
  constexpr float kFar = 1e30f;
  if (!(std::fabs(pf.E1) < kFar && std::fabs(pf.E2) < kFar && std::fabs(start) < kFar)) return p;
  const float halfLength = (pf.E2 - pf.E1) / 2;
  const float widestXe = std::max(lr.W2overSin, halfLength / lr.cosPhi);
  p.firstUnwalked = DownwindDistance(lr, pf, pf.E1) > 10000 || DownwindDistance(lr, pf, pf.E2) <= -widestXe;
  p.secondUnwalked = DownwindDistance(lr, pf, std::min(start, pf.E2)) <= -widestXe;
  return p;
}

}  // namespace

LaneFeeder::LaneFeeder(const Job& job, const Run& run, PairSource& pairs, int lanes)
    : job_(job), run_(run), pairs_(pairs), base_(pairs.Links()) {
  this->lanes.lanes = lanes;
  slots.Reset();
  if (base_) growthBase = base_->growth.data();
}

void LaneFeeder::SetLink(int k, const LinkRun& lr) {
  WalkLanes& l = lanes;
  l.W[k] = lr.W;
  l.G[k] = lr.G;
  l.growthSteps[k] = lr.growthSteps;
  l.growthAt[k] = static_cast<std::int32_t>((&lr - base_) * static_cast<std::ptrdiff_t>(sizeof(LinkRun) / sizeof(float)));
  l.intersection[k] = lr.type == kIntersection ? -1 : 0;
  l.Q[k] = lr.Q;
  l.W2[k] = lr.W2;
  l.tanPhi[k] = lr.tanPhi;
  l.sinPhi[k] = lr.sinPhi;
  l.cosPhi[k] = lr.cosPhi;
  l.phi[k] = lr.phi;
  l.sigmaTheta[k] = lr.sigmaTheta;
  l.W2tanPhi[k] = lr.W2tanPhi;
  l.W2overCos[k] = lr.W2overCos;
  l.W2overTan[k] = lr.W2overTan;
  l.W2overSin[k] = lr.W2overSin;
  l.floatAtanBelow[k] = lr.floatAtanBelow;
  l.floatAtanAbove[k] = lr.floatAtanAbove;
  l.doubleAtanBelow[k] = lr.doubleAtanBelow;
  l.doubleAtanAbove[k] = lr.doubleAtanAbove;
  l.Lh[k] = lr.Lh;
  l.sigmaZ0[k] = lr.sigmaZ0;
  l.a[k] = lr.a;
  l.b[k] = lr.b;
  l.Xt[k] = lr.Xt;
  l.c[k] = lr.c;
  l.Hs[k] = lr.Hs;
  l.H[k] = lr.H;
  l.Fd[k] = lr.Fd;
  l.FdMarker[k] = lr.FdMarker;
  l.canyon[k] = lr.canyon ? -1 : 0;
  l.wallRight[k] = lr.wallRight;
  l.wallLeft[k] = lr.wallLeft;
  l.NO2b[k] = lr.NO2b;
  l.qa[k] = lr.qa;
  l.qb[k] = lr.qb;
  l.qc[k] = lr.qc;
  l.qR[k] = lr.qR;
  link_[k] = &lr;
}

bool LaneFeeder::Refill(int k) {
  WalkLanes& l = lanes;
  PairTask task;
  while (pairs_.Next(task)) {
    const LinkRun& lr = *task.lr;
    if (!Walkable(lr)) continue;
    const PairFrame pf = WalkFrame(job_, task.j, lr, job_.receptors[task.i], WindAlong(lr));
    const bool intersection = lr.type == kIntersection;
    const float start = PassStart(job_, task.j, lr, pf);
    // The walk's opening: the direction of the first pass and whether it
    // has one, as Walk::Run and Walk::Pass decide.
    bool forward = !(!intersection && pf.E2 <= 0 && pf.E1 < 0);
    if (start >= pf.E2) forward = false;
    if (!forward && start <= pf.E1) continue;
    const Passes passes = UnwalkedPasses(lr, pf, start);
    if (forward && passes.firstUnwalked) {
      forward = false;
      if (start <= pf.E1) continue;
    }
    if (!forward && passes.secondUnwalked) continue;

    if (link_[k] != &lr) SetLink(k, lr);
    l.D[k] = pf.D;
    l.E1[k] = pf.E1;
    l.E2[k] = pf.E2;
    l.Ze[k] = pf.Ze;
    l.start[k] = start;
    l.mirror[k] = pf.mirror ? -1 : 0;
    l.secondPassUnwalked[k] = passes.secondUnwalked ? -1 : 0;
    l.forward[k] = forward ? -1 : 0;
    l.endReached[k] = l.startReached[k] = 0;
    l.y0[k] = start;
    l.y1[k] = forward ? start + lr.W : start - lr.W;
    l.n[k] = 0;
    l.slot[k] = slots.Take(task.C);
    l.phase[k] = kLaneClip;
    pair_[k] = {task.j, pf.t0, pf.mirror};
    return true;
  }
  l.phase[k] = kLaneIdle;
  return false;
}

float LaneFeeder::IntersectionQ(int k, float y0, float y1) const {
  const Pair& p = pair_[k];
  const float a = p.mirror ? -y0 : y0;
  const float b = p.mirror ? -y1 : y1;
  return IntersectionEmission(job_, run_, p.j, static_cast<float>(-p.t0 + a), static_cast<float>(-p.t0 + b));
}

void WalkPairsInLanes(const Job& job, const Run& run, PairSource& pairs, const LaneKernelInfo& kernel) {
  LaneFeeder feeder(job, run, pairs, kernel.lanes);
  kernel.walk(LaneRunOf(job, run), feeder);
  CountElementContributions(feeder.contributions);
}

LaneKernelInfo ActiveLaneKernel() { return LaneKernelFor(ActiveSimdTarget()); }

void TabulateGrowth(LinkRun& lr, const LaneKernelInfo& kernel) {
  if (kernel.tabulateGrowth)
    kernel.tabulateGrowth(lr);
  else
    TabulateGrowth(lr);
}

}  // namespace kestrel
