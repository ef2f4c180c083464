// The CSV results file: a header row, then one row per report and receptor
// as the reports complete, RFC 4180 (CR LF rows, fields with a comma, quote
// or line break quoted, quotes doubled).
#include <cmath>
#include <optional>

#include "model/files/atomic_file.h"
#include "model/results/csv_row.h"
#include "model/results/labels.h"
#include "model/results/number_text.h"
#include "model/results/formats.h"

namespace kestrel::results {
namespace {

// The runs of a report with their deck positions.
std::vector<std::pair<int, std::string>> Runs(const ReportView& r) {
  std::vector<std::pair<int, std::string>> runs;
  for (int k = 0; k < r.Runs(); ++k) runs.emplace_back(r.firstRun + k, Trimmed(r.runNames[k].view()));
  return runs;
}

class CsvResults final : public ResultsFile {
 public:
  CsvResults(const std::filesystem::path& path, const Placement* placement) : file_(path) {
    if (placement) placement_ = *placement;
  }
  bool Open(std::string* error) { return file_.Open(error); }

  void ShardPart(Range, Range receptors, int) override { base_ = receptors.first - 1; }

  void JobRead(const Job& job) override {
    std::vector<std::string> names;
    for (int j = 0; j < job.NLINK; ++j) names.push_back(LinkName(job, j));
    file_.stream() << CsvHeader(names, placement_.has_value()) << "\r\n";
    pollutant_ = Trimmed(job.POLLUTANT.view());
    if (placement_) frame_ = FrameOf(*placement_, job.SCALE);
  }

  void ReportDone(const ReportView& r) override {
    const std::string lead = CsvReportLead(++reports_, KindName(r.kind), Runs(r));
    MadeInOrder<std::string>(
        r.tasks, r.job.NRECP, [&](int i, std::string& row) { row = Row(r, lead, i); },
        [&](int, const std::string& row) { file_.stream() << row << "\r\n"; }, ReceptorsPerTask(r.job));
  }

  // Receptor i's row of report r.
  std::string Row(const ReportView& r, const std::string& lead, int i) const {
    std::vector<std::string> shares;
    const Receptor& p = r.job.receptors[i];
    CsvReceptor receptor{std::to_string(base_ + i + 1), ReceptorName(r.job, i, base_),
                         NumberText(p.XR), NumberText(p.YR), NumberText(p.ZR),
                         pollutant_, std::string(ValueUnit(r.job)), NumberText(r.Concentration(i)),
                         r.IsGroup() ? std::string() : NumberText(r.run.AMB),
                         r.kind == ReportKind::kWorstCase ? NumberText(r.Bearing(i)) : std::string()};
    if (placement_) {
      receptor.xWorld = WorldText(frame_.originX, frame_.perLengthUnit, receptor.x);
      receptor.yWorld = WorldText(frame_.originY, frame_.perLengthUnit, receptor.y);
    }
    if (!r.IsGroup())
      for (int j = 0; j < r.job.NLINK; ++j) shares.push_back(NumberText(r.LinkShare(i, j)));
    return CsvReceptorRow(lead, receptor, shares, r.job.NLINK, placement_.has_value());
  }

  void RunDropped(int, std::string_view, std::string_view) override {}
  void Finished(int) override {}
  void Refused(std::string_view) override {}

  bool Prepare(std::string* error) override { return file_.Prepare(error); }
  bool Publish(std::string* error) override { return file_.Publish(error); }
  void Discard() override {
    file_.Discard();
    RemoveStale(file_.target());
  }

 private:
  files::AtomicFile file_;
  long long reports_ = 0;
  std::string pollutant_;  // the pollutant's name, as the JSON file gives it
  int base_ = 0;  // a shard's receptor i is the deck's receptor base_ + i + 1
  std::optional<Placement> placement_;
  WorldFrame frame_;
};

}  // namespace

std::unique_ptr<ResultsFile> OpenCsvResults(const std::filesystem::path& path, std::string_view, std::string* error,
                                            const Placement* placement) {
  auto file = std::make_unique<CsvResults>(path, placement);
  if (!file->Open(error)) return nullptr;
  return file;
}

// The header row; a row per receptor: its fields, and a share per link of a
// single run or a field per run of a group.
double CsvHeadBytes(double, double links) { return 150 + 25 * links; }

double CsvReportBytes(int runs, double receptors, double links) {
  if (runs == 0) return 0;
  return receptors * (110 + (runs > 1 ? 11.0 * runs + links : kEstimatedShareChars * links));
}

}  // namespace kestrel::results
