// The JSON results file. Its keys come in a fixed order with the reports
// last, while the dropped runs and the number of runs are known only at the
// end: the reports go to a spill file beside the target as they come, one
// per line, and Commit writes the head and then copies the spill.
#include <cerrno>
#include <cmath>
#include <fstream>

#include "model/files/atomic_file.h"
#include "model/files/scratch_file.h"
#include "model/results/deck_hash.h"
#include "model/results/formats.h"
#include "model/results/labels.h"
#include "model/results/results_json.h"
#include "model/driver/version.h"

namespace kestrel::results {
namespace {

// A float, or null where it has no number.
Json Number(float value) { return std::isfinite(value) ? Json(value) : Json(nullptr); }

// An object's text without its closing brace, to be continued.
std::string OpenObject(const Json& object) {
  std::string text = Dump(object);
  text.pop_back();
  return text;
}

// The head's text without its closing brace, with `placement` (members
// already as text: their numbers are doubles) after "length_unit".
std::string OpenHead(const Json& head, const std::string& placement) {
  if (placement.empty()) return OpenObject(head);
  std::string text = "{";
  for (const auto& [key, value] : head.items()) {
    if (text.size() > 1) text += ',';
    text += Dump(Json(key)) + ":" + Dump(value);
    if (key == "length_unit") text += "," + placement;
  }
  return text;
}

// A shard's receptor i is the deck's receptor base + i + 1.
Json ReceptorsInput(const Job& job, int base) {
  Json list = Json::array();
  for (int i = 0; i < job.NRECP; ++i) {
    const Receptor& r = job.receptors[i];
    list.push_back({{"index", base + i + 1}, {"name", ReceptorName(job, i, base)},
                    {"x", Number(r.XR)}, {"y", Number(r.YR)}, {"z", Number(r.ZR)}});
  }
  return list;
}

Json LinksInput(const Job& job) {
  Json list = Json::array();
  for (int j = 0; j < job.NLINK; ++j) {
    const Link& l = job.links[j];
    Json link = {{"index", j + 1}, {"name", LinkName(job, j)}, {"type", l.TYPE},
                 {"x1", Number(l.XL1)}, {"y1", Number(l.YL1)}, {"x2", Number(l.XL2)}, {"y2", Number(l.YL2)},
                 {"height", Number(l.HL)}, {"width", Number(l.WL)}};
    if (l.IsCanyon()) {
      link["mixw_left"] = Number(l.MIXWB);
      link["mixw_right"] = Number(l.MIXWA);
    }
    if (l.TYPE == kIntersection) link["stop_line"] = Number(l.STPL);
    list.push_back(std::move(link));
  }
  return list;
}

class JsonResults final : public ResultsFile {
 public:
  JsonResults(const std::filesystem::path& path, std::string_view deckBytes, const Placement* placement)
      : file_(path), deckHash_(Sha256Hex(deckBytes)) {
    if (placement) placement_ = *placement;
  }

  // The spill file beside the name as given: the target may be a device.
  bool Open(std::string* error) {
    std::error_code ec;
    if (!file_.Open(error)) return false;
    if (spill_.Create(file_.target(), 0600, false, &ec)) return true;
    *error = files::WriteError(file_.target(), ec);
    return false;
  }

  void ShardPart(Range runs, Range receptors, int deckReceptors) override {
    shardRuns_ = runs;
    base_ = receptors.first - 1;
    deckReceptors_ = deckReceptors;
  }

  void JobRead(const Job& job) override {
    NRECP_ = job.NRECP;
    if (deckReceptors_ == 0) deckReceptors_ = job.NRECP;
    job_ = {{"title", Trimmed(job.JOB.view())},
            {"pollutant", {{"name", Trimmed(job.POLLUTANT.view())}, {"type", job.PTYP}, {"unit", ValueUnit(job)}}},
            {"length_unit", LengthUnit(job)},
            {"receptors_input", ReceptorsInput(job, base_)},
            {"links_input", LinksInput(job)}};
    if (placement_) placementMembers_ = PlacementMembers(*placement_, FrameOf(*placement_, job.SCALE));
  }

  void ReportDone(const ReportView& report) override {
    std::ostream& out = spill_.stream();
    out << ReportSeparator(reports_++);
    WriteReport(out, report);
  }

  void RunDropped(int run, std::string_view name, std::string_view reason) override {
    dropped_.push_back({{"run", run}, {"name", Trimmed(name)}, {"reason", std::string(reason)}});
  }

  void RunWarning(int run, std::string_view name, std::string_view warning) override {
    warnings_.push_back({{"run", run}, {"name", Trimmed(name)}, {"warning", std::string(warning)}});
  }

  void Finished(int runs) override { runs_ = runs; }
  void Refused(std::string_view) override {}

  // The head, known only now, then the reports from the spill file.
  bool Prepare(std::string* error) override {
    std::error_code ec;
    if (!spill_.Drain(&ec)) {
      *error = files::WriteError(file_.target(), ec);
      file_.Discard();
      spill_.Remove();
      return false;
    }
    std::ifstream reports(spill_.path(), std::ios::binary);
    std::ostream& out = file_.stream();
    out << OpenHead(Head(), placementMembers_) << kReportsOpen;
    if (reports_ > 0) out << reports.rdbuf();
    out << kReportsClose;
    reports.close();
    spill_.Remove();
    return file_.Prepare(error);
  }

  bool Publish(std::string* error) override { return file_.Publish(error); }

  void Discard() override {
    file_.Discard();
    spill_.Remove();
    RemoveStale(file_.target());
  }

 private:
  Json Head() const {
    Json head = {{"program", "Kestrel"},
                 {"version", std::string(kVersion)},
                 // The deck's counts let a merge of shards find a missing one.
                 {"deck", {{"sha256", deckHash_}, {"runs", runs_}, {"receptors", deckReceptors_}}},
                 {"runs", {shardRuns_.Whole() ? 1 : shardRuns_.first, shardRuns_.Whole() ? runs_ : shardRuns_.last}},
                 {"receptors", {base_ + 1, base_ + NRECP_}}};
    for (const auto& [key, value] : job_.items()) head[key] = value;
    head["dropped"] = dropped_;
    head["warnings"] = warnings_;
    return head;
  }

  // One report, receptor by receptor: a large job's report never stands
  // whole in memory.
  void WriteReport(std::ostream& out, const ReportView& r) const {
    Json runs = Json::array();
    for (int k = 0; k < r.Runs(); ++k) {
      const float ambient = r.IsGroup() ? r.results.groupRuns[k].AMB : r.run.AMB;
      runs.push_back({{"index", r.firstRun + k}, {"name", Trimmed(r.runNames[k].view())}, {"ambient", Number(ambient)}});
    }
    const Json head = {{"kind", KindName(r.kind)}, {"runs", runs}, {"unit", ValueUnit(r.job)}};
    out << OpenObject(head) << ",\"receptors\":[";
    MadeInOrder<std::string>(
        r.tasks, r.job.NRECP, [&](int i, std::string& text) { text = Dump(ReceptorResult(r, i)); },
        [&](int i, const std::string& text) { out << (i > 0 ? "," : "") << text; }, ReceptorsPerTask(r.job));
    out << "]}";
  }

  Json ReceptorResult(const ReportView& r, int i) const {
    const Receptor& p = r.job.receptors[i];
    Json receptor = {{"index", base_ + i + 1}, {"name", ReceptorName(r.job, i, base_)},
                     {"x", Number(p.XR)}, {"y", Number(p.YR)}, {"z", Number(p.ZR)},
                     {"concentration", Number(r.Concentration(i))},
                     // A group's runs each have their own ambient value (see its runs).
                     {"ambient", r.IsGroup() ? Json(nullptr) : Number(r.run.AMB)}};
    // Only a worst-case run has a bearing of its own (each hour of a hybrid
    // group has its own, and the report prints none): null elsewhere.
    receptor["bearing"] = r.kind == ReportKind::kWorstCase ? Number(r.Bearing(i)) : Json(nullptr);
    Json links = Json::array();
    if (!r.IsGroup())
      for (int j = 0; j < r.job.NLINK; ++j) links.push_back(Number(r.LinkShare(i, j)));
    receptor["links"] = std::move(links);
    return receptor;
  }

  files::AtomicFile file_;
  files::ScratchFile spill_;
  std::string deckHash_;
  std::optional<Placement> placement_;
  std::string placementMembers_;
  Json job_ = Json::object();
  Json dropped_ = Json::array();
  Json warnings_ = Json::array();
  int NRECP_ = 0, runs_ = 0;
  Range shardRuns_;
  int base_ = 0, deckReceptors_ = 0;
  long long reports_ = 0;
};

}  // namespace

std::unique_ptr<ResultsFile> OpenJsonResults(const std::filesystem::path& path, std::string_view deckBytes,
                                             std::string* error, const Placement* placement) {
  auto file = std::make_unique<JsonResults>(path, deckBytes, placement);
  if (!file->Open(error)) return nullptr;
  return file;
}

// The head with the receptors and links as read; a report's runs and a
// receptor object each, with a share per link of a single run; a dropped
// run's entry in the head.
double JsonHeadBytes(double receptors, double links) { return 400 + 80 * receptors + 150 * links; }

double JsonReportBytes(int runs, double receptors, double links) {
  if (runs == 0) return 100;
  return 80 + 50.0 * runs + receptors * (130 + (runs > 1 ? 0 : kEstimatedShareChars * links));
}

}  // namespace kestrel::results
