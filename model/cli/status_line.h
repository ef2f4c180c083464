// One line of standard error redrawn in place on a terminal, with lines of
// their own printed above it: a carriage return and blanks over what a
// longer earlier line left, no terminal control codes, the same on every
// console. Not thread-safe: its owner locks where it must.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

namespace kestrel::cli {

class StatusLine {
 public:
  explicit StatusLine(std::ostream& err) : err_(err) {}
  void Redraw(const std::string& text);
  // `text` on a line of its own where the status stood; redraw the status after.
  void Above(const std::string& text);
  // Ends the status line when one is shown.
  void End();

 private:
  std::ostream& err_;
  std::size_t shown_ = 0;  // length of the line on screen
  bool open_ = false;      // a status line is on screen, not ended
};

// "1:05" for 65 s, "1:01:05" past an hour.
std::string ClockText(double seconds);

}  // namespace kestrel::cli
