// The model's report as pages, read from its bytes where they lie: the pages
// are found in one pass over the bytes (a form feed starts a page) and a
// page's lines are made only when it is shown, so a report of a hundred
// thousand pages opens as fast as one of ten.
//
// A page's lines are what a line printer would leave: the carriage-control
// bytes around a form feed (the form feed itself, backspace) are not shown,
// and of a line holding lone CRs the text after the last one is kept. Lines
// end at LF or CR LF; bytes are Latin-1. The line end the model writes before
// its first page starts no page of its own.
#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace zph {

class ReportPages {
 public:
  ReportPages() = default;
  // Pages over `bytes`, which `source` keeps alive (a mapped file).
  ReportPages(std::shared_ptr<const void> source, std::string_view bytes);

  int Count() const { return static_cast<int>(starts_.size()); }
  QStringList Lines(int page) const;  // 0-based
  std::size_t Size() const { return bytes_.size(); }

 private:
  std::shared_ptr<const void> source_;
  std::string_view bytes_;
  std::vector<std::size_t> starts_;  // byte offset of each page's first line
};

}  // namespace zph
