#include "model/cli/large_job_estimate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "model/driver/kestrel.h"
#include "model/driver/run_notices.h"
#include "model/shard/run_units.h"

namespace kestrel::cli {
namespace {

// Measured with generated corridor decks (bench's make_corridor_deck): a
// receptor-link walk of a standard run on one core, the formatting and
// writing of a byte of the report or the results, the reading of a byte of
// the deck; and the share of each thread past the first that the walks gain
// (the runs' preparation and the writing stay on one).
constexpr double kSecondsPerWalk = 0.12e-6;
constexpr double kSecondsPerByte = 5e-9;
constexpr double kSecondsPerDeckByte = 5e-9;
constexpr double kThreadGain = 0.6;
// One run unit as the files see it: its runs, whether it searches the worst
// case, its work for one receptor (0: dropped, no report).
struct Unit {
  int runs = 1;
  bool worstCase = false;
  double work = 0;
};

// Bytes of the records of one report: pages of receptors, of links, of the
// receptor-link table in blocks of ten links (and the canyon marks), or a
// group's tables of its runs' weather and traffic.
double ReportBytes(const Unit& u, double R, double L, bool canyon) {
  if (u.work == 0) return 300;  // a dropped run's message
  if (u.runs == 1) return 1500 + (u.worstCase ? 97 : 52) * R + 106 * L + 7.8 * R * L + (canyon ? 2.5 * R * L : 0);
  const double N = u.runs;
  return 500 + 55 * R + 106 * L + 19.5 * L * N + 120 * N;
}

// Notices of the outline pass: it computes nothing, so it has none to give.
class NoNotices final : public RunNotices {
 public:
  void Warning(std::string_view) override {}
};

std::string Plural(long long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

std::string TwoDigits(double value, const char* unit) {
  char text[32];
  if (value < 9.95)
    std::snprintf(text, sizeof text, "%.1f %s", value, unit);
  else
    std::snprintf(text, sizeof text, "%.0f %s", value < 99.5 ? value : std::round(value / 10) * 10, unit);
  return text;
}

}  // namespace

bool EstimateJob(std::string_view deck, const RunOptions& options, bool report, const results::ResultsFormat* format,
                 JobEstimate* estimate) {
  ShardOutline outline;
  NoNotices quiet;
  RunOptions outlining;
  outlining.large = options.large;
  outlining.outline = &outline;
  outlining.notices = &quiet;
  std::istringstream in{std::string(deck)};
  std::ostringstream ignored, ignoredErr;
  if (RunKestrel(in, ignored, ignoredErr, outlining) != 0 || outline.units.empty()) return false;

  JobEstimate& e = *estimate;
  e = JobEstimate{};
  e.receptors = outline.receptors;
  e.links = outline.links;
  e.runs = outline.units.back().last;
  const bool canyon = !outline.receptorTiles;
  const Range runs = options.runs.Whole() ? Range{1, e.runs} : options.runs;
  const double R = options.receptors.Whole() ? e.receptors : options.receptors.last - options.receptors.first + 1;
  const double L = e.links;

  std::vector<double> work(static_cast<std::size_t>(e.runs) + 1, 0.0);
  double walks = 0;
  if (report) e.reportBytes = 100;
  if (format) e.resultsBytes = format->headBytes(R, L);
  for (const RunUnit& ru : outline.units) {
    if (ru.first < runs.first || ru.last > runs.last) continue;
    Unit u;
    u.runs = ru.last - ru.first + 1;
    u.work = ru.work;
    u.worstCase = ru.work > 2 * (L + 1) * u.runs;
    if (report) e.reportBytes += ReportBytes(u, R, L, canyon);
    if (format) e.resultsBytes += format->reportBytes(u.work == 0 ? 0 : u.runs, R, L);
    walks += u.work * R;
    for (int k = ru.first; k <= ru.last; ++k) work[static_cast<std::size_t>(k)] = ru.work / u.runs;
  }
  // Standard runs of a job with a canyon link run on one thread.
  e.threads = canyon ? 1 : std::max(1, options.threads);
  e.seconds = walks * kSecondsPerWalk / (1 + (e.threads - 1) * kThreadGain) +
              (e.reportBytes + e.resultsBytes) * kSecondsPerByte + static_cast<double>(deck.size()) * kSecondsPerDeckByte;

  e.doneAfter.assign(work.size(), 0.0);
  double sum = 0;
  for (std::size_t k = 1; k < work.size(); ++k) e.doneAfter[k] = sum += work[k];
  for (std::size_t k = 1; k < work.size(); ++k)
    e.doneAfter[k] = sum > 0 ? e.doneAfter[k] / sum : static_cast<double>(k) / e.runs;
  return true;
}

std::string SizeText(double bytes) {
  static const char* const kUnits[] = {"kB", "MB", "GB", "TB", "PB", "EB"};
  if (bytes < 999.5) return std::to_string(static_cast<long long>(std::llround(std::max(0.0, bytes)))) + " B";
  int unit = 0;
  bytes /= 1000;
  while (bytes >= 999.5 && unit < 5) {
    bytes /= 1000;
    ++unit;
  }
  return TwoDigits(bytes, kUnits[unit]);
}

std::string DurationText(double seconds) {
  if (seconds < 1) return "under a second";
  if (seconds < 59.5) return TwoDigits(seconds, "s");
  if (seconds < 3570) return TwoDigits(seconds / 60, "min");
  if (seconds < 2 * 86400) return TwoDigits(seconds / 3600, "h");
  return TwoDigits(seconds / 86400, "days");
}

std::string EstimateLine(const JobEstimate& e) {
  std::string line = "Kestrel: large job of " + Plural(e.receptors, "receptor", "receptors") + ", " +
                     Plural(e.links, "link", "links") + " and " + Plural(e.runs, "run", "runs") + ":";
  if (e.reportBytes > 0) line += " report about " + SizeText(e.reportBytes) + ",";
  if (e.resultsBytes > 0) line += " results about " + SizeText(e.resultsBytes) + ",";
  line += std::string(" time ") + (e.seconds < 1 ? "" : "about ") + DurationText(e.seconds) + " on " +
          Plural(e.threads, "thread", "threads");
  return line;
}

}  // namespace kestrel::cli
