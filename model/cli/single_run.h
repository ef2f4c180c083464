// One deck (a file or standard input) to one report (a file or standard
// output), and its results file when one is asked for.
#pragma once

#include <istream>
#include <ostream>

#include "model/cli/command_line.h"

namespace kestrel::cli {

int RunSingle(const CommandLine& line, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace kestrel::cli
