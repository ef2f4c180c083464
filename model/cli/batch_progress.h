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

namespace kestrel::cli {

class BatchProgress {
 public:
  BatchProgress(std::ostream& err, int total, bool terminal);
  // `outcome` is "ran", "refused: ..." or "failed: ...".
  void DeckDone(const std::string& deck, const std::string& outcome);
  // A line of its own, above the bar on a terminal ("sample.dat: WARNING ...").
  void Note(const std::string& text);
  void Close();  // ends the bar's line

  // "1:05" for 65 s, "1:01:05" past an hour.
  static std::string Clock(double seconds);
  static std::string Bar(int done, int total, double elapsed);

 private:
  void Redraw(const std::string& text);
  void Above(const std::string& text);  // a line above the bar; the caller redraws it

  std::ostream& err_;
  const int total_;
  const bool terminal_;
  int done_ = 0;
  std::size_t shown_ = 0;  // length of the line on screen
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::mutex mutex_;
};

}  // namespace kestrel::cli
