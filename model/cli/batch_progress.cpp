#include "model/cli/batch_progress.h"

#include <cmath>

namespace kestrel::cli {

BatchProgress::BatchProgress(std::ostream& err, int total, bool terminal)
    : err_(err), total_(total), terminal_(terminal) {
  if (terminal_) Redraw(Bar(0, total_, 0));
}

// Over the bar in place, blanking what a longer earlier line left (no
// terminal control codes: the same on every console).
void BatchProgress::Redraw(const std::string& text) {
  err_ << '\r' << text;
  if (text.size() < shown_) err_ << std::string(shown_ - text.size(), ' ') << '\r' << text;
  shown_ = text.size();
  err_ << std::flush;
}

void BatchProgress::Above(const std::string& text) {
  Redraw("Kestrel: " + text);
  err_ << '\n';
  shown_ = 0;
}

std::string BatchProgress::Clock(double seconds) {
  const long s = std::lround(std::max(0.0, seconds));
  const auto two = [](long v) { return std::string(v < 10 ? "0" : "").append(std::to_string(v)); };
  if (s >= 3600) return std::to_string(s / 3600) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
  return std::to_string(s / 60) + ":" + two(s % 60);
}

std::string BatchProgress::Bar(int done, int total, double elapsed) {
  constexpr int kWidth = 30;
  const int filled = total > 0 ? done * kWidth / total : kWidth;
  std::string bar(1, '[');
  bar.append(filled, '#').append(kWidth - filled, '.').append("] ");
  bar.append(std::to_string(done)).append("/").append(std::to_string(total));
  bar.append(" decks, ").append(Clock(elapsed)).append(" elapsed");
  if (done > 0 && done < total) bar.append(", ").append(Clock(elapsed / done * (total - done))).append(" left");
  return bar;
}

void BatchProgress::DeckDone(const std::string& deck, const std::string& outcome) {
  const std::lock_guard<std::mutex> lock(mutex_);
  ++done_;
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  if (terminal_) {
    // A refused deck is named above the bar as it happens; the bar redraws in place.
    if (outcome != "ran") Above(deck + ": " + outcome);
    Redraw(Bar(done_, total_, elapsed));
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
  Above(text);
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  Redraw(Bar(done_, total_, elapsed));
}

void BatchProgress::Close() {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (terminal_) err_ << '\n' << std::flush;
}

}  // namespace kestrel::cli
