#include "model/dispersion/standard_pairs.h"

namespace kestrel {
namespace {

// A canyon link's pairs that the classification kept, in order.
class KeptPairs : public PairSource {
 public:
  KeptPairs(const int* kept, int count, int j, const LinkRun& lr, Results& results)
      : kept_(kept), count_(count), j_(j), lr_(lr), results_(results) {}
  bool Next(PairTask& task) override {
    if (next_ == count_) return false;
    const int i = kept_[next_++];
    task = {i, j_, &lr_, &results_.C[i][j_]};
    return true;
  }
  const LinkRun* Links() const override { return &lr_; }

 private:
  const int* kept_;
  int count_, j_;
  const LinkRun& lr_;
  Results& results_;
  int next_ = 0;
};

// Links one at a time, as the sequential loop takes them: a canyon link may
// snap the bearing for the links after it. The pairs of a canyon link are
// classified in order first (the snap happens at the first kept pair and
// gives every later one the same axis), then walked.
RunOutcome LinkByLink(const Job& job, Run& run, Results& results, const LaneKernelInfo& kernel) {
  LinkRun lr;
  Table<int> kept(static_cast<std::size_t>(job.NRECP));
  for (int j = 0; j < job.NLINK; ++j) {
    RunOutcome out = PrepareLink(job, run, j, lr);
    if (!out.ok()) return out;
    TabulateGrowth(lr, kernel);
    int count = 0;
    for (int i = 0; i < job.NRECP; ++i) {
      RunOutcome pair;
      if (ClassifyPair(job, run, j, lr, i, results, pair)) kept[static_cast<std::size_t>(count++)] = i;
      if (!pair.ok()) {
        out = pair;
        break;
      }
      // A canyon's axis holds the wind for the pairs after this one.
      if (pair.snapped) run.BRG = pair.snappedBearing;
    }
    KeptPairs pairs(kept.data(), count, j, lr, results);
    WalkPairsInLanes(job, run, pairs, kernel);
    if (!out.ok()) return out;
  }
  return {};
}

}  // namespace

bool StandardPairs::Next(PairTask& task) {
  if (p_ == end_) return false;
  const int i = i_, j = j_;
  ++p_;
  if (++i_ == job_.NRECP) {
    i_ = 0;
    ++j_;
  }
  results_.canyonCode[i][j] = kCanyonNone;
  task = {i, j, &links_[j], &results_.C[i][j]};
  return true;
}

RunOutcome ComputeStandardRunInLanes(const Job& job, Run& run, Results& results, const LaneKernelInfo& kernel) {
  if (job.hasCanyonLink) return LinkByLink(job, run, results, kernel);
  // Without walls nothing a pair does reaches another link's preparation:
  // the links are prepared first and their pairs walked together, up to the
  // first link that ends the run.
  Table<LinkRun> links(static_cast<std::size_t>(job.NLINK));
  RunOutcome out;
  int prepared = 0;
  for (; prepared < job.NLINK; ++prepared) {
    out = PrepareLink(job, run, prepared, links[static_cast<std::size_t>(prepared)]);
    if (!out.ok()) break;
    TabulateGrowth(links[static_cast<std::size_t>(prepared)], kernel);
  }
  StandardPairs pairs(job, links.data(), 0, prepared * job.NRECP, results);
  WalkPairsInLanes(job, run, pairs, kernel);
  return out;
}

}  // namespace kestrel
