// The run units of a deck as the run loop meets them: a single run, or the
// runs of one run group (from its first group run to the run that closes,
// drops or interrupts it). A shard's run range must hold every run of a
// unit or none, since a group report averages all of its runs; the tracker
// refuses a range that cuts a unit and, for the planner, lists the units
// with their work.
#pragma once

#include <stdexcept>
#include <vector>

#include "model/shard/shard_plan.h"

namespace kestrel {

// A run or receptor range the deck cannot honour; what() says why.
class RangeRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the planner learns of a deck: its run units and its counts.
struct ShardOutline {
  std::vector<RunUnit> units;
  int receptors = 0;
  int links = 0;
  bool receptorTiles = true;  // false: canyon or bluff links, receptors in turn
};

class RunUnitTracker {
 public:
  // Runs firstRun to lastRun (1-based, 1 <= firstRun <= lastRun; 0, 0 the
  // whole job); every unit is appended to `outline` when one is given.
  RunUnitTracker(int firstRun, int lastRun, std::vector<RunUnit>* outline);

  // Outlines the deck's units without holding any run (for the planner).
  static RunUnitTracker OutlineOnly(std::vector<RunUnit>* outline) { return RunUnitTracker(-1, -1, outline); }

  bool Whole() const { return whole_; }
  bool Holds(int run) const { return whole_ || (run >= firstRun_ && run <= lastRun_); }

  // Run `run` (1-based deck position) was read and computed or dropped.
  void RunDone(int run, bool groupMember, double work);
  // The open group, if any, is over: reported, dropped or spoiled.
  void GroupEnded();
  // The input ended after `runs` run headers.
  void DeckEnded(int runs);

 private:
  void Close(int first, int last, double work);

  bool whole_;
  int firstRun_, lastRun_;
  std::vector<RunUnit>* outline_;
  int groupFirst_ = 0, groupLast_ = 0;
  double groupWork_ = 0;
};

}  // namespace kestrel
