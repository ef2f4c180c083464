// `Kestrel year`: reads the deck and the year's input files, computes the
// year and writes the files asked for, each appearing only when complete
// and only after a normal end. Returns the exit status: 0 after a normal
// end, 1 when the deck or an input file is refused (one line on standard
// error naming the file, line and column), 2 for a usage error or a file
// that cannot be read or written.
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>

namespace kestrel::cli {

// args: those after `year`.
int RunYear(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace kestrel::cli
