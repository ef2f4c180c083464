// The command line of `Kestrel year`:
//   Kestrel year DECK --met FILE [--profile FILE] [--limits FILE]
//                [-o SUMMARY.out] [--results STATS.json|STATS.csv]
//                [--hourly HOURLY.csv] [--shares none|top N|all]
//                [--threads N] [--receptors C-D] [--write-deck FILE]
//                [--progress]
// Parsing only reads the arguments; it opens no file.
#pragma once

#include <span>
#include <string>

#include "model/state/run_options.h"
#include "model/results/hourly_csv.h"

namespace kestrel::cli {

struct YearCommandLine {
  bool help = false;
  std::string deck;       // "-" is standard input
  std::string met, profile, limits;
  std::string summary;    // "" or "-": standard output
  std::string results;    // .json or .csv; "" for none
  std::string hourly;     // "" for none
  results::HourlyShares shares;
  std::string writeDeck;  // "" for none
  int threads = 0;        // 0: the number of cores
  Range receptors;
  bool progress = false;  // progress lines on standard error
};

struct YearParse {
  YearCommandLine line;
  std::string error;  // a usage error, one line; "" when none
};

// args: those after `year`.
YearParse ParseYearCommandLine(std::span<const std::string> args);

std::string YearUsageText();

}  // namespace kestrel::cli
