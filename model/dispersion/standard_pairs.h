// A standard run's pairs on the vector lanes, with the results of the
// sequential computation: the links prepared in order, a canyon link's
// pairs classified in order (they may snap the run's bearing, which later
// links are prepared with), each pair's sum formed as the scalar walk forms it.
#pragma once

#include "model/dispersion/lane_walk.h"

namespace kestrel {

// Pairs [begin, end) in the order of the sequential loop, link by link
// (pair p is receptor p % NRECP of link p / NRECP), of links prepared in
// `links` (by link) without walls; each pair's canyon mark is cleared.
class StandardPairs : public PairSource {
 public:
  StandardPairs(const Job& job, const LinkRun* links, int begin, int end, Results& results)
      : job_(job), links_(links), p_(begin), end_(end), i_(job.NRECP > 0 ? begin % job.NRECP : 0),
        j_(job.NRECP > 0 ? begin / job.NRECP : 0), results_(results) {}
  bool Next(PairTask& task) override;
  const LinkRun* Links() const override { return links_; }

 private:
  const Job& job_;
  const LinkRun* links_;
  int p_, end_;
  int i_, j_;  // pair p_'s receptor and link
  Results& results_;
};

RunOutcome ComputeStandardRunInLanes(const Job& job, Run& run, Results& results, const LaneKernelInfo& kernel);

}  // namespace kestrel
