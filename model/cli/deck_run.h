// One deck run to its files: the report to a file (or a stream), the results
// to a file when one is named, each appearing only when complete, results
// only after a normal end (after a refused deck no results file of that name
// is left). Shared by the single-deck form and the batch.
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "model/results/formats.h"
#include "model/state/run_options.h"

namespace kestrel::cli {

struct DeckRun {
  std::istream* deck = nullptr;
  std::string_view deckBytes;            // for the results' fingerprint
  std::filesystem::path deckPath;        // empty: standard input; else its NAME.prj places the results
  std::filesystem::path report;          // empty: to `reportStream`
  std::ostream* reportStream = nullptr;
  std::filesystem::path results;         // empty: none
  const results::ResultsFormat* resultsFormat = nullptr;  // of `results`
  RunOptions options;
};

struct DeckOutcome {
  int status = 0;       // 0 ran, 1 refused, 2 a file could not be written
  std::string message;  // the first message of a refusal, or what could not be written
};

DeckOutcome RunDeck(const DeckRun& run, std::ostream& err);

}  // namespace kestrel::cli
