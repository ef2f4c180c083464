// How one job is run beyond the classic program: the options of the command
// line that reach the driver. Default options give the classic program. The
// sinks are the driver's and the shards' own types, named here only.
#pragma once

namespace kestrel {

class ResultsSink;
class RunNotices;
struct ShardOutline;

// 1-based inclusive; {0, 0} is the whole job.
struct Range {
  int first = 0, last = 0;
  bool Whole() const { return first == 0 && last == 0; }
};

struct RunOptions {
  bool large = false;  // tables sized by the deck's counts
  int threads = 1;     // worker threads of the computation
  Range runs, receptors;  // a shard: only these runs and receptors are computed
  ShardOutline* outline = nullptr;  // the planner: outlines the deck's run units, computes nothing
  ResultsSink* results = nullptr;  // receives every report's numbers as it completes
  RunNotices* notices = nullptr;   // warnings and progress; none: warnings to `err`
};

}  // namespace kestrel
