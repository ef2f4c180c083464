/*
 * Writes the hourly table as CSV text. The constructor prepares what stays the same from hour to
 * hour: the header, the link names and the leading fields of each receptor's rows. Start opens the
 * file and writes the header, so it has to run before any block is written. FormatBlock then turns
 * a block's results into rows in the caller's string without changing the writer, and WriteBlock
 * streams that text as it is.
 */
#include "model/results/hourly_csv.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "model/met/hour_time.h"
#include "model/results/csv_row.h"
#include "model/results/labels.h"

namespace kestrel::results {
namespace {

// A value that is not finite appends nothing, so its field stays empty between the commas. Without
// a precision, to_chars gives the shortest text that reads back to the same float, which fits
// easily in 32 characters.
void AppendNumber(std::string& text, float value) {
  if (!std::isfinite(value)) return;
  char buffer[32];
  text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

class HourlyWriter final : public YearFile {
 public:
  HourlyWriter(const std::filesystem::path& path, const Job& job, int base, HourlyShares shares)
      : YearFile(path), shares_(shares) {
    // No more columns than links: top 10 in a job of 4 links gives 4 pairs. AppendTop relies on
    // this bound, since partial_sort's middle must not lie past the end of the link order.
    const int n = shares.kind == HourlyShares::Kind::kTop ? std::min(shares.top, job.NLINK) : 0;
    shares_.top = n;
    for (int j = 0; j < job.NLINK; ++j) linkNames_.push_back(CsvField(LinkName(job, j)));
    for (int i = 0; i < job.NRECP; ++i) {
      const Receptor& r = job.receptors[i];
      // With base 200, the job's first receptor is numbered 201, its number in the whole deck.
      std::string lead = std::to_string(base + i + 1) + "," + CsvField(ReceptorName(job, i, base)) + ",";
      AppendNumber(lead, r.XR);
      lead += ',';
      AppendNumber(lead, r.YR);
      lead += ',';
      receptorLeads_.push_back(std::move(lead));
    }
    header_ = "time,receptor,name,x,y,concentration";
    for (int k = 1; k <= n; ++k) header_ += ",link_" + std::to_string(k) + ",share_" + std::to_string(k);
    if (shares.kind == HourlyShares::Kind::kAll)
      for (int j = 0; j < job.NLINK; ++j) header_ += "," + ShareColumn(j + 1, LinkName(job, j));
    header_ += "\r\n";
  }

  bool Start(std::string* error) {
    if (!Open(error)) return false;
    out() << header_;
    return true;
  }

  // Only with all shares does a row carry a field for every link; with the top N its length is
  // bounded by N.
  std::size_t TextBytesPerPair() const override { return shares_.kind == HourlyShares::Kind::kAll ? 12 : 0; }

  void FormatBlock(const year::HourBlock& b, std::string& text) const override {
    const std::string time = met::TimeText(b.hour.time) + ",";
    for (int i = 0; i < b.job.NRECP; ++i) {
      text += time;
      // The leads are indexed by the job's receptor, the results by the place in the block: with
      // firstReceptor 200, row 3 takes lead 203 but total[3].
      text += receptorLeads_[static_cast<std::size_t>(b.firstReceptor + i)];
      AppendNumber(text, b.results.total[i]);
      if (shares_.kind == HourlyShares::Kind::kTop) AppendTop(text, b, i);
      if (shares_.kind == HourlyShares::Kind::kAll)
        for (int j = 0; j < b.job.NLINK; ++j) {
          text += ',';
          AppendNumber(text, b.results.C[i][j]);
        }
      text += "\r\n";
    }
  }

  void WriteBlock(std::string_view text) override { out() << text; }

 private:
  // The N largest shares of receptor i, largest first.
  void AppendTop(std::string& text, const year::HourBlock& b, int i) const {
    // One per thread, since several threads may format at once; kept between calls so that a row
    // need not allocate again.
    thread_local std::vector<int> order;
    order.resize(static_cast<std::size_t>(b.job.NLINK));
    for (int j = 0; j < b.job.NLINK; ++j) order[static_cast<std::size_t>(j)] = j;
    // Ties go to the lower link, because partial_sort is not stable: shares 0.2, 0.5, 0.2 give the
    // order 1, 0, 2.
    const auto larger = [&](int x, int y) {
      const float cx = b.results.C[i][x], cy = b.results.C[i][y];
      return cx > cy || (cx == cy && x < y);
    };
    std::partial_sort(order.begin(), order.begin() + shares_.top, order.end(), larger);
    for (int k = 0; k < shares_.top; ++k) {
      const int j = order[static_cast<std::size_t>(k)];
      text += ',';
      text += linkNames_[static_cast<std::size_t>(j)];
      text += ',';
      AppendNumber(text, b.results.C[i][j]);
    }
  }

  HourlyShares shares_;
  std::vector<std::string> linkNames_, receptorLeads_;
  std::string header_;
};

}  // namespace

std::unique_ptr<YearFile> OpenHourlyFile(const std::filesystem::path& path, const Job& job, int receptorBase,
                                           HourlyShares shares, std::string* error) {
  auto file = std::make_unique<HourlyWriter>(path, job, receptorBase, shares);
  // The header is already written when the caller gets the file; if opening fails, the result is
  // null.
  if (!file->Start(error)) return nullptr;
  return file;
}

}  // namespace kestrel::results
