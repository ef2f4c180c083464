// The merged CSV file, row by row from the shards' JSON: every number keeps
// its text (the JSON and the CSV print a float alike); null is an empty field.
#include <nlohmann/json.hpp>

#include "model/results/merged_writer.h"
#include "model/results/csv_row.h"
#include "model/results/placement.h"

namespace kestrel::results {
namespace {

// Parsing removes the quotes and undoes the escapes. A missing member, which Find returns as an
// empty view, makes parse throw, and so does a value that is not a string.
std::string Text(std::string_view json) { return nlohmann::json::parse(json).get<std::string>(); }

// A missing member gives an empty field just as null does.
std::string NumberOrEmpty(std::string_view json) { return json.empty() || json == "null" ? std::string() : std::string(json); }

// Head has to come first: it sets the link count, the pollutant and the world frame that the rows
// of each later report use.
class CsvMerged final : public MergedWriter {
 public:
  explicit CsvMerged(std::ostream& out) : out_(out) {}

  void Head(const std::vector<std::pair<std::string, std::string>>& members) override {
    std::vector<std::string> names;
    for (const auto& [key, value] : members) {
      if (key == "origin") {
        const std::vector<Member> origin = Members(value);
        // All three numbers must read, or world_ stays false and the file gets no world columns.
        // PlacementMembers wrote them as doubles that read back exactly.
        world_ = ReadDouble(Find(origin, "x"), &frame_.originX) && ReadDouble(Find(origin, "y"), &frame_.originY) &&
                 ReadDouble(Find(origin, "crs_units_per_length_unit"), &frame_.perLengthUnit);
      }
      if (key == "links_input")
        for (std::string_view link : Elements(value)) names.push_back(Text(Find(Members(link), "name")));
      if (key == "pollutant") pollutant_ = Text(Find(Members(value), "name"));
    }
    nLinks_ = static_cast<int>(names.size());
    // Written only after the loop, so the members may come in any order.
    out_ << CsvHeader(names, world_) << "\r\n";
  }

  void Report(const std::vector<Member>& report, const std::vector<std::string_view>& receptorArrays) override {
    std::vector<std::pair<int, std::string>> runs;
    for (std::string_view run : Elements(Find(report, "runs"))) {
      const std::vector<Member> m = Members(run);
      runs.emplace_back(std::stoi(std::string(Find(m, "index"))), Text(Find(m, "name")));
    }
    // The lead is the same for each row of a report, so it is made once; reports are numbered from
    // 1.
    const std::string lead = CsvReportLead(++reports_, Text(Find(report, "kind")), runs);
    const std::string unit = Text(Find(report, "unit"));
    std::vector<std::string> shares;
    // Rows follow the order of the arrays and of the receptors in them; nothing is sorted here, so
    // the caller must pass the tiles in receptor order.
    for (std::string_view array : receptorArrays)
      for (std::string_view receptor : Elements(array)) {
        const std::vector<Member> r = Members(receptor);
        CsvReceptor row{std::string(Find(r, "index")), Text(Find(r, "name")),
                                       NumberOrEmpty(Find(r, "x")), NumberOrEmpty(Find(r, "y")),
                                       NumberOrEmpty(Find(r, "z")), pollutant_, unit,
                                       NumberOrEmpty(Find(r, "concentration")), NumberOrEmpty(Find(r, "ambient")),
                                       NumberOrEmpty(Find(r, "bearing"))};
        if (world_) {
          // Worked out from the coordinate's text, so "0.1" counts as the double 0.1 and not as a
          // widened float. An empty coordinate gives an empty world field.
          row.xWorld = WorldText(frame_.originX, frame_.perLengthUnit, row.x);
          row.yWorld = WorldText(frame_.originY, frame_.perLengthUnit, row.y);
        }
        shares.clear();
        for (std::string_view share : Elements(Find(r, "links"))) shares.push_back(NumberOrEmpty(share));
        // The JSON of a group report has an empty links array, so shares can hold fewer entries
        // than nLinks_.
        out_ << CsvReceptorRow(lead, row, shares, nLinks_, world_) << "\r\n";
      }
  }

  // The last row ends the table, so there is no closing text to write.
  void End() override {}

 private:
  std::ostream& out_;
  long long reports_ = 0;
  int nLinks_ = 0;
  std::string pollutant_;
  bool world_ = false;  // the job has a place on the earth: world columns
  WorldFrame frame_;
};

}  // namespace

std::unique_ptr<MergedWriter> OpenMergedCsv(std::ostream& out) { return std::make_unique<CsvMerged>(out); }

}  // namespace kestrel::results
