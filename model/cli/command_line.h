// The command line of Kestrel: what to run and where its files go. No
// arguments at all is the classic program (deck on standard input, report on
// standard output). Parsing only reads the arguments; it opens no file.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/results/formats.h"
#include "model/state/run_options.h"

namespace kestrel::cli {

enum class Action {
  kClassic,  // no arguments
  kSingle,   // one deck (or standard input) to one report
  kBatch,    // several decks, or --out-dir: NAME.out per deck
  kHelp,
  kVersion,
};

struct CommandLine {
  Action action = Action::kClassic;
  std::vector<std::string> decks;  // "-" is standard input
  std::string output;              // report file; "" or "-" is standard output
  std::string results;             // results file, of a format by its extension; "" for none
  std::string outDir;              // batch: where NAME.out goes; "" beside each deck
  const results::ResultsFormat* resultsFormat = nullptr;  // batch: the results' format, or none
  int jobs = 0;                    // batch: decks side by side; 0 is the number of cores
  RunOptions run;
  bool threadsGiven = false;  // --threads named: a batch otherwise runs each deck on one thread
  std::string simd;           // --simd: off, on or a vector target; "" leaves KESTREL_SIMD's choice
};

struct ParseResult {
  CommandLine line;
  std::string error;  // a usage error, one line without the program name; "" when none
};

// args excludes the program name.
ParseResult ParseCommandLine(std::span<const std::string> args);

}  // namespace kestrel::cli
