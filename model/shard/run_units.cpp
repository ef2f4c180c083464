/*
 * Gathers group runs until a single run, GroupEnded or DeckEnded closes them as one unit; Close
 * lists the unit, then checks it against the shard's range. Runs must arrive in deck order with
 * DeckEnded last, or a group still open goes unlisted and unchecked.
 */
#include "model/shard/run_units.h"

#include <cassert>
#include <string>

namespace kestrel {

RunUnitTracker::RunUnitTracker(int firstRun, int lastRun, std::vector<RunUnit>* outline)
    : whole_(firstRun == 0 && lastRun == 0), firstRun_(firstRun), lastRun_(lastRun), outline_(outline) {
  // -1, -1: the planner's outline, which holds no run.
  assert(whole_ || (firstRun == -1 && lastRun == -1) || (firstRun >= 1 && firstRun <= lastRun));
}

void RunUnitTracker::RunDone(int run, bool groupMember, double work) {
  if (!groupMember) {
    // A single run inside a group ends the group before it.
    GroupEnded();
    Close(run, run, work);
    return;
  }
  if (groupFirst_ == 0) {
    groupFirst_ = run;
    groupWork_ = 0;
  }
  groupLast_ = run;
  groupWork_ += work;
}

void RunUnitTracker::GroupEnded() {
  // Zero marks no open group, since runs count from 1, so repeated calls do nothing.
  if (groupFirst_ == 0) return;
  Close(groupFirst_, groupLast_, groupWork_);
  groupFirst_ = 0;
}

void RunUnitTracker::DeckEnded(int runs) {
  GroupEnded();
  if (!whole_ && lastRun_ > runs)
    throw RangeRefused("runs " + std::to_string(firstRun_) + "-" + std::to_string(lastRun_) +
                       ": the deck holds " + std::to_string(runs) + (runs == 1 ? " run" : " runs"));
}

void RunUnitTracker::Close(int first, int last, double work) {
  if (outline_) outline_->push_back({first, last, work});
  if (whole_) return;
  // For runs 5-8, a group 3-6 is cut below and 7-10 above, while 9-12 passes. The outline's -1, -1
  // cuts nothing.
  const bool cutBelow = first < firstRun_ && firstRun_ <= last;
  const bool cutAbove = first <= lastRun_ && lastRun_ < last;
  if (cutBelow || cutAbove)
    throw RangeRefused("runs " + std::to_string(firstRun_) + "-" + std::to_string(lastRun_) +
                       " cut the run group of runs " + std::to_string(first) + " to " +
                       std::to_string(last) + ": a shard holds every run of a group or none");
}

}  // namespace kestrel
