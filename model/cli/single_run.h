// One deck (a file or standard input) to one report (a file or standard
// output), and its results file when one is asked for. A report or results
// file that is the deck, or the other file, under any spelling (./, a full
// path, a link) is refused before anything runs.
#pragma once

#include <istream>
#include <ostream>

#include "model/cli/command_line.h"

namespace kestrel::cli {

int RunSingle(const CommandLine& line, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace kestrel::cli
