/*
 * Counts finished decks and shows each change on the error stream. The worker threads of a batch
 * share one object, so every call that writes after construction holds the mutex for its whole
 * output, and lines and redraws do not mix. On a terminal all text goes through line_, otherwise
 * straight to err_.
 */
#include "model/cli/batch_progress.h"

#include <cmath>

namespace kestrel::cli {

BatchProgress::BatchProgress(std::ostream& err, int total, bool terminal)
    : err_(err), line_(err), total_(total), terminal_(terminal) {
  if (terminal_) line_.Redraw(Bar(0, total_, 0));
}

std::string BatchProgress::Bar(int done, int total, double elapsed) {
  constexpr int kWidth = 30;
  // Whole cells, rounded down: 7 of 20 decks fill 210 / 20 = 10 of 30. A total of 0 shows a full
  // bar instead of dividing by zero. done must not exceed total, or the count of dots would go
  // negative.
  const int filled = total > 0 ? done * kWidth / total : kWidth;
  std::string bar(1, '[');
  bar.append(filled, '#').append(kWidth - filled, '.').append("] ");
  bar.append(std::to_string(done)).append("/").append(std::to_string(total));
  bar.append(" decks, ").append(ClockText(elapsed)).append(" elapsed");
  // The mean time per finished deck times the decks left: 3 of 12 after 60 s gives 20 * 9 = 180 s.
  if (done > 0 && done < total) bar.append(", ").append(ClockText(elapsed / done * (total - done))).append(" left");
  return bar;
}

void BatchProgress::DeckDone(const std::string& deck, const std::string& outcome) {
  const std::lock_guard<std::mutex> lock(mutex_);
  ++done_;
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  if (terminal_) {
    // A refused deck is named above the bar as it happens; the bar redraws in place.
    if (outcome != "ran") line_.Above("Kestrel: " + deck + ": " + outcome);
    line_.Redraw(Bar(done_, total_, elapsed));
  } else {
    err_ << "Kestrel: [" << done_ << "/" << total_ << "] " << deck << ": " << outcome << '\n' << std::flush;
  }
}

void BatchProgress::Note(const std::string& text) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (!terminal_) {
    err_ << "Kestrel: " << text << '\n' << std::flush;
    return;
  }
  line_.Above("Kestrel: " + text);
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  line_.Redraw(Bar(done_, total_, elapsed));
}

void BatchProgress::Close() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (terminal_) line_.End();
}

}  // namespace kestrel::cli
