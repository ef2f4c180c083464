/*
 * Keeps one terminal line in step with the run loop. Each run read updates the count, but a redraw
 * waits until 250 ms have passed since the last; warnings redraw at once, and closing shows any
 * count still undrawn.
 */
#include "model/cli/large_progress.h"

#include <algorithm>
#include <cmath>

namespace kestrel::cli {

LargeProgress::LargeProgress(std::ostream& err, std::vector<double> doneAfter)
    : line_(err), doneAfter_(std::move(doneAfter)) {
  Draw();
}

// With done 0.25 after 60 s: 7 of 30 marks, 25%, and 60 / 0.25 * 0.75 = 180 s left. No time left
// is given at 0, where it would divide by zero, or at 1.
std::string LargeProgress::Bar(int runsRead, int runs, double done, double elapsed) {
  constexpr int kWidth = 30;
  done = std::clamp(done, 0.0, 1.0);
  const int filled = static_cast<int>(done * kWidth);
  std::string bar(1, '[');
  bar.append(filled, '#').append(kWidth - filled, '.').append("] ");
  bar.append(std::to_string(static_cast<int>(done * 100))).append("%, run ");
  bar.append(std::to_string(runsRead)).append(" of ").append(std::to_string(runs));
  bar.append(", ").append(ClockText(elapsed)).append(" elapsed");
  if (done > 0 && done < 1) bar.append(", ").append(ClockText(elapsed / done * (1 - done))).append(" left");
  return bar;
}

void LargeProgress::Draw() {
  // Entry 0 stands for no run read, so the runs are one fewer than the entries.
  const int runs = std::max(0, static_cast<int>(doneAfter_.size()) - 1);
  const int read = std::min(runsRead_, runs);
  const double done = doneAfter_.empty() ? 0 : doneAfter_[static_cast<std::size_t>(read)];
  line_.Redraw("Kestrel: " + Bar(read, runs, done, Elapsed()));
  drawn_ = Clock::now();
  drawnRuns_ = runsRead_;
}

void LargeProgress::Warning(std::string_view line) {
  line_.Above("Kestrel: " + std::string(line));
  Draw();
}

void LargeProgress::RunRead(int runsRead) {
  runsRead_ = runsRead;
  if (Clock::now() - drawn_ >= std::chrono::milliseconds(250)) Draw();
}

void LargeProgress::Close() {
  if (drawnRuns_ != runsRead_) Draw();
  line_.End();
}

}  // namespace kestrel::cli
