/*
 * Cuts a year into tasks, one for each block of receptors of each hour to compute, and passes them
 * through an OrderedPipeline. ComputeTask fills a slot with the block's run, concentrations,
 * largest links and sink texts; ConsumeTask then hands the slot to the statistics and sinks in
 * time order. Hours that are calm or missing never become tasks: the consumer puts them back in
 * their place through SkipTo. PlanYear fixes the block size from the job, and the threads and
 * slots from the memory budget.
 */
#include "model/year/year_run.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "model/dispersion/dispersion.h"
#include "model/driver/messages.h"
#include "model/driver/run_totals.h"
#include "model/report/record_writer.h"
#include "model/shard/receptor_tile.h"
#include "model/year/hour_run.h"
#include "model/year/ordered_pipeline.h"

namespace kestrel::year {
namespace {

using statistics::HourKind;
using statistics::TopLinks;

// PlanYear divides this by the size of one slot to limit slots and threads.
constexpr std::size_t kSlotBudget = std::size_t{512} << 20;  // bytes of all slots together

// The three largest link shares of receptor i, largest first (the lower
// link first on a tie).
TopLinks LargestShares(const Job& job, const Results& results, int i) {
  // An insertion sort into three places, where a negative link marks a free place. The strict
  // comparison keeps the earlier link ahead on a tie: shares 5, 9, 9 of links 0, 1, 2 end as links
  // 1, 2, 0.
  TopLinks top;
  for (int j = 0; j < job.NLINK; ++j) {
    const float share = results.C[i][j];
    int at = 3;
    while (at > 0 && (top[at - 1].link < 0 || share > top[at - 1].share)) --at;
    if (at >= 3) continue;
    for (int k = 2; k > at; --k) top[k] = top[k - 1];
    top[at] = {j, share};
  }
  return top;
}

// What the computing threads leave for the consumer, per task.
struct Slot {
  Run run;
  Results results;
  std::vector<TopLinks> topLinks;
  std::vector<std::string> texts;  // by sink
  RunOutcome outcome;
};

std::string Located(const YearHour& hour, const std::string& message) {
  return message + " (hour " + met::TimeText(hour.time) + ", line " + std::to_string(hour.line) +
         " of the meteorology file)";
}

// Good for one call of Compute, which appends to blockJobs_ and moves next_ forward without
// resetting either. The deck, hours, settings, statistics and sinks are held by reference and must
// outlive it.
class YearComputation {
 public:
  YearComputation(const YearDeck& deck, const std::vector<YearHour>& hours, const YearSettings& settings,
                  statistics::YearStatistics& statistics, const std::vector<YearSink*>& sinks)
      : deck_(deck), hours_(hours), settings_(settings), statistics_(statistics), sinks_(sinks),
        job_(YearReceptors(deck.job, settings.receptors)) {
    for (std::size_t k = 0; k < hours_.size(); ++k)
      if (hours_[k].met.status == met::HourStatus::kComputed) computed_.push_back(static_cast<int>(k));
  }

  void Compute() {
    std::size_t textBytes = 0;
    for (const YearSink* sink : sinks_) textBytes += sink->TextBytesPerPair();
    plan_ = PlanYear(job_, settings_.threads, textBytes, settings_.pairsPerBlock);
    for (int b = 0; b < plan_.blocks; ++b) {
      const int first = b * plan_.blockReceptors;
      const int last = std::min(job_.NRECP, first + plan_.blockReceptors);
      // Ranges count from 1 and include both ends: with 250 receptors a block, block 1 is {251,
      // 500}.
      blockJobs_.push_back(plan_.blocks == 1 ? job_ : ReceptorTile(job_, Range{first + 1, last}));
    }
    slots_.resize(static_cast<std::size_t>(plan_.slots));
    for (Slot& s : slots_) {
      s.run = deck_.base;
      // Sized for a full block; a shorter last block uses the front of the tables.
      s.results.C.Resize(static_cast<std::size_t>(plan_.blockReceptors), static_cast<std::size_t>(job_.NLINK));
      s.results.canyonCode.Resize(static_cast<std::size_t>(plan_.blockReceptors), static_cast<std::size_t>(job_.NLINK));
      s.results.total.Resize(static_cast<std::size_t>(plan_.blockReceptors));
      s.topLinks.resize(static_cast<std::size_t>(plan_.blockReceptors));
      s.texts.resize(sinks_.size());
    }
    Progress();
    OrderedPipeline pipeline(plan_.threads, plan_.slots);
    // Tasks number the blocks within the computed hours: with 4 blocks an hour, task 9 is block 1
    // of the third computed hour.
    const long long tasks = static_cast<long long>(computed_.size()) * plan_.blocks;
    pipeline.Run(
        tasks, [&](long long task, int slot, int) { ComputeTask(task, slots_[static_cast<std::size_t>(slot)]); },
        [&](long long task, int slot) { ConsumeTask(task, slots_[static_cast<std::size_t>(slot)]); });
    // Hands on the calm and missing hours after the last computed one, which no task would reach;
    // it must precede Finish.
    SkipTo(static_cast<int>(hours_.size()));
    statistics_.Finish();
    for (YearSink* sink : sinks_) sink->Finished(statistics_);
  }

 private:
  const YearHour& HourOf(long long task) const { return hours_[static_cast<std::size_t>(computed_[task / plan_.blocks])]; }

  // May run on several threads at once, so it writes to its own slot and otherwise just reads
  // shared members. A sink's FormatBlock is called from here and must bear concurrent calls,
  // unlike WriteBlock and HourDone, which the consumer calls one at a time.
  void ComputeTask(long long task, Slot& slot) {
    const YearHour& hour = HourOf(task);
    const int block = static_cast<int>(task % plan_.blocks);
    const Job& job = blockJobs_[static_cast<std::size_t>(block)];
    MakeHourRun(job, deck_.base, settings_.profile, hour, slot.run);
    // The slot still holds the concentrations of its previous task.
    slot.results.C.fill(0);
    slot.outcome = ComputeStandardRun(job, slot.run, slot.results);
    // Totals, top links and texts then stay those of an earlier task, so the consumer must not use
    // them for this hour.
    if (!slot.outcome.ok()) return;
    TotalRun(job, slot.run, slot.results);
    for (int i = 0; i < job.NRECP; ++i) slot.topLinks[static_cast<std::size_t>(i)] = LargestShares(job, slot.results, i);
    const HourBlock view{hour, job, slot.run, slot.results, slot.topLinks.data(), block * plan_.blockReceptors};
    for (std::size_t s = 0; s < sinks_.size(); ++s) {
      slot.texts[s].clear();
      sinks_[s]->FormatBlock(view, slot.texts[s]);
    }
  }

  void ConsumeTask(long long task, Slot& slot) {
    const int index = computed_[task / plan_.blocks];
    const int block = static_cast<int>(task % plan_.blocks);
    const YearHour& hour = hours_[static_cast<std::size_t>(index)];
    // Block 0 settles the fate of the whole hour. Its later blocks follow directly, because tasks
    // are consumed in order, and go by dropped_. A wind speed the model cannot take drops the
    // hour; any other failure ends the year.
    if (block == 0) {
      SkipTo(index);
      const bool dropped = slot.outcome.kind == RunOutcome::Kind::kWindSpeedIncompatible;
      if (!dropped && !slot.outcome.ok()) Refuse(hour, slot);
      statistics_.BeginHour(hour.serial, dropped ? HourKind::kDropped : HourKind::kComputed,
                            dropped ? DropReason(slot.run) : "");
      dropped_ = dropped;
    }
    if (!dropped_) {
      const Job& job = blockJobs_[static_cast<std::size_t>(block)];
      // Checked before AddValues, so an infinite or NaN total never enters the statistics.
      RefuseUnlessFinite(hour, block, job.NRECP, slot.results);
      statistics_.AddValues(block * plan_.blockReceptors, job.NRECP, slot.results.total.data(), slot.topLinks.data());
      for (std::size_t s = 0; s < sinks_.size(); ++s) sinks_[s]->WriteBlock(slot.texts[s]);
    }
    // Closes the hour once its last block is in; next_ then points past it, which is where the
    // next SkipTo starts.
    if (block == plan_.blocks - 1) {
      statistics_.EndHour();
      for (YearSink* sink : sinks_) sink->HourDone(hour, dropped_ ? HourKind::kDropped : HourKind::kComputed,
                                                   dropped_ ? nullptr : &slot.run);
      next_ = index + 1;
      Progress();
    }
  }

  // The hours before `index` that are not computed.
  void SkipTo(int index) {
    // Does nothing when the hour at index directly follows the last one handed on.
    for (; next_ < index; ++next_) {
      const YearHour& hour = hours_[static_cast<std::size_t>(next_)];
      const HourKind kind = hour.met.status == met::HourStatus::kCalm ? HourKind::kCalm : HourKind::kMissing;
      statistics_.BeginHour(hour.serial, kind, kind == HourKind::kMissing ? hour.met.missing : "");
      statistics_.EndHour();
      for (YearSink* sink : sinks_) sink->HourDone(hour, kind, nullptr);
    }
    Progress();
  }

  void Progress() {
    if (settings_.progress) settings_.progress(next_, static_cast<long long>(hours_.size()));
  }

  // Called for the returned reason; the record it writes goes to a stream that is discarded.
  static std::string DropReason(const Run& run) {
    std::ostringstream ignored;
    RecordWriter out(ignored);
    return WindSpeedDropped(out, run.U, run.CLAS, run.RUNNAME);
  }

  // The Stop functions signal by throwing FatalStopRequest, which is caught here to add the hour
  // and its line to the message.
  [[noreturn]] static void Refuse(const YearHour& hour, const Slot& slot) {
    std::ostringstream ignored;
    RecordWriter out(ignored);
    try {
      if (slot.outcome.kind == RunOutcome::Kind::kCanyonBearing)
        StopCanyonBearing(out, slot.outcome.windBearing, slot.outcome.linkBearing, slot.run.RUNNAME);
      StopCanyonWorstCase(out, slot.run.RTYP);
    } catch (const FatalStopRequest& stop) {
      throw YearRefused(Located(hour, stop.message));
    }
  }

  // A concentration past the largest float (traffic or emission factors of a
  // profile too large) would make every statistic of its receptor void.
  void RefuseUnlessFinite(const YearHour& hour, int block, int receptors, const Results& results) const {
    // Turns a block's index into the receptor's number in the deck: in a shard from receptor 501
    // with blocks of 250, index 4 of block 1 is 500 + 250 + 4 + 1 = 755.
    const int base = settings_.receptors.Whole() ? 0 : settings_.receptors.first - 1;
    for (int i = 0; i < receptors; ++i)
      if (!std::isfinite(results.total[static_cast<std::size_t>(i)]))
        throw YearRefused(Located(hour, "the concentration at receptor " +
                                            std::to_string(base + block * plan_.blockReceptors + i + 1) +
                                            " is too large to compute: the hour's traffic volumes, emission factors "
                                            "or background are too large"));
  }

  const YearDeck& deck_;
  const std::vector<YearHour>& hours_;
  const YearSettings& settings_;
  statistics::YearStatistics& statistics_;
  const std::vector<YearSink*>& sinks_;
  const Job job_;
  std::vector<int> computed_;  // time line indices of the hours to compute
  YearPlan plan_;
  std::vector<Job> blockJobs_;
  std::vector<Slot> slots_;
  int next_ = 0;  // the first hour of the time line not yet handed on
  // State of the hour being consumed, set at its block 0; the workers do not touch it.
  bool dropped_ = false;
};

}  // namespace

Job YearReceptors(const Job& job, Range receptors) {
  return receptors.Whole() ? job : ReceptorTile(job, receptors);
}

// The thread count affects threads and slots but not blocks, so the receptors are split the same
// way however many threads run.
YearPlan PlanYear(const Job& job, int threads, std::size_t textBytesPerPair, long long pairsPerBlock) {
  YearPlan plan;
  const long long pairs = static_cast<long long>(job.NRECP) * job.NLINK;
  // A canyon receptor may turn the wind for those after it: one block.
  plan.blocks = job.hasCanyonLink ? 1
                                  : static_cast<int>(std::clamp<long long>((pairs + pairsPerBlock - 1) / pairsPerBlock,
                                                                           1, job.NRECP));
  plan.blockReceptors = (job.NRECP + plan.blocks - 1) / plan.blocks;
  // Counted again because rounding the block size up can leave blocks empty: 10 receptors in 7
  // blocks make blocks of 2, which fill 5.
  plan.blocks = (job.NRECP + plan.blockReceptors - 1) / plan.blockReceptors;
  const std::size_t slotBytes =
      static_cast<std::size_t>(plan.blockReceptors) * static_cast<std::size_t>(job.NLINK) * (5 + textBytesPerPair) +
      static_cast<std::size_t>(job.NLINK) * 64 + 4096;
  // At least 1, so a job whose single slot exceeds the budget still runs, on one thread.
  const int affordable = static_cast<int>(std::max<std::size_t>(1, kSlotBudget / slotBytes));
  plan.threads = std::max(1, std::min(threads, affordable));
  // Two slots a thread let workers go on while finished tasks wait their turn. For 8 threads, a
  // budget of 101 slots gives 16 and one of 10 gives 10, never fewer than the threads.
  plan.slots = std::max(plan.threads, std::min(2 * plan.threads, affordable));
  return plan;
}

void ComputeYear(const YearDeck& deck, const std::vector<YearHour>& hours, const YearSettings& settings,
                 statistics::YearStatistics& statistics, const std::vector<YearSink*>& sinks) {
  YearComputation(deck, hours, settings, statistics, sinks).Compute();
}

}  // namespace kestrel::year
