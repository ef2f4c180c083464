// The walk of element_walk.cpp, taken apart at the element contribution so
// that a lane can stop there, hand its element to the vector kernel and
// carry on with the outcome: the same elements, the same decisions, the same
// float additions in the same order.
#include "model/dispersion/lane_walk.h"

#include <algorithm>
#include <cmath>

#include "model/dispersion/contribution_counter.h"
#include "model/math/portable_math.h"

namespace kestrel {
namespace {

enum class Step { kNext, kSwitch, kEnd };

// What a lane waits for: the kernel's outcome for its element, the seek over
// elements wholly off the link, or nothing (its walk has ended).
enum class Pending { kElement, kSeek, kDone };

// ClipAndAdd's first part: an element for the kernel, an element wholly off
// the link (the walk steps on), or a step taken without an element.
enum class Clip { kElement, kOff, kStep };

class LaneWalk {
 public:
  // Starts the pair's walk.
  Pending Begin(const Job& job, const Run& run, const PairTask& task, const WindDirection& wind, bool seek) {
    seek_ = seek;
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

  // Takes the outcome of the pending element.
  Pending Resume(LaneOutcome outcome, float term, float LB, float UB) {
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

  // Carries on after the seek, which left the position on the first element
  // not wholly off the link, or `stuck` at a step that no longer moves.
  Pending AfterSeek(const LaneBatch& b, int k) {
    y0_ = b.y0[k];
    y1_ = b.y1[k];
    n_ = b.n[k];
    if (b.stuck[k]) return Continue(d_ == 1 ? Step::kSwitch : Step::kEnd);
    return Place();
  }

  void PackSeek(LaneBatch& b, int k) const {
    b.y0[k] = y0_;
    b.y1[k] = y1_;
    b.n[k] = n_;
    b.forward[k] = d_ == 1 ? -1 : 0;
  }

  // The link's steps for the seek; the growth table only when the lane's
  // last link was another.
  void PackSteps(LaneBatch& b, int k, const LinkRun*& owner) const {
    const LinkRun& lr = *lr_;
    b.E1[k] = pf_.E1;
    b.E2[k] = pf_.E2;
    b.W[k] = lr.W;
    b.G[k] = lr.G;
    b.growthSteps[k] = lr.growthSteps;
    b.intersection[k] = intersection_ ? -1 : 0;
    if (owner != lr_ && lr.growthSteps > 0) {
      std::copy(lr.growth.begin(), lr.growth.begin() + lr.growthSteps, b.growth + k * LaneBatch::kGrowth);
      owner = lr_;
    }
  }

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
  Pending StartPass() {
    const LinkRun& lr = *lr_;
    if (intersection_) {
      const float sense = pf_.mirror ? -1.0f : 1.0f;
      y0_ = static_cast<float>((job_->links[task_.j].stpl + pf_.t0) * sense);
    } else {
      y0_ = lr.phiDeg > 45 ? pf_.Dw / lr.tanPhi - lr.W2 : pf_.Dw - lr.W2;
    }
    if (y0_ >= pf_.E2) d_ = -1;
    if (d_ == -1 && y0_ <= pf_.E1) return Pending::kDone;
    y1_ = y0_ + d_ * lr.W;
    n_ = 0;
    return Place();
  }

  // The current element: to the kernel, to the seek, or on.
  Pending Place() {
    Step step;
    switch (ClipAndPlace(step)) {
      case Clip::kElement: return Pending::kElement;
      case Clip::kOff: return seek_ ? Pending::kSeek : Continue(Step::kNext);
      case Clip::kStep: break;
    }
    return Continue(step);
  }

  // ClipAndAdd up to the contribution.
  Clip ClipAndPlace(Step& step) {
    float y0 = y0_, y1 = y1_;
    const float E1 = pf_.E1, E2 = pf_.E2;
    if (d_ == 1) {
      if (y0 <= E1 && y1 <= E1) return Clip::kOff;
      if (y0 <= E1) y0 = E1;
      if (y1 >= E2) {
        y1 = E2;
        endReached_ = true;
      }
    } else {
      if (y0 >= E2 && y1 >= E2) return Clip::kOff;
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
      return Clip::kStep;
    }
    yc_ = (y0 + y1) / 2;
    Q_ = lr_->Q;
    if (intersection_) {
      const float a = pf_.mirror ? -y0 : y0;
      const float b = pf_.mirror ? -y1 : y1;
      Q_ = IntersectionEmission(*job_, *run_, task_.j, static_cast<float>(-pf_.t0 + a),
                                static_cast<float>(-pf_.t0 + b));
    }
    return Clip::kElement;
  }

  // The rest of ClipAndAdd after the contribution.
  Step AfterContribution(Step step) const {
    if (step != Step::kNext) return step;
    if (startReached_) return Step::kEnd;
    if (endReached_) return Step::kSwitch;
    return Step::kNext;
  }

  // Carries the walk on after `step` to what it waits for next.
  Pending Continue(Step step) {
    for (;;) {
      if (step == Step::kEnd) return Pending::kDone;
      if (step == Step::kSwitch) {
        // The second pass restarts at the same point.
        d_ = -1;
        endReached_ = false;
        return StartPass();
      }
      if (!Advance(step)) continue;
      switch (ClipAndPlace(step)) {
        case Clip::kElement: return Pending::kElement;
        case Clip::kOff:
          if (seek_) return Pending::kSeek;
          step = Step::kNext;
          break;
        case Clip::kStep: break;
      }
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
  bool seek_ = false;  // elements wholly off the link go to the seek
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
  const LinkRun* growthOwner[LaneBatch::kMaxLanes] = {};
  const LaneRun laneRun = LaneRunOf(job, run);
  const bool seek = kernel.seek != nullptr;
  std::uint64_t contributions = 0;
  int elements = 0, seekers = 0;

  // Puts lane k in the state its walk waits for; false when it has ended.
  auto wait = [&](int k, Pending pending) {
    batch.active[k] = pending == Pending::kElement ? -1 : 0;
    batch.seeking[k] = pending == Pending::kSeek ? -1 : 0;
    if (pending == Pending::kElement) {
      lanes[k].PackElement(batch, k);
      ++elements;
    } else if (pending == Pending::kSeek) {
      lanes[k].PackSeek(batch, k);
      ++seekers;
    }
    return pending != Pending::kDone;
  };
  // Lane k takes pairs until one waits for something.
  auto take = [&](int k) {
    PairTask task;
    while (pairs.Next(task)) {
      if (!Walkable(*task.lr)) continue;
      const WindDirection wind = WindAlong(*task.lr);
      const Pending pending = lanes[k].Begin(job, run, task, wind, seek);
      lanes[k].PackPair(batch, k);
      if (seek) lanes[k].PackSteps(batch, k, growthOwner[k]);
      if (wait(k, pending)) return;
      lanes[k].Finish();
    }
    wait(k, Pending::kDone);
  };
  auto carryOn = [&](int k, Pending pending) {
    if (wait(k, pending)) return;
    lanes[k].Finish();
    take(k);
  };
  for (int k = 0; k < batch.lanes; ++k) take(k);
  while (elements + seekers > 0) {
    if (seekers > 0) {
      kernel.seek(batch);
      seekers = 0;
      for (int k = 0; k < batch.lanes; ++k)
        if (batch.seeking[k]) carryOn(k, lanes[k].AfterSeek(batch, k));
      continue;
    }
    kernel.kernel(laneRun, batch);
    elements = 0;
    for (int k = 0; k < batch.lanes; ++k) {
      if (!batch.active[k]) continue;
      const auto outcome = static_cast<LaneOutcome>(batch.outcome[k]);
      if (outcome == LaneOutcome::kAdded || outcome == LaneOutcome::kSkipped || outcome == LaneOutcome::kOutOfRange)
        ++contributions;
      carryOn(k, lanes[k].Resume(outcome, batch.term[k], batch.LB[k], batch.UB[k]));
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
