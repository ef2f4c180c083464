// Worst-case wind angle search: for each receptor separately, the wind
// bearing that gives the highest total. A coarse scan in 10-degree steps over
// the bearings from which some link lies upwind of the receptor picks the
// best angle B, crediting a peak between two computed neighbours with 12 %
// of their difference; a 1-degree scan of nine angles next to B, on the side
// where the total falls off more slowly, refines it. Ties keep the earlier
// angle.
#pragma once

#include <cstdint>

#include "model/dispersion/link_run.h"

namespace kestrel {

// Bearings from the receptor to a link's two ends, ordered so that the sector
// runs clockwise from b1 to b2 (through north when b2 <= b1).
struct Sector {
  float b1 = 0, b2 = 0;
};

Sector LinkSector(const Link& link, float xr, float yr);
bool SectorAdmits(const Sector& sector, float angle);

// One trial wind bearing at one receptor: converted link shares and total.
struct Trial {
  Trial() : link(kMaxLinks) {}
  explicit Trial(int links) : link(static_cast<std::size_t>(links)) {}
  float total = 0;
  Table<float> link;
};

class TrialEvaluator {
 public:
  virtual ~TrialEvaluator() = default;
  // Computes the receptor's total with the wind from `angle` degrees.
  virtual RunOutcome Evaluate(int angle, Trial& trial) = 0;
};

// The links prepared for the 36 bearings of the coarse scan, the same for
// every receptor of a run: link j at bearing 10 (k + 1) is links[k * NLINK + j].
struct CoarseLinks {
  static constexpr int kBearings = 36;
  Table<LinkRun> links;
  bool ready = false;
};

struct SearchScratch;

// The totals of every receptor's coarse trials, computed ahead of the
// searches (over threads): receptor i at bearing 10 (k + 1) in
// totals[36 i + k], for the bearings its link sectors admit.
struct CoarseTotals {
  Table<float> totals;
  Table<std::uint64_t> admitted;  // by receptor: bit k for bearing 10 (k + 1)
};

// The coarse bearings receptor i's link sectors admit, as bits.
std::uint64_t AdmittedCoarseBearings(const Job& job, int i, SearchScratch& scratch);

// The total of receptor i's trial at coarse bearing 10 (k + 1), computed as
// the search computes it, in the working row `row` (one float per link).
float CoarseTrialTotal(const Job& job, const Run& run, int i, int k, const CoarseLinks& coarse, float* row);

// The working space of one search: link sectors and two trials, as wide as
// the job's links. One per thread, made once for the job.
struct SearchScratch {
  explicit SearchScratch(int links)
      : sectors(static_cast<std::size_t>(links)), trial(links), previous(links) {}
  Table<Sector> sectors;
  Trial trial, previous;
  Table<LinkRun> fresh;  // the lanes' links prepared for a trial (sized when first needed)
  WorstCase probe;       // a coarse scan's choice, apart from the results
};

// The search over the receptor's link sectors; fills `worst`. Stops at the
// first trial whose outcome is not completed and returns it.
RunOutcome SearchWorstAngle(const Sector* sectors, int nSectors, TrialEvaluator& evaluator, WorstCase& worst);
RunOutcome SearchWorstAngle(const Sector* sectors, int nSectors, TrialEvaluator& evaluator, WorstCase& worst,
                            SearchScratch& scratch);

// The search for receptor i with the job's own links and the run's
// meteorology. Leaves `lastBearing` (or run.BRG) at the last trial angle and
// results.C[i] as the last trial left it. Changes nothing shared with other
// receptors' searches.
RunOutcome WorstCaseReceptor(const Job& job, const Run& run, int i, Results& results, SearchScratch& scratch,
                             float& lastBearing, const CoarseLinks* coarse = nullptr);
RunOutcome WorstCaseReceptor(const Job& job, Run& run, int i, Results& results);

struct TrialLanes;

// The same search with the coarse totals computed ahead: only the chosen
// coarse bearing's link shares and the fine scan are computed here (on the
// vector lanes when given). Every link must prepare (the run cannot end in
// the search).
void WorstCaseReceptor(const Job& job, const Run& run, int i, Results& results, SearchScratch& scratch,
                       float& lastBearing, const CoarseLinks& coarse, const CoarseTotals& totals,
                       const TrialLanes* lanes = nullptr);

// The coarse bearing receptor i's search chooses from the stored totals
// (0 when none scores), which its fine scan starts from.
int ChosenCoarseBearing(const Job& job, int i, SearchScratch& scratch, const CoarseTotals& totals);

// A trial's link concentrations converted in place (FPPM) and summed in link
// order; the total includes AMB.
float TrialTotal(const Run& run, float* C, int links);

}  // namespace kestrel
