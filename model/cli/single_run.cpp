#include "model/cli/single_run.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <system_error>

#include "model/files/atomic_file.h"
#include "model/cli/deck_file.h"
#include "model/driver/kestrel.h"
#include "model/results/results_file.h"

namespace kestrel::cli {
namespace {

int UsageFailure(std::ostream& err, const std::string& message) {
  err << "Kestrel: " << message << '\n';
  err.flush();
  return 2;
}

bool IsStandardStream(const std::string& name) { return name.empty() || name == "-"; }

// A report or results file must never replace the deck it comes from.
bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

int RunSingle(const CommandLine& line, std::istream& in, std::ostream& out, std::ostream& err) {
  const std::string deckName = line.decks.empty() ? "-" : line.decks[0];
  const bool fromStdin = deckName == "-";
  std::string deck;
  std::string error;
  if (!fromStdin && !ReadDeckFile(deckName, &deck, &error)) return UsageFailure(err, error);
  for (const std::string* target : {&line.output, &line.results})
    if (!fromStdin && !IsStandardStream(*target) && SameFile(deckName, *target))
      return UsageFailure(err, "will not write " + files::QuotedPath(*target) + " over the deck it comes from");

  std::unique_ptr<files::AtomicFile> reportFile;
  if (!IsStandardStream(line.output)) {
    reportFile = std::make_unique<files::AtomicFile>(line.output);
    if (!reportFile->Open(&error)) return UsageFailure(err, error);
  }
  std::unique_ptr<results::ResultsFile> resultsFile;
  if (!line.results.empty()) {
    // The results name the deck by the hash of its bytes: read it whole.
    if (fromStdin) deck = ReadAll(in);
    resultsFile = results::OpenResultsFile(line.results, ResultsFormatOf(line.results), deck, &error);
    if (!resultsFile) return UsageFailure(err, error);
  }

  RunOptions options = line.run;
  options.results = resultsFile.get();
  std::istringstream deckStream(deck);
  std::istream& deckIn = fromStdin && line.results.empty() ? in : deckStream;
  std::ostream& reportOut = reportFile ? reportFile->stream() : out;
  const int status = RunKestrel(deckIn, reportOut, err, options);

  if (reportFile && !reportFile->Commit(&error)) return UsageFailure(err, error);
  if (!reportFile) out.flush();
  if (resultsFile) {
    // After a refused deck no results file of that name is left.
    if (status != 0) {
      resultsFile->Discard();
    } else if (!resultsFile->Commit(&error)) {
      return UsageFailure(err, error);
    }
  }
  return status;
}

}  // namespace kestrel::cli
