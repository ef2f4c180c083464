// One deck (a file or standard input) to one report (a file or standard
// output), and its results file when one is asked for.
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>

#include "model/cli/command_line.h"

namespace kestrel::cli {

// Whether two names are the same existing file.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

int RunSingle(const CommandLine& line, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace kestrel::cli
