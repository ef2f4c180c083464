#include "model/dispersion/worst_case.h"

#include "model/dispersion/trial_lanes.h"

#include <cmath>
#include <utility>

#include "model/dispersion/mutant.h"

namespace kestrel {

namespace {

constexpr float kPeakCredit = KESTREL_MUTATE(10, 0.12f, 0.0f);  // mutant 10

// Bearing from the receptor towards (x, y); `fallback` when the receptor is
// exactly there.
float BearingTo(float x, float y, float xr, float yr, float fallback) {
  const float dX = x - xr;
  const float dY = y - yr;
  double d = std::sqrt(static_cast<double>(dX) * dX + static_cast<double>(dY) * dY);
  if (std::fabs(dX) > d) d = std::fabs(dX);
  return d != 0 ? CompassBearing(dX, dY, d) : fallback;
}

int IntoCompass(int angle) {
  if (angle < 0) return angle + 360;
  if (angle > 360) return angle - 360;
  return angle;
}

// Coarse-scan memory: the last computed angle p with its trial, the angle
// before it, and the neighbour value carried from step to step.
struct CoarseScan {
  explicit CoarseScan(Trial& previous) : previousTrial(previous) {}
  int previous = -1;
  int beforePrevious = -1;
  Trial& previousTrial;
  float neighbour = 0;
  float total10 = 0;
  bool computed10 = false;
  float bestScore = 0;
};

void CreditPrevious(CoarseScan& scan, float score, WorstCase& worst) {
  if (score > scan.bestScore) {
    scan.bestScore = score;
    worst.brg = static_cast<float>(scan.previous);
    worst.conc = scan.previousTrial.total;
    worst.link = scan.previousTrial.link;
  }
}

void CoarseStep(int a, const Trial& trial, CoarseScan& scan, WorstCase& worst) {
  const bool runOfThree = scan.previous == a - 10 && scan.beforePrevious == a - 20;
  if (!runOfThree) scan.neighbour = trial.total;
  if (a == 10) {
    scan.total10 = trial.total;
    scan.computed10 = true;
  }
  CreditPrevious(scan, scan.previousTrial.total + kPeakCredit * std::fabs(scan.neighbour - trial.total), worst);
  scan.beforePrevious = scan.previous;
  scan.neighbour = scan.previousTrial.total;
  scan.previous = a;
  scan.previousTrial = trial;
}

// The last coarse angle: 360 has 10 as its neighbour on the far side.
void CloseCoarseScan(CoarseScan& scan, WorstCase& worst) {
  float score = scan.previousTrial.total;
  if (scan.previous == 360 && scan.computed10) score += kPeakCredit * std::fabs(scan.neighbour - scan.total10);
  CreditPrevious(scan, score, worst);
}

RunOutcome FineStep(int angle, TrialEvaluator& evaluator, Trial& trial, WorstCase& worst) {
  const int a = IntoCompass(angle);
  RunOutcome outcome = evaluator.Evaluate(a, trial);
  if (!outcome.ok()) return outcome;
  if (trial.total > worst.conc) {
    worst.brg = static_cast<float>(a);
    worst.conc = trial.total;
    worst.link = trial.link;
  }
  return outcome;
}

bool AnySectorAdmits(const Sector* sectors, int n, float a) {
  for (int k = 0; k < n; ++k)
    if (SectorAdmits(sectors[k], a)) return true;
  return false;
}

// Trial evaluation with the real links: every link prepared for the trial
// bearing and walked for the one receptor, then converted.
class LinkEvaluator : public TrialEvaluator {
 public:
  // The trial's link concentrations go into results.C[i], or into `row`
  // (a working row, and no canyon marks set) when one is given.
  LinkEvaluator(const Job& job, const Run& run, int i, Results* results, const CoarseLinks* coarse,
                float* row = nullptr, const TrialLanes* lanes = nullptr)
      : job_(job), run_(run), i_(i), results_(results), coarse_(coarse), row_(row), lanes_(lanes),
        lastAngle_(run.BRG) {}

  RunOutcome Evaluate(int angle, Trial& trial) override {
    float total;
    const RunOutcome outcome = Walk(angle, total);
    if (!outcome.ok()) return outcome;
    const float* C = row_ ? row_ : results_->C[i_].data();
    for (int j = 0; j < job_.NLINK; ++j) trial.link[j] = C[j];
    trial.total = total;
    return outcome;
  }

  // The trial's total, with the converted link concentrations left in the row.
  RunOutcome Walk(int angle, float& total) {
    lastAngle_ = static_cast<float>(angle);
    float* C = row_ ? row_ : results_->C[i_].data();
    for (int j = 0; j < job_.NLINK; ++j) C[j] = 0;
    const bool prepared = coarse_ && coarse_->ready && angle % 10 == 0 && angle >= 10 && angle <= 360;
    if (lanes_) {
      const LinkRun* links = prepared ? &coarse_->links[(angle / 10 - 1) * job_.NLINK] : nullptr;
      const RunOutcome outcome = WalkTrialInLanes(job_, run_, i_, angle, links, *lanes_, row_ ? nullptr : results_, C);
      if (!outcome.ok()) return outcome;
      total = TrialTotal(run_, C, job_.NLINK);
      return {};
    }
    for (int j = 0; j < job_.NLINK; ++j) {
      // A link with walls has ended the run before any trial: none is walked here.
      LinkRun fresh;
      const LinkRun* lr = &fresh;
      if (prepared) {
        lr = &coarse_->links[(angle / 10 - 1) * job_.NLINK + j];
      } else {
        RunOutcome outcome = PrepareLink(job_, run_, lastAngle_, j, fresh);
        if (!outcome.ok()) return outcome;
      }
      if (row_)
        WalkOpenPair(job_, run_, j, *lr, i_, C[j]);
      else
        ComputeOpenPair(job_, run_, j, *lr, i_, *results_);
    }
    total = TrialTotal(run_, C, job_.NLINK);
    return {};
  }

  float lastAngle() const { return lastAngle_; }

 private:
  const Job& job_;
  const Run& run_;
  int i_;
  Results* results_;
  const CoarseLinks* coarse_;
  float* row_;
  const TrialLanes* lanes_;
  float lastAngle_;
};

// Coarse trials whose totals were computed ahead. Their link shares are not
// at hand: the search computes those of the chosen bearing afterwards.
class StoredCoarseEvaluator : public TrialEvaluator {
 public:
  explicit StoredCoarseEvaluator(const float* totals) : totals_(totals) {}
  RunOutcome Evaluate(int angle, Trial& trial) override {
    trial.total = totals_[angle / 10 - 1];
    return {};
  }

 private:
  const float* totals_;
};

}  // namespace

// The two halves of a search: the coarse scan, then the fine scan next to
// the bearing it chose.
RunOutcome ScanCoarse(const Sector* sectors, int nSectors, TrialEvaluator& evaluator, WorstCase& worst,
                      SearchScratch& scratch);
RunOutcome ScanFine(TrialEvaluator& evaluator, WorstCase& worst, Trial& trial);

float TrialTotal(const Run& run, float* C, int links) {
  float sum = 0;
  for (int j = 0; j < links; ++j) {
    C[j] = C[j] * run.FPPM;
    sum += C[j];
  }
  return sum + run.AMB;
}

Sector LinkSector(const Link& link, float xr, float yr) {
  // The link's own bearing, computed exactly as the bound towards end 2 would
  // be from end 1, so that a receptor on end 1 gets two equal bounds.
  const float linkBearing = BearingTo(link.x2, link.y2, link.x1, link.y1, 0);
  Sector s;
  s.b1 = BearingTo(link.x1, link.y1, xr, yr, linkBearing);
  s.b2 = BearingTo(link.x2, link.y2, xr, yr, s.b1);
  const float delta = s.b2 - s.b1;
  if ((delta > -180 && delta < 0) || delta > 180) std::swap(s.b1, s.b2);
  return s;
}

bool SectorAdmits(const Sector& s, float a) {
  if (s.b1 <= a && a <= s.b2) return true;
  return s.b2 - s.b1 <= 0 && (a <= s.b2 || a >= s.b1);
}

RunOutcome SearchWorstAngle(const Sector* sectors, int nSectors, TrialEvaluator& evaluator, WorstCase& worst) {
  // Trials as wide as the worst-case record: one share per link.
  SearchScratch scratch(static_cast<int>(worst.link.size()));
  return SearchWorstAngle(sectors, nSectors, evaluator, worst, scratch);
}

RunOutcome SearchWorstAngle(const Sector* sectors, int nSectors, TrialEvaluator& evaluator, WorstCase& worst,
                            SearchScratch& scratch) {
  const RunOutcome outcome = ScanCoarse(sectors, nSectors, evaluator, worst, scratch);
  if (!outcome.ok()) return outcome;
  return ScanFine(evaluator, worst, scratch.trial);
}

RunOutcome ScanCoarse(const Sector* sectors, int nSectors, TrialEvaluator& evaluator, WorstCase& worst,
                      SearchScratch& scratch) {
  worst.conc = 0;
  worst.brg = 0;
  worst.link.fill(0);
  // Before the first angle the previous trial is an empty one.
  scratch.previous.total = 0;
  scratch.previous.link.fill(0);
  CoarseScan scan(scratch.previous);
  Trial& trial = scratch.trial;
  for (int a = 10; a <= 360; a += 10) {
    if (!AnySectorAdmits(sectors, nSectors, static_cast<float>(a))) continue;
    RunOutcome outcome = evaluator.Evaluate(a, trial);
    if (!outcome.ok()) return outcome;
    CoarseStep(a, trial, scan, worst);
  }
  CloseCoarseScan(scan, worst);
  return {};
}

RunOutcome ScanFine(TrialEvaluator& evaluator, WorstCase& worst, Trial& trial) {
  const int B = static_cast<int>(worst.brg);
  RunOutcome outcome = FineStep(B - 1, evaluator, trial, worst);
  if (!outcome.ok()) return outcome;
  const float below = trial.total;
  outcome = FineStep(B + 1, evaluator, trial, worst);
  if (!outcome.ok()) return outcome;
  const float above = trial.total;
  const int first = above <= below ? B - 8 : B + 2;
  for (int a = first; a < first + 7; ++a) {
    outcome = FineStep(a, evaluator, trial, worst);
    if (!outcome.ok()) return outcome;
  }
  return outcome;
}

RunOutcome WorstCaseReceptor(const Job& job, const Run& run, int i, Results& results, SearchScratch& scratch,
                             float& lastBearing, const CoarseLinks* coarse) {
  const Receptor& r = job.receptors[i];
  for (int j = 0; j < job.NLINK; ++j) scratch.sectors[j] = LinkSector(job.links[j], r.x, r.y);
  LinkEvaluator evaluator(job, run, i, &results, coarse);
  const RunOutcome outcome = SearchWorstAngle(scratch.sectors.data(), job.NLINK, evaluator, results.worst[i], scratch);
  lastBearing = evaluator.lastAngle();
  return outcome;
}

std::uint64_t AdmittedCoarseBearings(const Job& job, int i, SearchScratch& scratch) {
  const Receptor& r = job.receptors[i];
  for (int j = 0; j < job.NLINK; ++j) scratch.sectors[j] = LinkSector(job.links[j], r.x, r.y);
  std::uint64_t bits = 0;
  for (int k = 0; k < CoarseLinks::kBearings; ++k)
    if (AnySectorAdmits(scratch.sectors.data(), job.NLINK, static_cast<float>(10 * (k + 1))))
      bits |= std::uint64_t{1} << k;
  return bits;
}

float CoarseTrialTotal(const Job& job, const Run& run, int i, int k, const CoarseLinks& coarse, float* row) {
  LinkEvaluator evaluator(job, run, i, nullptr, &coarse, row);
  float total = 0;
  evaluator.Walk(10 * (k + 1), total);
  return total;
}

int ChosenCoarseBearing(const Job& job, int i, SearchScratch& scratch, const CoarseTotals& totals) {
  const Receptor& r = job.receptors[i];
  for (int j = 0; j < job.NLINK; ++j) scratch.sectors[j] = LinkSector(job.links[j], r.x, r.y);
  WorstCase& worst = scratch.probe;
  StoredCoarseEvaluator stored(totals.totals.data() + static_cast<std::size_t>(i) * CoarseLinks::kBearings);
  ScanCoarse(scratch.sectors.data(), job.NLINK, stored, worst, scratch);
  return static_cast<int>(worst.brg);
}

void WorstCaseReceptor(const Job& job, const Run& run, int i, Results& results, SearchScratch& scratch,
                       float& lastBearing, const CoarseLinks& coarse, const CoarseTotals& totals,
                       const TrialLanes* lanes) {
  const Receptor& r = job.receptors[i];
  for (int j = 0; j < job.NLINK; ++j) scratch.sectors[j] = LinkSector(job.links[j], r.x, r.y);
  WorstCase& worst = results.worst[i];
  StoredCoarseEvaluator stored(totals.totals.data() + static_cast<std::size_t>(i) * CoarseLinks::kBearings);
  ScanCoarse(scratch.sectors.data(), job.NLINK, stored, worst, scratch);
  LinkEvaluator evaluator(job, run, i, &results, &coarse, nullptr, lanes);
  // A coarse bearing chosen: its link shares, from the same trial again
  // (or kept from it), as the trial leaves them.
  if (worst.brg >= 10) {
    if (lanes && lanes->chosenRowInResults) {
      for (int j = 0; j < job.NLINK; ++j) {
        results.canyonCode[i][j] = kCanyonNone;
        scratch.trial.link[j] = results.C[i][j];
      }
    } else {
      evaluator.Evaluate(static_cast<int>(worst.brg), scratch.trial);
    }
    worst.link = scratch.trial.link;
  }
  ScanFine(evaluator, worst, scratch.trial);
  lastBearing = evaluator.lastAngle();
}

RunOutcome WorstCaseReceptor(const Job& job, Run& run, int i, Results& results) {
  SearchScratch scratch(job.NLINK);
  return WorstCaseReceptor(job, run, i, results, scratch, run.BRG);
}

RunOutcome ComputeWorstCaseRun(const Job& job, Run& run, Results& results) {
  SearchScratch scratch(job.NLINK);
  for (int i = 0; i < job.NRECP; ++i) {
    RunOutcome outcome = WorstCaseReceptor(job, run, i, results, scratch, run.BRG);
    if (!outcome.ok()) return outcome;
  }
  return {};
}

}  // namespace kestrel
