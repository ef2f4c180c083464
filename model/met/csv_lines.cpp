/*
 * Cuts a CSV text into rows one character at a time. Each call of Next resumes where the last one
 * stopped and counts line ends as it goes, those inside quotes too.
 */
#include "model/met/csv_lines.h"

namespace kestrel::met {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  return text.substr(0, kMark.size()) == kMark ? text.substr(kMark.size()) : text;
}

bool CsvLines::Next(std::vector<std::string>& fields) {
  for (;;) {
    if (at_ >= text_.size()) return false;
    // Kept apart from nextLine_, which moves on inside a quoted field that spans lines.
    line_ = nextLine_;
    fields.assign(1, std::string());
    bool quoted = false, anything = false;
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (quoted) {
        // A doubled quote inside quotes stands for one: "a""b" gives a"b.
        if (c == '"' && at_ < text_.size() && text_[at_] == '"') {
          fields.back() += '"';
          ++at_;
        } else if (c == '"') {
          quoted = false;
        } else {
          if (c == '\n') ++nextLine_;
          fields.back() += c;
        }
        continue;
      }
      if (c == '\n') {
        ++nextLine_;
        break;
      }
      // A CR is dropped only right before an LF; elsewhere it is kept as text.
      if (c == '\r' && at_ < text_.size() && text_[at_] == '\n') continue;
      // Set by a quote or comma too, so a line holding just "" is a row with one empty field,
      // while an empty line is skipped.
      anything = true;
      if (c == '"') quoted = true;
      else if (c == ',') fields.emplace_back();
      else fields.back() += c;
    }
    if (quoted) throw LocatedError{file_, line_, static_cast<int>(fields.size()), "", "a quote is not closed"};
    if (anything) return true;
  }
}

}  // namespace kestrel::met
