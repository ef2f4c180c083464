/*
 * Composes report records piece by piece and turns their control characters into output bytes. A
 * Line appends each piece to a fixed buffer through Reserve, and the number pieces are formatted
 * directly into the space it returns. RecordWriter then strips the first character and writes the
 * matching line or page break before the text.
 */
#include "model/report/record_writer.h"

#include <span>

#include "model/report/number_format.h"

namespace kestrel {

Line::Line(char control) { buf_[len_++] = control; }

char* Line::Reserve(int count) {
  // A piece that does not fit is dropped whole and the length stays, so a shorter piece may still
  // follow.
  if (count < 0 || len_ + count > static_cast<int>(buf_.size())) return nullptr;
  char* p = buf_.data() + len_;
  len_ += count;
  return p;
}

Line& Line::Text(std::string_view text) {
  if (char* p = Reserve(static_cast<int>(text.size()))) text.copy(p, text.size());
  return *this;
}

Line& Line::Blanks(int count) { return Repeat(' ', count); }

Line& Line::Repeat(char c, int count) {
  if (char* p = Reserve(count))
    for (int i = 0; i < count; ++i) p[i] = c;
  return *this;
}

Line& Line::I(long long value, int width) {
  if (char* p = Reserve(width)) FormatInt(value, width, std::span<char>(p, width));
  return *this;
}

Line& Line::IRounded(float value, int width) {
  if (char* p = Reserve(width)) FormatRoundedInt(value, width, std::span<char>(p, width));
  return *this;
}

Line& Line::R(float value, int width, int decimals) {
  if (char* p = Reserve(width)) FormatReal(value, width, decimals, std::span<char>(p, width));
  return *this;
}

void RecordWriter::Write(std::string_view record) {
  const char control = record.empty() ? ' ' : record[0];
  const std::string_view text = record.empty() ? record : record.substr(1);
  switch (control) {
    case '1':
      out_ << "\r\n\f\b \r";
      break;
    case '0':
      out_ << "\r\n\r\n";
      break;
    case '+':
      out_ << '\r';
      break;
    default:
      // The first record has no earlier line to end, so it starts the output directly.
      if (!first_) out_ << "\r\n";
      break;
  }
  first_ = false;
  out_ << text;
}

void RecordWriter::FatalStop() {
  if (!first_) out_ << "\r\n";
  out_ << "Stop - Program terminated.\r\n";
  out_.flush();
}

}  // namespace kestrel
