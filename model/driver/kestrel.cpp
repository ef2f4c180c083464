#include "model/driver/kestrel.h"

#include "model/deck/deck_reader.h"
#include "model/driver/job_reader.h"
#include "model/driver/messages.h"
#include "model/driver/results_sink.h"
#include "model/driver/run_loop.h"
#include "model/driver/run_notices.h"
#include "model/report/record_writer.h"
#include "model/shard/receptor_tile.h"
#include "model/shard/run_units.h"

namespace kestrel {
namespace {

// Warnings, one a line, to standard error.
class ErrorStreamNotices final : public RunNotices {
 public:
  explicit ErrorStreamNotices(std::ostream& err) : err_(err) {}
  void Warning(std::string_view line) override { err_ << "Kestrel: " << line << '\n' << std::flush; }

 private:
  std::ostream& err_;
};

}  // namespace

int RunKestrel(std::istream& in, std::ostream& out, std::ostream& err) {
  return RunKestrel(in, out, err, RunOptions{});
}

int RunKestrel(std::istream& in, std::ostream& out, std::ostream& err, const RunOptions& opts) {
  RecordWriter writer(out);
  DeckReader deck(in);
  ResultsSink* const sink = opts.results;
  ErrorStreamNotices toErr(err);
  RunNotices* const notices = opts.notices ? opts.notices : &toErr;
  // The whole job lives in these tables for the length of the run: fixed
  // sizes, or a large job's sized by its counts once they are read.
  Job job;
  Run run;
  Results results;
  ReportState report;
  try {
    ReadJob(deck, writer, job, LimitsOf(opts.large));
    // A shard computes a tile of the receptors and a range of the runs.
    const bool tiled = !opts.receptors.Whole();
    const Job tile = tiled ? ReceptorTile(job, opts.receptors) : Job();
    const Job& computed = tiled ? tile : job;
    RunUnitTracker units = opts.outline ? RunUnitTracker::OutlineOnly(&opts.outline->units)
                                        : RunUnitTracker(opts.runs.first, opts.runs.last, nullptr);
    if (opts.outline) {
      opts.outline->receptors = job.NRECP;
      opts.outline->links = job.NLINK;
      opts.outline->receptorTiles = !job.hasCanyonLink;
    }
    const bool shard = tiled || !opts.runs.Whole();
    if (sink && shard) sink->ShardPart(opts.runs, tiled ? opts.receptors : Range{1, job.NRECP}, job.NRECP);
    if (sink) sink->JobRead(computed);
    const bool paged = !shard && !opts.outline;
    const int runs = RunAll(deck, writer, computed, run, results, report, sink, &units, opts.threads, notices, paged);
    writer.Flush();
    if (sink) sink->Finished(runs);
    return 0;
  } catch (const RangeRefused& e) {
    // A usage error (status 2): the caller of a sink says so where it says
    // why a file could not be written.
    writer.Flush();
    if (sink) {
      sink->Refused(e.what());
    } else {
      err << "Kestrel: " << e.what() << '\n';
      err.flush();
    }
    return 2;
  } catch (const InputError& e) {
    const std::string text = e.Text();
    writer.Write(Line().Text(text));
    writer.FatalStop();
    err << "Kestrel: " << text << '\n';
    err.flush();
    if (sink) sink->Refused(text);
    return 1;
  } catch (const FatalStopRequest& stop) {
    writer.FatalStop();
    if (sink) sink->Refused(stop.message);
    return 1;
  }
}

}  // namespace kestrel
