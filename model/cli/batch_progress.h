// What a batch shows while it runs: a progress bar redrawn in place on a
// terminal (decks done of total, elapsed, remaining), or one line per
// finished deck when standard error is a file or a pipe; a deck's warnings
// and refusal on lines of their own. Thread-safe.
#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <ostream>
#include <string>

#include "model/cli/status_line.h"

namespace kestrel::cli {

class BatchProgress {
 public:
  BatchProgress(std::ostream& err, int total, bool terminal);
  // `outcome` is "ran", "refused: ..." or "failed: ...".
  void DeckDone(const std::string& deck, const std::string& outcome);
  // A line of its own, above the bar on a terminal ("sample.dat: WARNING ...").
  void Note(const std::string& text);
  void Close();  // ends the bar's line

  static std::string Bar(int done, int total, double elapsed);

 private:
  std::ostream& err_;
  StatusLine line_;
  const int total_;
  const bool terminal_;
  int done_ = 0;
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::mutex mutex_;
};

}  // namespace kestrel::cli
