#include "model/math/portable_math.h"
#include "model/driver/run_loop.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "model/dispersion/dispersion.h"
#include "model/dispersion/mutant.h"
#include "model/dispersion/run_workers.h"
#include "model/driver/messages.h"
#include "model/driver/run_records.h"
#include "model/driver/run_totals.h"
#include "model/report/report.h"
#include "model/shard/shard_plan.h"
#include "model/state/sizing.h"

namespace kestrel {

float PartsPerMillionFactor(const Job& job, float TEMP) {
  if (job.PTYP == 4) return 1.0f;
  const float T = TEMP + 273.0f;
  const float pressure = pm::Exp(KESTREL_MUTATE(17, -0.03417f, 0.03417f) * job.altitude / T);  // mutant 17
  return 0.02241f * (T / 273.0f) / pressure / job.MOLWT;
}

namespace {

// Volumes are tabulated as whole vehicles, rounded down.
int WholeVehicles(float VPHL) {
  // Converting a float outside the int range is undefined, so the value is limited first. The
  // negated tests also catch a NaN, which ends as -2000000000. In range, 1250.9 gives 1250.
  const float v = std::floor(VPHL);
  if (!(v > -2.0e9f)) return -2000000000;
  if (!(v < 2.0e9f)) return 2000000000;
  return static_cast<int>(v);
}

class RunLoop {
 public:
  RunLoop(DeckReader& deck, RecordWriter& out, const Job& job, Run& run, Results& results,
          ReportState& report, ResultsSink* sink, RunUnitTracker& units, RunWorkers& workers,
          RunNotices* notices, bool paged)
      : deck_(deck), out_(out), job_(job), run_(run), results_(results), report_(report), workers_(workers),
        limits_(LimitsOf(job.large)), sink_(sink), notices_(notices), units_(units), paged_(paged),
        records_(deck, out, job, run) {
    // A shard reads every run but computes only its own: the others are only
    // checked for the wind speed, which decides the run numbers and groups.
    if (!units_.Whole()) {
      windCheckJob_ = job_;
      windCheckJob_.NRECP = 0;
    }
  }

  int runsRead() const { return runsRead_; }

  void Execute() {
    for (;;) {
      StartGroup();
      const bool more = RunGroup();
      units_.GroupEnded();
      if (!more) break;
    }
    units_.DeckEnded(runsRead_);
    if (notices_ && calmRuns_ > kCalmLines)
      notices_->Warning("WARNING: " + std::to_string(calmRuns_ - kCalmLines) +
                        " MORE RUNS WITH A WIND BELOW 0.5 M/S.");
    // The end of input at a run header.
    if (report_.page == 1 && !anyReport_) StopEndOfFile(out_);
    // A shard writes no paged report, not even its last page feed.
    if (paged_) out_.NewPage();
  }

 private:
  // Clears what one group must not hand to the next. The run numbers and the last values read
  // stay, as later headers may rely on them.
  void StartGroup() {
    results_.groupSum.fill(0);
    k_ = 1;
    closing_ = false;
    spoiled_ = false;
  }

  // Runs until the group (or single run) is done: true to start a new
  // group, false at the end of input.
  bool RunGroup() {
    for (;;) {
      if (!ReadHeader()) return false;
      records_.ReadTraffic(headerLine_);
      StoreTraffic();
      records_.ReadMeteorology(headerLine_);
      run_.FPPM = PartsPerMillionFactor(job_, run_.TEMP);

      const bool mine = units_.Holds(runsRead_);
      const RunOutcome outcome = mine ? Compute() : CheckWindSpeed();
      const bool dropped = outcome.kind == RunOutcome::Kind::kWindSpeedIncompatible;
      units_.RunDone(runsRead_, run_.RTYP == 2 || run_.RTYP == 4, dropped ? 0 : RunWork(run_.RTYP, job_.NLINK));
      if (notices_) notices_->RunRead(runsRead_);
      if (dropped) {
        if (mine) {
          const std::string why = WindSpeedDropped(out_, run_.U, run_.CLAS, run_.RUNNAME);
          if (sink_) sink_->RunDropped(runsRead_, run_.RUNNAME.view(), why);
        }
        if (run_.RTYP == 2 && !closing_) {
          spoiled_ = true;
          continue;
        }
        return true;
      }
      if (outcome.kind == RunOutcome::Kind::kCanyonWorstCase) StopCanyonWorstCase(out_, run_.RTYP);
      if (outcome.kind == RunOutcome::Kind::kCanyonBearing)
        StopCanyonBearing(out_, outcome.windBearing, outcome.linkBearing, run_.RUNNAME);
      if (mine && run_.U < kCalmWind) WarnCalm();

      if (mine) TotalRun(job_, run_, results_);
      const bool group = run_.RTYP == 2 || run_.RTYP == 4;
      if (group) {
        StoreGroupRun();
        ++k_;
        if (!closing_) {
          ++report_.runNumber;
          continue;
        }
        if (spoiled_) return true;
      }
      report_.reportType = run_.RTYP;
      report_.groupRuns = group ? k_ - 1 : 0;
      // A shard's product is its results file; the paged report is the whole job's.
      if (paged_) WriteReport(out_, job_, run_, results_, report_, Formatting());
      if (sink_ && mine) HandToSink();
      anyReport_ = true;
      k_ = 1;
      ++report_.runNumber;
      return true;
    }
  }

  // The concentration goes as 1/U, and in a near calm the wind no longer
  // carries a plume along: such a run is computed, with a warning. Standard
  // error shows the first few; the results file lists every one.
  static constexpr float kCalmWind = 0.5f;
  static constexpr int kCalmLines = 10;

  void WarnCalm() {
    char number[32];
    const auto end = std::to_chars(number, number + sizeof number, run_.U).ptr;
    const std::string text = "U= " + std::string(number, end) +
                             " M/S IS BELOW 0.5 M/S, WHERE THE CONCENTRATION (AS 1/U) IS NOT RELIABLE.";
    std::string_view name = run_.RUNNAME.view();
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    if (sink_) sink_->RunWarning(runsRead_, name, text);
    if (notices_ && ++calmRuns_ <= kCalmLines)
      notices_->Warning("WARNING IN RUN " + std::to_string(runsRead_) + " (" + std::string(name) + "): " + text);
  }

  void HandToSink() const {
    static constexpr ReportKind kKinds[] = {ReportKind::kStandard, ReportKind::kMultiRun,
                                            ReportKind::kWorstCase, ReportKind::kHybrid};
    const int type = report_.reportType;
    const int runs = report_.groupRuns > 0 ? report_.groupRuns : 1;
    const int firstNumber = report_.runNumber - runs + 1;
    const ReportView view{type >= 1 && type <= 4 ? kKinds[type - 1] : ReportKind::kStandard,
                          job_, run_, results_, runsRead_ - runs + 1,
                          std::span<const FixedText<12>>(&report_.runNames[firstNumber], runs),
                          report_.groupRuns, Formatting()};
    sink_->ReportDone(view);
  }

  // The report's and the results' long tables are formatted on the threads
  // of the computation, between runs.
  const TaskRunner* Formatting() const { return workers_.pool.threads() > 1 ? &formatting_ : nullptr; }

  bool ReadHeader() {
    if (!deck_.TryReadRecord(RecordKind::kRunHeader)) return false;
    headerLine_ = deck_.lineNumber();
    // The run names and the group tables hold 24 runs (a large job's 8784).
    if (++runsRead_ > limits_.runs)
      deck_.Fail(RecordKind::kRunHeader, "MORE THAN " + std::to_string(limits_.runs) + " RUNS IN THE DECK.");
    int RTYP = deck_.Digit(1);
    run_.NEWVPH = deck_.Digit(2);
    run_.NEWEF = deck_.Digit(3);
    run_.NEWINT = deck_.Digit(4);
    run_.NEWMET = deck_.Digit(5);
    run_.RUNNAME.Assign(deck_.Columns(6, 12));
    if (RTYP >= 5 && RTYP <= 8)
      deck_.Fail(RecordKind::kRunHeader, "RTYP= " + std::to_string(RTYP) + " IS NOT A RUN TYPE.");
    // A 9 marks the last run of a group and takes its type from the latest header that was not a
    // 9. Headers 2, 2, 9 are three runs of type 2, the third closing the group.
    if (RTYP >= 9) {
      closing_ = true;
      RTYP = previousRTYP_;
    } else {
      previousRTYP_ = RTYP;
    }
    run_.RTYP = RTYP;
    report_.runNames[report_.runNumber] = run_.RUNNAME;
    return true;
  }

  // Runs before the wind-speed check, so a run dropped later has already filled column k_ - 1; the
  // next run overwrites it. Room grows to twice k_ but no further than the limit: a 25th run that
  // finds the tables full makes room for 50.
  void StoreTraffic() {
    if (k_ > limits_.runs)
      deck_.FailAt(headerLine_, RecordKind::kRunHeader,
                   "MORE THAN " + std::to_string(limits_.runs) + " RUNS IN A RUN GROUP.");
    // A large job's group tables double their room as a group grows.
    if (k_ > static_cast<int>(results_.groupRuns.size()))
      results_.ReserveGroupRuns(std::min(2 * k_, limits_.runs));
    for (int j = 0; j < job_.NLINK; ++j) {
      results_.groupVPH[j][k_ - 1] = WholeVehicles(run_.VPHL[j]);
      results_.groupEF[j][k_ - 1] = run_.EFL[j];
    }
  }

  // Only the outcome of the wind-speed check of every link, which never
  // depends on the receptors or on a bearing.
  RunOutcome CheckWindSpeed() {
    // Uses the standard computation whatever the run type, with no receptors to work on. Other
    // outcomes are discarded, so a canyon stop arises only in a run that is really computed.
    const RunOutcome outcome = ComputeStandardRun(windCheckJob_, run_, results_);
    return outcome.kind == RunOutcome::Kind::kWindSpeedIncompatible ? outcome : RunOutcome{};
  }

  RunOutcome Compute() {
    if (run_.RTYP == 3 || run_.RTYP == 4) return ComputeWorstCaseRun(job_, run_, results_, workers_);
    // C still holds the shares of an earlier run, so it is cleared before this one is computed.
    results_.C.fill(0);
    return ComputeStandardRun(job_, run_, results_, workers_);
  }

  // Must run before k_ moves on. StoreTraffic has already made room for this entry.
  void StoreGroupRun() {
    GroupRun& g = results_.groupRuns[k_ - 1];
    g.U = run_.U;
    // A hybrid run's bearing is the search's; its table shows WORST instead.
    g.BRG = run_.RTYP == 4 ? run_.savedBRG : run_.BRG;
    g.CLAS = run_.CLAS;
    g.AMB = run_.AMB;
    g.MIXH = run_.MIXH;
    g.SIGTH = run_.SIGTH;
    g.TEMP = run_.TEMP;
    g.NO2 = run_.NO2;
    g.NO = run_.NO;
    g.O3 = run_.O3;
    g.KR = run_.KR;
  }

  DeckReader& deck_;
  RecordWriter& out_;
  const Job& job_;
  Run& run_;
  Results& results_;
  ReportState& report_;
  RunWorkers& workers_;
  const TaskRunner formatting_ = [this](int count, const std::function<void(int)>& task) {
    workers_.pool.ForEach(count, [&task](int k, int) { task(k); });
  };
  const Limits limits_;
  ResultsSink* sink_;
  RunNotices* notices_;
  RunUnitTracker& units_;
  const bool paged_;  // false in a shard
  RunRecords records_;
  int calmRuns_ = 0;
  Job windCheckJob_;
  bool anyReport_ = false;
  int k_ = 1;
  bool closing_ = false, spoiled_ = false;
  int previousRTYP_ = 0;
  int runsRead_ = 0;
  int headerLine_ = 0;
};

}  // namespace

int RunAll(DeckReader& deck, RecordWriter& out, const Job& job, Run& run, Results& results,
           ReportState& report, ResultsSink* sink, RunUnitTracker* units, int threads, RunNotices* notices,
           bool paged) {
  SizeRunTables(job, run, results, report);
  WorkerPool pool(threads);
  RunWorkers workers(pool, job);
  RunUnitTracker whole(0, 0, nullptr);
  RunLoop loop(deck, out, job, run, results, report, sink, units ? *units : whole, workers, notices, paged);
  loop.Execute();
  return loop.runsRead();
}

}  // namespace kestrel
