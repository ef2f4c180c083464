// What a large job shows on a terminal while it computes: one line redrawn
// in place, the share of the computation done (by the estimate's work of
// each run) with the time elapsed and left, and the job's warnings on lines
// above it. Redrawn at most four times a second. Called from the run loop's
// thread only.
#pragma once

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "model/cli/status_line.h"
#include "model/driver/run_notices.h"

namespace kestrel::cli {

class LargeProgress final : public RunNotices {
 public:
  // doneAfter[k]: the share of the computation done after run k, as
  // JobEstimate holds it.
  LargeProgress(std::ostream& err, std::vector<double> doneAfter);
  void Warning(std::string_view line) override;
  void RunRead(int runsRead) override;
  // Shows the last state and ends the line.
  void Close();

  // "[#########.....................] 31%, run 2723 of 8784, 1:02:03 elapsed, 2:18:05 left"
  static std::string Bar(int runsRead, int runs, double done, double elapsed);

 private:
  using Clock = std::chrono::steady_clock;
  double Elapsed() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }
  void Draw();

  StatusLine line_;
  const std::vector<double> doneAfter_;
  int runsRead_ = 0;
  int drawnRuns_ = -1;  // the runs read when the line was last drawn
  const Clock::time_point start_ = Clock::now();
  Clock::time_point drawn_ = start_;
};

}  // namespace kestrel::cli
