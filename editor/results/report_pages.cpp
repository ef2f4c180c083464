/*
 * Finds where each page of a printed report begins and turns a single page into text when it is
 * asked for. The constructor fills starts_ with ascending byte offsets; Lines cuts the bytes
 * between two neighbouring offsets into lines and passes each through ShownLine. The offsets point
 * into bytes_, a view that stays readable only while source_ holds its owner.
 */
#include "editor/results/report_pages.h"

#include <cstring>

namespace zph {
namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\b'; }

std::size_t LineStart(std::string_view bytes, std::size_t at) {
  const std::size_t lf = at == 0 ? std::string_view::npos : bytes.rfind('\n', at - 1);
  return lf == std::string_view::npos ? 0 : lf + 1;
}

QString ShownLine(std::string_view line) {
  // The CR of a CR LF must go first: otherwise it would be the last CR found below, and AAA CR BBB
  // CR would come out empty instead of as BBB.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::size_t cr = line.rfind('\r');
  if (cr != std::string_view::npos) line.remove_prefix(cr + 1);
  QString text = QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
  text.remove(QLatin1Char('\f'));
  text.remove(QLatin1Char('\b'));
  return text;
}

}  // namespace

ReportPages::ReportPages(std::shared_ptr<const void> source, std::string_view bytes)
    : source_(std::move(source)), bytes_(bytes) {
  starts_.push_back(0);
  bool first = true;
  for (std::size_t at = 0; at < bytes_.size();) {
    const void* found = std::memchr(bytes_.data() + at, '\f', bytes_.size() - at);
    if (!found) break;
    const std::size_t ff = static_cast<std::size_t>(static_cast<const char*>(found) - bytes_.data());
    // The page begins with the whole line that holds the form feed. For CR LF FF A CR LF FF B the
    // first offset moves from 0 to 2, as only blanks precede it, and the second page adds 6.
    const std::size_t start = LineStart(bytes_, ff);
    bool blankBefore = first;
    for (std::size_t i = 0; blankBefore && i < start; ++i) blankBefore = Blank(bytes_[i]);
    if (blankBefore)
      starts_[0] = start;
    else if (start != starts_.back())
      starts_.push_back(start);
    first = false;
    // The next form feed on a later line starts the next page.
    const std::size_t lf = bytes_.find('\n', ff);
    at = lf == std::string_view::npos ? bytes_.size() : lf + 1;
  }
}

QStringList ReportPages::Lines(int page) const {
  QStringList lines;
  if (page < 0 || page >= Count()) return lines;
  const std::size_t begin = starts_[page];
  const std::size_t end = page + 1 < Count() ? starts_[page + 1] : bytes_.size();
  for (std::size_t at = begin; at < end;) {
    std::size_t lf = bytes_.find('\n', at);
    if (lf == std::string_view::npos || lf >= end) lf = end;
    lines << ShownLine(bytes_.substr(at, lf - at));
    at = lf + 1;
  }
  // An empty report still counts one page, which shows as one empty line.
  if (lines.isEmpty()) lines << QString();
  return lines;
}

}  // namespace zph
