// The CSV results file: a header row, then one row per report and receptor
// as the reports complete, RFC 4180 (CR LF rows, fields with a comma, quote
// or line break quoted, quotes doubled).
#include <cmath>

#include "model/files/atomic_file.h"
#include "model/results/labels.h"
#include "model/results/number_text.h"
#include "model/results/writers.h"

namespace kestrel::results {
namespace {

std::string Field(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

// "3 Peak hour"; the runs of a group joined by "; ".
std::string RunsField(const ReportView& r) {
  std::string text;
  for (int k = 0; k < r.Runs(); ++k) {
    if (k > 0) text += "; ";
    text += std::to_string(r.firstRun + k) + " " + Trimmed(r.runNames[k].view());
  }
  return text;
}

class CsvResults final : public ResultsFile {
 public:
  explicit CsvResults(const std::filesystem::path& path) : file_(path) {}
  bool Open(std::string* error) { return file_.Open(error); }

  void ShardPart(Range, Range receptors, int) override { base_ = receptors.first - 1; }

  void JobRead(const Job& job) override {
    std::string row = "report,kind,run,receptor,x,y,z,concentration,ambient,bearing";
    for (int j = 0; j < job.NLINK; ++j) row += "," + Field(LinkName(job, j));
    file_.stream() << row << "\r\n";
  }

  void ReportDone(const ReportView& r) override {
    ++reports_;
    const std::string lead = std::to_string(reports_) + "," + std::string(KindName(r.kind)) + "," + Field(RunsField(r)) + ",";
    std::string row;
    for (int i = 0; i < r.job.NRECP; ++i) {
      const Receptor& p = r.job.receptors[i];
      row = lead + Field(ReceptorName(r.job, i, base_));
      for (float v : {p.XR, p.YR, p.ZR, r.Concentration(i)}) row += "," + NumberText(v);
      row += "," + (r.IsGroup() ? std::string() : NumberText(r.run.AMB));
      row += "," + (r.kind == ReportKind::kWorstCase ? NumberText(r.Bearing(i)) : std::string());
      for (int j = 0; j < r.job.NLINK; ++j) row += "," + (r.IsGroup() ? std::string() : NumberText(r.LinkShare(i, j)));
      file_.stream() << row << "\r\n";
    }
  }

  void RunDropped(int, std::string_view, std::string_view) override {}
  void Finished(int) override {}
  void Refused(std::string_view) override {}

  bool Commit(std::string* error) override { return file_.Commit(error); }
  void Discard() override {
    file_.Discard();
    RemoveStale(file_.target());
  }

 private:
  files::AtomicFile file_;
  long long reports_ = 0;
  int base_ = 0;  // a shard's receptor i is the deck's receptor base_ + i + 1
};

}  // namespace

std::unique_ptr<ResultsFile> OpenCsvResults(const std::filesystem::path& path, std::string* error) {
  auto file = std::make_unique<CsvResults>(path);
  if (!file->Open(error)) return nullptr;
  return file;
}

}  // namespace kestrel::results
