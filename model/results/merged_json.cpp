// The merged JSON file: the texts of the shards joined, nothing printed again.
#include "model/results/merged_writer.h"
#include "model/results/results_json.h"

namespace kestrel::results {
namespace {

// Supplies only the punctuation between the texts. Head leaves the object and its reports array
// open for the reports, and End closes them, so the calls must come in that order. Keys go between
// quotes unescaped and must already be in JSON form, as Members returns them.
class JsonMerged final : public MergedWriter {
 public:
  explicit JsonMerged(std::ostream& out) : out_(out) {}

  void Head(const std::vector<std::pair<std::string, std::string>>& members) override {
    out_ << '{';
    for (std::size_t m = 0; m < members.size(); ++m)
      out_ << (m > 0 ? "," : "") << '"' << members[m].first << "\":" << members[m].second;
    out_ << kReportsOpen;
  }

  void Report(const std::vector<Member>& report, const std::vector<std::string_view>& receptorArrays) override {
    // The separator gets the count of reports written before this one, so the first gets 0.
    out_ << ReportSeparator(written_++) << '{';
    for (std::size_t m = 0; m < report.size(); ++m) {
      out_ << (m > 0 ? "," : "") << '"' << report[m].key << "\":";
      // The report's own receptors are only the first tile's; the joined arrays take their place,
      // and the order of the members is kept.
      if (report[m].key == "receptors") out_ << JoinArrays(receptorArrays); else out_ << report[m].value;
    }
    out_ << '}';
  }

  void End() override { out_ << kReportsClose; }

 private:
  std::ostream& out_;
  long long written_ = 0;
};

}  // namespace

std::unique_ptr<MergedWriter> OpenMergedJson(std::ostream& out) { return std::make_unique<JsonMerged>(out); }

}  // namespace kestrel::results
