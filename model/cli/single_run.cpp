#include "model/cli/single_run.h"

#include <filesystem>
#include <sstream>
#include <system_error>

#include "model/cli/deck_file.h"
#include "model/cli/deck_run.h"
#include "model/cli/large_job.h"
#include "model/cli/terminal.h"
#include "model/files/atomic_file.h"

namespace kestrel::cli {
namespace {

int UsageFailure(std::ostream& err, const std::string& message) {
  err << "Kestrel: " << message << '\n';
  err.flush();
  return 2;
}

bool IsStandardStream(const std::string& name) { return name.empty() || name == "-"; }

}  // namespace

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

int RunSingle(const CommandLine& line, std::istream& in, std::ostream& out, std::ostream& err) {
  const std::string deckName = line.decks.empty() ? "-" : line.decks[0];
  const bool fromStdin = deckName == "-";
  std::string deck;
  std::string error;
  if (!fromStdin && !ReadDeckFile(deckName, &deck, &error)) return UsageFailure(err, error);
  // A report or results file must never replace the deck it comes from.
  for (const std::string* target : {&line.output, &line.results})
    if (!fromStdin && !IsStandardStream(*target) && SameFile(deckName, *target))
      return UsageFailure(err, "will not write " + files::QuotedPath(*target) + " over the deck it comes from");
  // The results name the deck by the hash of its bytes, and a large job
  // outlines it before it runs: read it whole.
  const bool streamed = fromStdin && line.results.empty() && !line.run.large;
  if (fromStdin && !streamed) deck = ReadAll(in);

  std::istringstream deckStream(deck);
  DeckRun run;
  run.deck = streamed ? &in : &deckStream;
  run.deckBytes = deck;
  if (!IsStandardStream(line.output)) run.report = line.output;
  run.reportStream = &out;
  run.results = line.results;
  run.resultsFormat = ResultsFormatOf(line.results);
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
