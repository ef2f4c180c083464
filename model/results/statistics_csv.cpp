// The CSV statistics file of a year: a header row of the columns, then one
// row per receptor (CR LF). The merge of shards writes the same rows from
// the rows' JSON texts: strings unquoted and quoted again for CSV, numbers
// as their text, null as nothing, as the writer prints them. A job placed on
// the earth (a NAME.prj beside its deck) ends each row with x_world and
// y_world, the receptor in the CRS, so the file drops onto a GIS map; the
// JSON form carries the CRS and origin in its head instead.
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>

#include "model/results/csv_row.h"
#include "model/results/json_spans.h"
#include "model/results/merged_statistics.h"
#include "model/results/placement.h"
#include "model/results/statistics_head.h"
#include "model/results/statistics_table.h"
#include "model/results/year_file.h"

namespace kestrel::results {
namespace {

class CsvStatistics final : public YearFile {
 public:
  CsvStatistics(const std::filesystem::path& path, const YearInputs& inputs) : YearFile(path), inputs_(inputs) {}

  void Finished(const statistics::YearStatistics& s) override {
    std::optional<WorldFrame> frame;
    if (inputs_.placement) frame = FrameOf(*inputs_.placement, inputs_.job.SCALE);
    for (int i = 0; i < inputs_.job.NRECP; ++i) {
      Json row = StatisticsRow(s, inputs_.job, i, inputs_.receptorBase);
      if (frame) {
        row["x_world"] = WorldText(frame->originX, frame->perLengthUnit, CsvCell(row["x"]));
        row["y_world"] = WorldText(frame->originY, frame->perLengthUnit, CsvCell(row["y"]));
      }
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
  void Head(const std::vector<std::pair<std::string, std::string>>& members) override {
    for (const auto& [key, value] : members)
      if (key == "origin") {
        const std::vector<Member> origin = Members(value);
        WorldFrame frame;
        if (ReadDouble(Find(origin, "x"), &frame.originX) && ReadDouble(Find(origin, "y"), &frame.originY) &&
            ReadDouble(Find(origin, "crs_units_per_length_unit"), &frame.perLengthUnit))
          frame_ = frame;
      }
  }
  void Row(std::string_view row) override {
    const std::vector<Member> cells = Members(row);
    if (first_) {
      for (std::size_t c = 0; c < cells.size(); ++c) out_ << (c > 0 ? "," : "") << CsvField(cells[c].key);
      if (frame_) out_ << ",x_world,y_world";
      out_ << "\r\n";
      first_ = false;
    }
    for (std::size_t c = 0; c < cells.size(); ++c) out_ << (c > 0 ? "," : "") << Cell(cells[c].value);
    if (frame_)
      out_ << ',' << WorldText(frame_->originX, frame_->perLengthUnit, Cell(Find(cells, "x"))) << ','
           << WorldText(frame_->originY, frame_->perLengthUnit, Cell(Find(cells, "y")));
    out_ << "\r\n";
  }
  void End() override {}

 private:
  std::ostream& out_;
  bool first_ = true;
  std::optional<WorldFrame> frame_;  // the head's origin: the rows end with world columns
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
