#include "model/driver/kestrel.h"

#include "model/deck/deck_reader.h"
#include "model/driver/job_reader.h"
#include "model/driver/messages.h"
#include "model/driver/run_loop.h"
#include "model/report/record_writer.h"

namespace kestrel {

int RunKestrel(std::istream& in, std::ostream& out, std::ostream& err) {
  RecordWriter writer(out);
  DeckReader deck(in);
  // The whole job lives in these fixed tables for the length of the run.
  Job job;
  Run run;
  Results results;
  ReportState report;
  try {
    ReadJob(deck, writer, job);
    RunAll(deck, writer, job, run, results, report);
    writer.Flush();
    return 0;
  } catch (const InputError& e) {
    const std::string text = e.Text();
    writer.Write(Line().Text(text));
    writer.FatalStop();
    err << "Kestrel: " << text << '\n';
    err.flush();
    return 1;
  } catch (const FatalStopRequest&) {
    writer.FatalStop();
    return 1;
  }
}

}  // namespace kestrel
