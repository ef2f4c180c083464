// The lanes' side of the pairs: taken from the source, their links' fields
// set into the lanes, an intersection element's emission, for the vector
// walk (lane_machine.cpp).
#include "model/dispersion/lane_walk.h"

#include "model/dispersion/contribution_counter.h"

namespace kestrel {
namespace {

// Collects what is the same for every pair of the walk, so that the kernel need not look into the
// job again.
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

}  // namespace

// The buffers still hold the last walk's values: the queue, batch and slots are reset here, while
// the lanes' link fields are left, since link_ starts null and each lane's first pair sets them.
LaneFeeder::LaneFeeder(const Job& job, const Run& run, PairSource& pairs, int lanes, LaneBuffers& buffers)
    : job(job), lanes(buffers.lanes), queue(buffers.queue), slots(buffers.slots), batch(buffers.batch),
      links(pairs.Links()), growthBase(links ? links->growth.data() : nullptr), run_(run), pairs_(pairs) {
  this->lanes.lanes = lanes;
  queue.head = queue.count = 0;
  batch.count = batch.next = 0;
  slots.Reset();
}

bool LaneFeeder::TakePairs() {
  PairBatch& b = batch;
  b.count = b.next = 0;
  PairTask task;
  // The room is tested before Next, so no pair is drawn that the batch cannot hold.
  while (b.count < lanes.lanes && pairs_.Next(task)) {
    if (!Walkable(*task.lr)) continue;
    const int t = b.count++;
    b.i[t] = task.i;
    b.j[t] = task.j;
    b.link[t] = static_cast<std::int32_t>(task.lr - links);
    b.C[t] = task.C;
  }
  // With 8 lanes and 3 pairs, entries 3 to 7 repeat pair 0, so whole vectors can be framed from
  // valid indices; Refill stops at count and never walks them.
  for (int t = b.count; t < lanes.lanes; ++t) {
    b.i[t] = b.i[0];
    b.j[t] = b.j[0];
    b.link[t] = b.link[0];
  }
  return b.count > 0;
}

void LaneFeeder::SetLink(int k, const LinkRun& lr, int index) {
  link_[k] = &lr;
  WalkLanes& l = lanes;
  l.W[k] = lr.W;
  l.G[k] = lr.G;
  l.growthSteps[k] = lr.growthSteps;
  // Counted in floats from the first link's table: were a LinkRun 4000 bytes, link 3's table would
  // start at 3 * 1000 = 3000.
  l.growthAt[k] = index * static_cast<std::int32_t>(sizeof(LinkRun) / sizeof(float));
  l.intersection[k] = lr.type == kIntersection ? -1 : 0;
  // For an intersection, Settle replaces this with each element's own emission.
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
}

// Needs the batch framed first, as t0 and mirror are not set by TakePairs. Links are compared by
// address, so a LinkRun changed during the walk would not reach a lane that already holds it.
int LaneFeeder::TakePair(int k, int t) {
  const PairBatch& b = batch;
  const LinkRun& lr = links[b.link[t]];
  if (link_[k] != &lr) SetLink(k, lr, b.link[t]);
  pair_[k] = {b.j[t], b.t0[t], b.mirror[t] != 0};
  return slots.Take(b.C[t]);
}

// Undoes the mirroring, then the shift by t0: mirrored positions 20 and 30 with t0 = -100 become
// 80 and 70.
float LaneFeeder::IntersectionQ(int k, float y0, float y1) const {
  const Pair& p = pair_[k];
  const float a = p.mirror ? -y0 : y0;
  const float b = p.mirror ? -y1 : y1;
  return IntersectionEmission(job, run_, p.j, static_cast<float>(-p.t0 + a), static_cast<float>(-p.t0 + b));
}

void WalkPairsInLanes(const Job& job, const Run& run, PairSource& pairs, const LaneKernelInfo& kernel) {
  // The feeder refers to these buffers throughout, so a source must not start another walk on the
  // same thread.
  thread_local LaneBuffers buffers;
  LaneFeeder feeder(job, run, pairs, kernel.lanes, buffers);
  kernel.walk(LaneRunOf(job, run), feeder);
  CountElementContributions(feeder.contributions);
}

LaneKernelInfo ActiveLaneKernel() { return LaneKernelFor(ActiveSimdTarget()); }

void TabulateGrowth(LinkRun& lr, const LaneKernelInfo& kernel) {
  // The empty kernel of the scalar path has no such function and takes the scalar overload.
  if (kernel.tabulateGrowth)
    kernel.tabulateGrowth(lr);
  else
    TabulateGrowth(lr);
}

}  // namespace kestrel
