// Report records and their bytes. Every record starts with a control
// character that is not printed: ' ' new line, '1' new page, '0' new line
// after an empty line, '+' overprint. The line end is written before a
// record, never after it, so the output ends on the last record's text.
#pragma once

#include <array>
#include <ostream>
#include <string_view>

namespace kestrel {

// One record being composed: the control character, then the pieces.
class Line {
 public:
  explicit Line(char control = ' ');
  Line& Text(std::string_view text);
  Line& Blanks(int count);
  Line& Repeat(char c, int count);
  Line& I(long long value, int width);       // I(w)
  Line& IRounded(float value, int width);    // I(w) of a real rounded half away
  Line& R(float value, int width, int decimals);  // R(w.d)
  std::string_view view() const { return {buf_.data(), static_cast<std::size_t>(len_)}; }

 private:
  char* Reserve(int count);  // never overflows: excess pieces are dropped
  std::array<char, 512> buf_{};
  int len_ = 0;
};

class RecordWriter {
 public:
  explicit RecordWriter(std::ostream& out) : out_(out) {}
  void Write(const Line& line) { Write(line.view()); }
  void Write(std::string_view record);  // record[0] is the control character
  void Empty() { Write(std::string_view{}); }
  void NewPage() { Write(std::string_view{"1"}); }
  // The fatal end: a pending line is ended, then the stop line with CR LF.
  void FatalStop();
  void Flush() { out_.flush(); }

 private:
  std::ostream& out_;
  bool first_ = true;
};

}  // namespace kestrel
