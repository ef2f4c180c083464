/*
 * Feeds worst-case trials to the lane walker as streams of receptor-link pairs, either one trial
 * at a time or all admitted coarse bearings of a receptor together. Each pair carries the address
 * of its own float, so sums stay apart however the walker groups them. A single trial takes its
 * links from the caller, else from the table shared between searches, else from the search's own
 * scratch room. The shared table must be reset before a run's searches start, since its links
 * depend on that run.
 */
#include "model/dispersion/trial_lanes.h"

#include <new>
#include <type_traits>

namespace kestrel {
namespace {

// Links [0, count) of one trial for receptor i.
class TrialPairs : public PairSource {
 public:
  TrialPairs(int i, const LinkRun* links, int count, Results* results, float* C)
      : i_(i), links_(links), count_(count), results_(results), C_(C) {}
  bool Next(PairTask& task) override {
    if (j_ == count_) return false;
    const int j = j_++;
    if (results_) results_->canyonCode[i_][j] = kCanyonNone;
    task = {i_, j, &links_[j], &C_[j]};
    return true;
  }
  const LinkRun* Links() const override { return links_; }

 private:
  int i_;
  const LinkRun* links_;
  int count_;
  Results* results_;
  float* C_;
  int j_ = 0;
};

// Every link of every admitted coarse bearing, bearing by bearing.
class CoarsePairs : public PairSource {
 public:
  CoarsePairs(const Job& job, int i, std::uint64_t admitted, const CoarseLinks& coarse, float* rows)
      : links_(job.NLINK), i_(i), admitted_(admitted), coarse_(coarse), rows_(rows) {}
  bool Next(PairTask& task) override {
    for (;;) {
      if (k_ == CoarseLinks::kBearings) return false;
      // Also steps on when a bearing's links are used up, so bearings not admitted and an empty
      // link list both end at the return above.
      if (!(admitted_ >> k_ & 1) || j_ == links_) {
        ++k_;
        j_ = 0;
        continue;
      }
      // One index serves both links and rows: with 5 links, k_ = 2 and j_ = 3 give 13, and 13 % 5
      // recovers link 3.
      const int at = k_ * links_ + j_++;
      task = {i_, at % links_, &coarse_.links[static_cast<std::size_t>(at)], &rows_[at]};
      return true;
    }
  }
  const LinkRun* Links() const override { return coarse_.links.data(); }

 private:
  int links_, i_;
  std::uint64_t admitted_;
  const CoarseLinks& coarse_;
  float* rows_;
  int k_ = 0, j_ = 0;
};

}  // namespace

void FineLinks::Reset(const Job& job) {
  for (std::atomic<int>& s : state_) s.store(kUnprepared, std::memory_order_relaxed);
  constexpr std::size_t kBudget = std::size_t{64} << 20;
  const std::size_t links = static_cast<std::size_t>(job.NLINK);
  // The budget of 67108864 bytes leaves 185897 for the links of one bearing; beyond that Links
  // returns null and each search prepares its own.
  if (static_cast<std::size_t>(kBearings) * links * sizeof(LinkRun) > kBudget) {
    room_.reset();
    bearingsRoom_ = 0;
    return;
  }
  if (bearingsRoom_ != links) {
    room_.reset(new std::byte[static_cast<std::size_t>(kBearings) * links * sizeof(LinkRun)]);
    bearingsRoom_ = links;
  }
}

const LinkRun* FineLinks::Links(const Job& job, const Run& run, int a, const LaneKernelInfo& kernel) {
  if (!room_) return nullptr;
  // The bearing's links, made in the room.
  static_assert(std::is_trivially_destructible_v<LinkRun>, "links left in the room need no destruction");
  LinkRun* links = reinterpret_cast<LinkRun*>(room_.get()) + static_cast<std::size_t>(a) * job.NLINK;
  int state = state_[a].load(std::memory_order_acquire);
  // Only one thread wins this exchange. A loser gets the current value in state, so it can still
  // return links finished in the meantime.
  if (state == kUnprepared && state_[a].compare_exchange_strong(state, kPreparing, std::memory_order_acquire)) {
    // Every link prepares in a worst-case run that reaches the searches.
    for (int j = 0; j < job.NLINK; ++j) {
      new (&links[j]) LinkRun();
      PrepareLink(job, run, static_cast<float>(a), j, links[j]);
      TabulateGrowth(links[j], kernel);
    }
    // Pairs with the acquire loads above: a thread that reads kPrepared also sees every link
    // written before it.
    state_[a].store(kPrepared, std::memory_order_release);
    return std::launder(links);
  }
  return state == kPrepared ? std::launder(links) : nullptr;
}

RunOutcome WalkTrialInLanes(const Job& job, const Run& run, int i, int angle, const LinkRun* links,
                            const TrialLanes& lanes, Results* results, float* C) {
  RunOutcome outcome;
  int count = job.NLINK;
  if (!links && lanes.fine && angle >= 0 && angle < FineLinks::kBearings)
    links = lanes.fine->Links(job, run, angle, lanes.kernel);
  if (!links) {
    // Nothing one link's preparation does reaches another's.
    for (count = 0; count < job.NLINK; ++count) {
      // On failure count stays at the failing link, so just the links before it are walked.
      outcome = PrepareLink(job, run, static_cast<float>(angle), count, lanes.fresh[count]);
      if (!outcome.ok()) break;
    }
    links = lanes.fresh;
  }
  TrialPairs pairs(i, links, count, results, C);
  WalkPairsInLanes(job, run, pairs, lanes.kernel);
  return outcome;
}

void CoarseTotalsInLanes(const Job& job, const Run& run, int i, std::uint64_t admitted, const CoarseLinks& coarse,
                         float* rows, float* totals, const LaneKernelInfo& kernel) {
  const int n = job.NLINK;
  // Pairs add into their floats, so admitted rows start from zero; the other rows and their totals
  // keep whatever they held.
  for (int k = 0; k < CoarseLinks::kBearings; ++k)
    if (admitted >> k & 1)
      for (int j = 0; j < n; ++j) rows[k * n + j] = 0;
  CoarsePairs pairs(job, i, admitted, coarse, rows);
  WalkPairsInLanes(job, run, pairs, kernel);
  for (int k = 0; k < CoarseLinks::kBearings; ++k)
    if (admitted >> k & 1) totals[k] = TrialTotal(run, rows + k * n, n);
}

}  // namespace kestrel
