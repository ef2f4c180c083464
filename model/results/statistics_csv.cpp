// The CSV statistics file of a year: a header row of the columns, then one
// row per receptor (CR LF). The merge of shards writes the same rows from
// the rows' JSON texts: strings unquoted and quoted again for CSV, numbers
// as their text, null as nothing, as the writer prints them.
#include <memory>
#include <nlohmann/json.hpp>

#include "model/results/csv_row.h"
#include "model/results/json_spans.h"
#include "model/results/merged_statistics.h"
#include "model/results/statistics_head.h"
#include "model/results/statistics_table.h"
#include "model/results/year_file.h"

namespace kestrel::results {
namespace {

class CsvStatistics final : public YearFile {
 public:
  CsvStatistics(const std::filesystem::path& path, const YearInputs& inputs) : YearFile(path), inputs_(inputs) {}

  void Finished(const statistics::YearStatistics& s) override {
    for (int i = 0; i < inputs_.job.NRECP; ++i) {
      const Json row = StatisticsRow(s, inputs_.job, i, inputs_.receptorBase);
      if (i == 0) WriteCsvHeader(out(), StatisticsColumns(row));
      WriteCsvRow(out(), row);
    }
  }

 private:
  YearInputs inputs_;
};

// A row member's JSON text as a CSV field.
std::string Cell(std::string_view value) {
  if (value == "null") return "";
  if (!value.empty() && value.front() == '"') return CsvField(nlohmann::json::parse(value).get<std::string>());
  return std::string(value);
}

class CsvMergedStatistics final : public MergedStatistics {
 public:
  explicit CsvMergedStatistics(std::ostream& out) : out_(out) {}
  void Head(const std::vector<std::pair<std::string, std::string>>&) override {}
  void Row(std::string_view row) override {
    const std::vector<Member> cells = Members(row);
    if (first_) {
      for (std::size_t c = 0; c < cells.size(); ++c) out_ << (c > 0 ? "," : "") << CsvField(cells[c].key);
      out_ << "\r\n";
      first_ = false;
    }
    for (std::size_t c = 0; c < cells.size(); ++c) out_ << (c > 0 ? "," : "") << Cell(cells[c].value);
    out_ << "\r\n";
  }
  void End() override {}

 private:
  std::ostream& out_;
  bool first_ = true;
};

}  // namespace

std::unique_ptr<YearFile> OpenCsvStatistics(const std::filesystem::path& path, const YearInputs& inputs,
                                            std::string* error) {
  auto file = std::make_unique<CsvStatistics>(path, inputs);
  if (!file->Open(error)) return nullptr;
  return file;
}

std::unique_ptr<MergedStatistics> OpenMergedCsvStatistics(std::ostream& out) {
  return std::make_unique<CsvMergedStatistics>(out);
}

}  // namespace kestrel::results
