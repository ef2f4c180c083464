/*
 * Redraw paints the status and records its length and open state, which Above and End reset once
 * they have ended the line.
 */
#include "model/cli/status_line.h"

#include <algorithm>
#include <cmath>

namespace kestrel::cli {

void StatusLine::Redraw(const std::string& text) {
  err_ << '\r' << text;
  // A text of 10 characters over one of 14 gets 4 blanks, then is written again so that the cursor
  // stands at its end.
  if (text.size() < shown_) err_ << std::string(shown_ - text.size(), ' ') << '\r' << text;
  shown_ = text.size();
  open_ = true;
  err_ << std::flush;
}

void StatusLine::Above(const std::string& text) {
  Redraw(text);
  err_ << '\n';
  shown_ = 0;
  open_ = false;
}

void StatusLine::End() {
  if (open_) err_ << '\n' << std::flush;
  shown_ = 0;
  open_ = false;
}

std::string ClockText(double seconds) {
  // Rounding comes before the split into minutes, so 59.6 s gives "1:00" and not "0:60".
  const long s = std::lround(std::max(0.0, seconds));
  const auto two = [](long v) { return std::string(v < 10 ? "0" : "").append(std::to_string(v)); };
  if (s >= 3600) return std::to_string(s / 3600) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
  return std::to_string(s / 60) + ":" + two(s % 60);
}

}  // namespace kestrel::cli
