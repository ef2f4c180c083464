// Kestrel as a function: reads one job deck from `in`, writes the paged
// report to `out` and one line to `err` when the input cannot be read.
// Returns the process exit status: 0 after a normal end (runs dropped by the
// wind-speed check included), 1 after a fatal stop.
#pragma once

#include <istream>
#include <ostream>

#include "model/state/run_options.h"

namespace kestrel {

// The classic program: default options.
int RunKestrel(std::istream& in, std::ostream& out, std::ostream& err);

// RunKestrel with options: the same report and exit status as the classic
// program, and the results handed to opts.results when one is given.
int RunKestrel(std::istream& in, std::ostream& out, std::ostream& err, const RunOptions& opts);

}  // namespace kestrel
