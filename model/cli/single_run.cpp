#include "model/cli/single_run.h"

#include <sstream>

#include "model/cli/deck_file.h"
#include "model/cli/deck_run.h"
#include "model/cli/large_job.h"
#include "model/cli/terminal.h"
#include "model/files/atomic_file.h"
#include "model/files/file_identity.h"

namespace kestrel::cli {
namespace {

int UsageFailure(std::ostream& err, const std::string& message) {
  err << "Kestrel: " << message << '\n';
  err.flush();
  return 2;
}

bool IsStandardStream(const std::string& name) { return name.empty() || name == "-"; }

// A report or results file must never replace the deck it comes from, nor
// the one the other: "" or why not, whatever the names' spelling.
std::string CheckTargets(const std::string& deck, const std::string& report, const std::string& results) {
  for (const std::string* target : {&report, &results})
    if (!IsStandardStream(*target) &&
        (deck == "-" ? files::IsStandardInput(*target) : files::SameFile(deck, *target)))
      return "will not write " + files::QuotedPath(*target) + " over the deck it comes from";
  if (!IsStandardStream(report) && !results.empty() && files::SameFile(report, results))
    return "the report " + files::QuotedPath(report) + " and the results " + files::QuotedPath(results) +
           " are the same file";
  return "";
}

}  // namespace

int RunSingle(const CommandLine& line, std::istream& in, std::ostream& out, std::ostream& err) {
  const std::string deckName = line.decks.empty() ? "-" : line.decks[0];
  const bool fromStdin = deckName == "-";
  std::string deck;
  std::string error;
  if (!fromStdin && !ReadDeckFile(deckName, &deck, &error)) return UsageFailure(err, error);
  if (const std::string refusal = CheckTargets(deckName, line.output, line.results); !refusal.empty())
    return UsageFailure(err, refusal);
  // The results name the deck by the hash of its bytes, and a large job
  // outlines it before it runs: read it whole.
  const bool streamed = fromStdin && line.results.empty() && !line.run.large;
  if (fromStdin && !streamed && !ReadDeckStream(in, kMaxDeckBytes, &deck, &error))
    return UsageFailure(err, "cannot read the deck from standard input: " + error);

  std::istringstream deckStream(deck);
  DeckRun run;
  run.deck = streamed ? &in : &deckStream;
  run.deckBytes = deck;
  if (!fromStdin) run.deckPath = deckName;
  if (!IsStandardStream(line.output)) run.report = line.output;
  run.reportStream = &out;
  run.results = line.results;
  run.resultsFormat = results::FormatOfFile(line.results);
  run.options = line.run;
  // Progress on a terminal, unless the report scrolls past on the same one.
  const bool showProgress = StderrIsTerminal() && !(run.report.empty() && StdoutIsTerminal());
  const auto progress = line.run.large ? AnnounceLargeJob(deck, run, err, showProgress) : nullptr;
  const DeckOutcome outcome = RunDeck(run, err);
  if (progress) progress->Close();
  if (outcome.status == 2) return UsageFailure(err, outcome.message);
  return outcome.status;
}

}  // namespace kestrel::cli
