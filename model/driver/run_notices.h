// What a job says beside its report while it runs: a warning about a run it
// computes, and how far it has got (for a progress display). Without a
// handler of its own a job writes its warnings to standard error.
#pragma once

#include <string_view>

namespace kestrel {

class RunNotices {
 public:
  virtual ~RunNotices() = default;
  // One line, without the program's name and without a line end.
  virtual void Warning(std::string_view line) = 0;
  // After each run header's run is done (computed, or in a shard only
  // checked): `runsRead` headers so far.
  virtual void RunRead(int /*runsRead*/) {}
};

}  // namespace kestrel
