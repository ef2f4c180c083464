// The walk of element_walk.cpp, taken apart at the element contribution so
// that a lane can stop there, hand its element to the vector kernel and
// carry on with the outcome: the same elements, the same decisions, the same
// float additions in the same order.
#include "model/dispersion/lane_walk.h"

#include <cmath>

#include "model/dispersion/contribution_counter.h"
#include "model/math/portable_math.h"

namespace kestrel {
namespace {

enum class Step { kNext, kSwitch, kEnd };

class LaneWalk {
 public:
  // Starts the pair's walk; false when it ends before any element.
  bool Begin(const Job& job, const Run& run, const PairTask& task, const WindDirection& wind) {
    job_ = &job;
    run_ = &run;
    task_ = task;
    lr_ = task.lr;
    pf_ = WalkFrame(job, task.j, *lr_, job.receptors[task.i], wind);
    C_ = *task.C;
    intersection_ = lr_->type == kIntersection;
    d_ = 1;
    endReached_ = startReached_ = false;
    if (!intersection_ && pf_.E2 <= 0 && pf_.E1 < 0) d_ = -1;
    return StartPass();
  }

  // Takes the outcome of the pending element; false when the walk has ended.
  bool Resume(LaneOutcome outcome, float term, float LB, float UB) {
    Step step = Step::kNext;
    switch (outcome) {
      case LaneOutcome::kSwitchUnwalked: step = Step::kSwitch; break;
      case LaneOutcome::kEndUnwalked: step = Step::kEnd; break;
      case LaneOutcome::kNextUnwalked: break;
      case LaneOutcome::kAdded: C_ += term; break;
      case LaneOutcome::kSkipped: break;
      case LaneOutcome::kOutOfRange:
        if (d_ == 1 && LB > 3 && pf_.D > -lr_->W2) step = Step::kSwitch;
        else if (d_ == -1 && UB < -3) step = Step::kEnd;
        break;
    }
    return Continue(AfterContribution(step));
  }

  void Finish() const { *task_.C = C_; }

  void PackPair(LaneBatch& b, int k) const {
    const LinkRun& lr = *lr_;
    b.D[k] = pf_.D;
    b.Ze[k] = pf_.Ze;
    b.mirror[k] = pf_.mirror ? -1 : 0;
    b.W2[k] = lr.W2;
    b.tanPhi[k] = lr.tanPhi;
    b.sinPhi[k] = lr.sinPhi;
    b.cosPhi[k] = lr.cosPhi;
    b.phi[k] = lr.phi;
    b.floatAtanBelow[k] = lr.floatAtanBelow;
    b.floatAtanAbove[k] = lr.floatAtanAbove;
    b.doubleAtanBelow[k] = lr.doubleAtanBelow;
    b.doubleAtanAbove[k] = lr.doubleAtanAbove;
    b.Lh[k] = lr.Lh;
    b.sigmaZ0[k] = lr.sigmaZ0;
    b.a[k] = lr.a;
    b.b[k] = lr.b;
    b.Xt[k] = lr.Xt;
    b.c[k] = lr.c;
    b.sigmaTheta[k] = lr.sigmaTheta;
    b.Hs[k] = lr.Hs;
    b.H[k] = lr.H;
    b.Fd[k] = lr.Fd;
    b.FdMarker[k] = lr.FdMarker;
    b.canyon[k] = lr.canyon ? -1 : 0;
    b.wallRight[k] = lr.wallRight;
    b.wallLeft[k] = lr.wallLeft;
    b.NO2b[k] = lr.NO2b;
    b.qa[k] = lr.qa;
    b.qb[k] = lr.qb;
    b.qc[k] = lr.qc;
    b.qR[k] = lr.qR;
  }

  void PackElement(LaneBatch& b, int k) const {
    b.e[k] = e_;
    b.yc[k] = yc_;
    b.Q[k] = Q_;
    b.forward[k] = d_ == 1 ? -1 : 0;
  }

 private:
  // Pass(): the start point of a pass and its first element.
  bool StartPass() {
    const LinkRun& lr = *lr_;
    if (intersection_) {
      const float sense = pf_.mirror ? -1.0f : 1.0f;
      y0_ = static_cast<float>((job_->links[task_.j].stpl + pf_.t0) * sense);
    } else {
      y0_ = lr.phiDeg > 45 ? pf_.Dw / lr.tanPhi - lr.W2 : pf_.Dw - lr.W2;
    }
    if (y0_ >= pf_.E2) d_ = -1;
    if (d_ == -1 && y0_ <= pf_.E1) return false;
    y1_ = y0_ + d_ * lr.W;
    n_ = 0;
    return Seek();
  }

  // From the current element on, to the next one that needs the kernel.
  bool Seek() {
    Step step;
    if (ClipAndPlace(step)) return true;
    return Continue(step);
  }

  // ClipAndAdd up to the contribution: true with an element pending, or
  // false with the step taken without one.
  bool ClipAndPlace(Step& step) {
    float y0 = y0_, y1 = y1_;
    const float E1 = pf_.E1, E2 = pf_.E2;
    if (d_ == 1) {
      if (y0 <= E1 && y1 <= E1) {
        step = Step::kNext;
        return false;
      }
      if (y0 <= E1) y0 = E1;
      if (y1 >= E2) {
        y1 = E2;
        endReached_ = true;
      }
    } else {
      if (y0 >= E2 && y1 >= E2) {
        step = Step::kNext;
        return false;
      }
      if (y0 >= E2) y0 = E2;
      if (y1 <= E1) {
        y1 = E1;
        startReached_ = true;
      }
    }
    // Contribute up to the kernel.
    e_ = std::fabs(y1 - y0) / 2;
    if (e_ == 0) {
      step = AfterContribution(Step::kNext);
      return false;
    }
    yc_ = (y0 + y1) / 2;
    Q_ = lr_->Q;
    if (intersection_) {
      const float a = pf_.mirror ? -y0 : y0;
      const float b = pf_.mirror ? -y1 : y1;
      Q_ = IntersectionEmission(*job_, *run_, task_.j, static_cast<float>(-pf_.t0 + a),
                                static_cast<float>(-pf_.t0 + b));
    }
    return true;
  }

  // The rest of ClipAndAdd after the contribution.
  Step AfterContribution(Step step) const {
    if (step != Step::kNext) return step;
    if (startReached_) return Step::kEnd;
    if (endReached_) return Step::kSwitch;
    return Step::kNext;
  }

  // Carries the walk on after `step` to the next pending element; false when
  // the walk ends.
  bool Continue(Step step) {
    for (;;) {
      if (step == Step::kEnd) return false;
      if (step == Step::kSwitch) {
        // The second pass restarts at the same point.
        d_ = -1;
        endReached_ = false;
        return StartPass();
      }
      if (!Advance(step)) {
        if (step == Step::kEnd) return false;
        continue;
      }
      if (ClipAndPlace(step)) return true;
    }
  }

  // The walk's step to the next element; false with `step` set when the
  // pass ends there.
  bool Advance(Step& outcome) {
    const LinkRun& lr = *lr_;
    ++n_;
    const float g = intersection_            ? 1.0f
                    : n_ < lr.growthSteps ? lr.growth[n_]
                                          : pm::PowToFloat(lr.G, n_);
    y0_ = y1_;
    // y1 + d g W with d = +-1: (d g) W is exactly +-(g W), so the step is
    // formed apart from the position and the position waits on one addition.
    const float step = g * lr.W;
    y1_ = d_ == 1 ? y1_ + step : y1_ - step;
    if (!(std::fabs(y1_ - y0_) > 0) && (intersection_ || !std::isfinite(y1_))) {
      outcome = d_ == 1 ? Step::kSwitch : Step::kEnd;
      return false;
    }
    return true;
  }

  const Job* job_ = nullptr;
  const Run* run_ = nullptr;
  PairTask task_;
  const LinkRun* lr_ = nullptr;
  PairFrame pf_;
  float C_ = 0;
  bool intersection_ = false;
  int d_ = 1;
  bool endReached_ = false, startReached_ = false;
  float y0_ = 0, y1_ = 0;
  int n_ = 0;
  float e_ = 0, yc_ = 0, Q_ = 0;  // the pending element
};

LaneRun LaneRunOf(const Job& job, const Run& run) {
  LaneRun r;
  r.U = run.U;
  r.MIXH = run.MIXH;
  r.NO2 = run.NO2;
  r.no2Dilution = run.FPPM / (run.U * 3.5f);
  r.nitrogenDioxide = job.PTYP == 2;
  r.vd = job.vdEffective;
  r.vs = job.vs;
  return r;
}

}  // namespace

void WalkPairsInLanes(const Job& job, const Run& run, PairSource& pairs, const LaneKernelInfo& kernel) {
  LaneBatch batch;
  batch.lanes = kernel.lanes;
  LaneWalk lanes[LaneBatch::kMaxLanes];
  const LaneRun laneRun = LaneRunOf(job, run);
  std::uint64_t contributions = 0;

  // A lane takes pairs until one has an element to compute.
  auto take = [&](int k) {
    PairTask task;
    while (pairs.Next(task)) {
      if (!Walkable(*task.lr)) continue;
      const WindDirection wind = WindAlong(*task.lr);
      if (lanes[k].Begin(job, run, task, wind)) {
        lanes[k].PackPair(batch, k);
        lanes[k].PackElement(batch, k);
        batch.active[k] = -1;
        return;
      }
      lanes[k].Finish();
    }
    batch.active[k] = 0;
  };
  int busy = 0;
  for (int k = 0; k < batch.lanes; ++k) {
    take(k);
    if (batch.active[k]) ++busy;
  }
  while (busy > 0) {
    kernel.kernel(laneRun, batch);
    for (int k = 0; k < batch.lanes; ++k) {
      if (!batch.active[k]) continue;
      const auto outcome = static_cast<LaneOutcome>(batch.outcome[k]);
      if (outcome == LaneOutcome::kAdded || outcome == LaneOutcome::kSkipped || outcome == LaneOutcome::kOutOfRange)
        ++contributions;
      if (lanes[k].Resume(outcome, batch.term[k], batch.LB[k], batch.UB[k])) {
        lanes[k].PackElement(batch, k);
        continue;
      }
      lanes[k].Finish();
      take(k);
      if (!batch.active[k]) --busy;
    }
  }
  CountElementContributions(contributions);
}

LaneKernelInfo ActiveLaneKernel() { return LaneKernelFor(ActiveSimdTarget()); }

void TabulateGrowth(LinkRun& lr, const LaneKernelInfo& kernel) {
  if (kernel.tabulateGrowth)
    kernel.tabulateGrowth(lr);
  else
    TabulateGrowth(lr);
}

}  // namespace kestrel
