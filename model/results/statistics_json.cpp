// The JSON statistics file of a year: the head, then the rows under
// "statistics", one a line: HEAD,"statistics":[ \n ROW1 ,\n ROW2 ... \n]}\n.
// The merge of shards joins their texts in the same frame.
#include <memory>

#include "model/results/merged_statistics.h"
#include "model/results/statistics_head.h"
#include "model/results/statistics_table.h"
#include "model/results/year_file.h"

namespace kestrel::results {
namespace {

constexpr const char* kRowsOpen = ",\"statistics\":[";
constexpr const char* kRowsClose = "\n]}\n";
const char* RowSeparator(bool first) { return first ? "\n" : ",\n"; }

class JsonStatistics final : public YearFile {
 public:
  JsonStatistics(const std::filesystem::path& path, const YearInputs& inputs) : YearFile(path), inputs_(inputs) {}

  // Nothing is written before this call; head, rows and closing frame all go out here, from the
  // finished statistics.
  void Finished(const statistics::YearStatistics& s) override {
    out() << StatisticsHeadText(inputs_, s) << kRowsOpen;
    for (int i = 0; i < inputs_.job.NRECP; ++i)
      out() << RowSeparator(i == 0) << Dump(StatisticsRow(s, inputs_.job, i, inputs_.receptorBase));
    out() << kRowsClose;
  }

 private:
  // A copy, but its `job` is still a reference and its `placement` a pointer, so both must outlive
  // this object.
  YearInputs inputs_;
};

class JsonMergedStatistics final : public MergedStatistics {
 public:
  explicit JsonMergedStatistics(std::ostream& out) : out_(out) {}
  // The values are JSON texts already and go out unchanged. The keys are put between quotes
  // without escaping, so they must need none. Call this once, before the first Row.
  void Head(const std::vector<std::pair<std::string, std::string>>& members) override {
    out_ << '{';
    for (std::size_t m = 0; m < members.size(); ++m)
      out_ << (m > 0 ? "," : "") << '"' << members[m].first << "\":" << members[m].second;
    out_ << kRowsOpen;
  }
  void Row(std::string_view row) override {
    // The separator goes before the row, so the last row has no comma after it and End can close
    // the array directly. With no rows the frame still closes as an empty array.
    out_ << RowSeparator(first_) << row;
    first_ = false;
  }
  void End() override { out_ << kRowsClose; }

 private:
  // Not owned: the stream must live until End has been called.
  std::ostream& out_;
  bool first_ = true;
};

}  // namespace

std::unique_ptr<YearFile> OpenJsonStatistics(const std::filesystem::path& path, const YearInputs& inputs,
                                             std::string* error) {
  auto file = std::make_unique<JsonStatistics>(path, inputs);
  if (!file->Open(error)) return nullptr;
  return file;
}

std::unique_ptr<MergedStatistics> OpenMergedJsonStatistics(std::ostream& out) {
  return std::make_unique<JsonMergedStatistics>(out);
}

}  // namespace kestrel::results
