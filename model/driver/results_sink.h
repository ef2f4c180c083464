// Where the driver hands the numbers of a job as they become final: the job
// once it is read, every report as it is printed (in report order), every
// run dropped by the wind-speed check, and the end. The views are read-only
// and valid only during the call: a sink copies what it keeps, and keeps
// little (a year of hourly reports must stream through it).
#pragma once

#include <span>
#include <string_view>

#include "model/state/run_options.h"
#include "model/state/state.h"
#include "model/state/task_runner.h"

namespace kestrel {

enum class ReportKind { kStandard, kWorstCase, kMultiRun, kHybrid };

struct ReportView {
  ReportKind kind = ReportKind::kStandard;
  const Job& job;
  const Run& run;          // the last run of a group
  const Results& results;
  int firstRun = 1;        // 1-based position in the deck of the report's first run header
  std::span<const FixedText<12>> runNames;  // one per run of the report, in order
  int groupRuns = 0;       // runs averaged by a group report; 0 for a single run
  // Where a sink may format the report's receptors side by side (null: in turn).
  const TaskRunner* tasks = nullptr;

  int Runs() const { return static_cast<int>(runNames.size()); }
  bool IsGroup() const { return kind == ReportKind::kMultiRun || kind == ReportKind::kHybrid; }
  // The value the report prints for receptor i: the total with ambient for
  // a run, the group's average for a group (the same float the report rounds).
  float Concentration(int i) const;
  float Bearing(int i) const { return results.worst[i].brg; }
  float LinkShare(int i, int j) const;  // single runs only
};

class ResultsSink {
 public:
  virtual ~ResultsSink() = default;
  // A shard only (never for the whole job), before JobRead: the runs and
  // receptors it holds (runs {0, 0} when it holds them all), of a deck of
  // `deckReceptors` receptors. The job of JobRead and of the reports then
  // holds only those receptors: its receptor i is the deck's receptor
  // receptors.first + i.
  virtual void ShardPart(Range /*runs*/, Range /*receptors*/, int /*deckReceptors*/) {}
  virtual void JobRead(const Job& job) = 0;
  virtual void ReportDone(const ReportView& report) = 0;
  // run: 1-based position in the deck of the dropped run's header.
  virtual void RunDropped(int run, std::string_view name, std::string_view reason) = 0;
  // A run computed with a warning (a wind below 0.5 m/s), as RunDropped.
  virtual void RunWarning(int /*run*/, std::string_view /*name*/, std::string_view /*warning*/) {}
  // The normal end, after `runs` run headers.
  virtual void Finished(int runs) = 0;
  // The deck was refused; `message` is the first line of why.
  virtual void Refused(std::string_view message) = 0;
};

}  // namespace kestrel
