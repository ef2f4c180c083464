// What a year shows of its progress on standard error: with --progress, a
// line "progress DONE ALL" (hours of the time line done, of all) whenever
// another hundredth of the hours is done, from "progress 0 ALL" to
// "progress ALL ALL", for programs that follow the year; otherwise, on a
// terminal, one line redrawn in place at most four times a second;
// otherwise nothing. Called from the year's consumer thread only.
#pragma once

#include <chrono>
#include <ostream>
#include <string>

#include "model/cli/status_line.h"

namespace kestrel::cli {

class YearProgress {
 public:
  YearProgress(std::ostream& err, bool lines, bool terminal)
      : err_(err), line_(err), lines_(lines), bar_(!lines && terminal) {}
  void Hours(long long done, long long all);
  void Close();  // shows the last state and ends the bar's line

  // "[#########.....................] 31%, hour 2723 of 8760, 0:12 elapsed, 0:26 left"
  static std::string Bar(long long done, long long all, double elapsed);

 private:
  using Clock = std::chrono::steady_clock;

  std::ostream& err_;
  StatusLine line_;
  const bool lines_, bar_;
  long long shownPercent_ = -1;
  long long done_ = 0, all_ = 0, drawnDone_ = -1;
  const Clock::time_point start_ = Clock::now();
  Clock::time_point drawn_ = start_;
};

}  // namespace kestrel::cli
