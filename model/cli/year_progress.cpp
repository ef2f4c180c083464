/*
 * Each call of Hours stores the newest counts before deciding whether to show them, so Close can
 * still draw a final state that the throttling skipped.
 */
#include "model/cli/year_progress.h"

namespace kestrel::cli {

// Needs done within 0..all, since both fill lengths come from it. A total of 0 counts as finished,
// which avoids dividing by zero. 2723 of 8760 is a share of 0.311: 9 marks, 21 dots, 31%.
std::string YearProgress::Bar(long long done, long long all, double elapsed) {
  constexpr int kWidth = 30;
  const double share = all > 0 ? static_cast<double>(done) / static_cast<double>(all) : 1.0;
  const int filled = static_cast<int>(share * kWidth);
  std::string bar(1, '[');
  bar.append(filled, '#').append(kWidth - filled, '.').append("] ");
  bar.append(std::to_string(static_cast<int>(share * 100))).append("%, hour ");
  bar.append(std::to_string(done)).append(" of ").append(std::to_string(all));
  bar.append(", ").append(ClockText(elapsed)).append(" elapsed");
  if (share > 0 && share < 1) bar.append(", ").append(ClockText(elapsed / share * (1 - share))).append(" left");
  return bar;
}

void YearProgress::Hours(long long done, long long all) {
  done_ = done;
  all_ = all;
  if (lines_) {
    // Whole division: of 8760 hours, 87 still give 0 and 88 give 1. The initial -1 lets the 0 line
    // through.
    const long long percent = all > 0 ? done * 100 / all : 100;
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    err_ << "progress " << done << ' ' << all << '\n' << std::flush;
    return;
  }
  if (!bar_ || (drawnDone_ >= 0 && Clock::now() - drawn_ < std::chrono::milliseconds(250))) return;
  line_.Redraw("Kestrel year: " + Bar(done, all, std::chrono::duration<double>(Clock::now() - start_).count()));
  drawn_ = Clock::now();
  drawnDone_ = done;
}

void YearProgress::Close() {
  if (!bar_) return;
  if (drawnDone_ != done_) {
    line_.Redraw("Kestrel year: " + Bar(done_, all_, std::chrono::duration<double>(Clock::now() - start_).count()));
    drawnDone_ = done_;
  }
  line_.End();
}

}  // namespace kestrel::cli
