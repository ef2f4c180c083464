// Runs a deck through the library as a large job and/or on several threads,
// and collects report, error line and status.
#pragma once

#include <sstream>
#include <string>

#include "model/driver/kestrel.h"
#include "model/state/run_options.h"

namespace kestrel::testing {

struct JobOutput {
  int status = 0;
  std::string out, err;
};

inline JobOutput RunJob(const std::string& deckText, bool large, int threads) {
  std::istringstream in(deckText);
  std::ostringstream out, err;
  RunOptions opts;
  opts.large = large;
  opts.threads = threads;
  JobOutput o;
  o.status = RunKestrel(in, out, err, opts);
  o.out = out.str();
  o.err = err.str();
  return o;
}

}  // namespace kestrel::testing
