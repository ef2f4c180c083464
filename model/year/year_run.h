// A year computed: every hour of the time line that its meteorology allows
// is a standard run of the deck's job (hour_run.h), computed as the classic
// program computes it; the statistics take every hour in time order and the
// sinks receive the hours' outputs as they complete. Hours compute on
// several threads at once, each hour on one thread, in blocks of receptors
// when the job is large; the statistics and every output are the same bytes
// for every thread count.
//
// Memory: besides the job, the time line (about 80 bytes an hour) and the
// statistics (year_statistics.h), `slots` working sets of a block of B
// receptors, each about 5 B L bytes (the block's concentrations and canyon
// marks) plus the sinks' text of the block; B L is at most 2^20 pairs unless
// the job has canyon/bluff links, whose receptors are computed together.
#pragma once

#include <functional>
#include <vector>

#include "model/state/run_options.h"
#include "model/statistics/year_statistics.h"
#include "model/year/time_line.h"
#include "model/year/traffic_profile.h"
#include "model/year/year_deck.h"
#include "model/year/year_sink.h"

namespace kestrel::year {

struct YearSettings {
  int threads = 1;
  Range receptors;                        // a shard: these receptors only; {0, 0} all
  const TrafficProfile* profile = nullptr;
  // The most receptor-link pairs of a block of receptors (a job with
  // canyon/bluff links computes all its receptors together).
  long long pairsPerBlock = 1 << 20;
  // Hours done of all hours of the time line, now and then, on the calling thread.
  std::function<void(long long done, long long all)> progress;
};

// How a year splits its work; exposed for the memory formula and tests.
struct YearPlan {
  int blocks = 1;          // per hour
  int blockReceptors = 0;  // B
  int threads = 1;
  int slots = 1;
};
YearPlan PlanYear(const Job& job, int threads, std::size_t textBytesPerPair, long long pairsPerBlock);

// Computes the year into `statistics` (sized for the computed receptors)
// and the sinks. Throws YearRefused when an hour stops the model (a wind not
// along a canyon link), naming the hour and its line.
void ComputeYear(const YearDeck& deck, const std::vector<YearHour>& hours, const YearSettings& settings,
                 statistics::YearStatistics& statistics, const std::vector<YearSink*>& sinks);

// The job of the receptors a year computes: the deck's, or a shard's tile.
Job YearReceptors(const Job& job, Range receptors);

}  // namespace kestrel::year
