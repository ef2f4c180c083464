// The Kestrel program behind main(): parses the arguments and runs the
// classic form, one deck, or a batch. Returns the exit status: 0 every deck
// ran, 1 a deck was refused, 2 a usage error or a file that cannot be read
// or written (then no report or results file is left behind).
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>

namespace kestrel::cli {

int Main(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace kestrel::cli
