/*
 * Writes the computed hours of a year back as a deck. Start opens the file and copies the job
 * text, then each HourDone call with a run appends that run's records. The traffic and emission
 * values last written are kept in last_ and decide whether an hour repeats them, so the calls must
 * come in the order the runs are to stand in the file. The job is held by reference and must
 * outlive the writer.
 */
#include "model/results/hourly_deck.h"

#include <cstring>

#include "model/results/number_text.h"

namespace kestrel::results {
namespace {

class DeckWriter final : public YearFile {
 public:
  DeckWriter(const std::filesystem::path& path, const Job& job) : YearFile(path), job_(job) {}

  bool Start(std::string_view jobText, std::string* error) {
    if (!Open(error)) return false;
    out() << jobText;
    // The job part's last line may lack its line end.
    if (!jobText.empty() && jobText.back() != '\n') out() << "\r\n";
    return true;
  }

  void HourDone(const year::YearHour&, statistics::HourKind, const Run* run) override {
    // An hour without a run leaves first_ and last_ alone, so the next run is still compared with
    // the last one written.
    if (!run) return;
    const bool newTraffic = first_ || !Same(run->VPHL, last_.VPHL);
    const bool newEmission = first_ || !Same(run->EFL, last_.EFL);
    const bool newIntersections = first_ && job_.nIntersections > 0;
    std::ostream& out = this->out();
    // The digits announce which records follow, so they must agree with the conditions below: a
    // first run with intersections starts with 11111, a later one with new traffic only with
    // 11001, one with nothing new with 10001.
    out << '1' << (newTraffic ? '1' : '0') << (newEmission ? '1' : '0') << (newIntersections ? '1' : '0') << '1'
        << run->RUNNAME.view() << "\r\n";
    if (newTraffic) Values(out, run->VPHL);
    if (newEmission) Values(out, run->EFL);
    for (int p = 0; newIntersections && p < job_.nIntersections; ++p) {
      const IntersectionRunData& d = run->intersection[p];
      out << d.NCYC << ' ' << d.NDLA << ' ' << NumberText(d.VPHO) << ' ' << NumberText(d.EFI) << ' '
          << NumberText(d.IDT1) << ' ' << NumberText(d.IDT2) << "\r\n";
    }
    out << NumberText(run->BRG) << ' ' << NumberText(run->U) << ' ' << run->CLAS << ' ' << NumberText(run->MIXH)
        << ' ' << NumberText(run->SIGTH) << ' ';
    // With PTYP 2 the line ends in five values and leaves out AMB; otherwise it ends in AMB and
    // TEMP.
    if (job_.PTYP == 2)
      out << NumberText(run->TEMP) << ' ' << NumberText(run->O3) << ' ' << NumberText(run->NO) << ' '
          << NumberText(run->NO2) << ' ' << NumberText(run->KR) << "\r\n";
    else
      out << NumberText(run->AMB) << ' ' << NumberText(run->TEMP) << "\r\n";
    // The whole run is copied once. After that only a table just written needs copying, as an
    // unchanged one already matches over its NLINK values.
    if (first_) last_ = *run;
    if (newTraffic) last_.VPHL = run->VPHL;
    if (newEmission) last_.EFL = run->EFL;
    first_ = false;
  }

 private:
  // Bit for bit: a -0 for a 0 is a change.
  bool Same(const Table<float>& a, const Table<float>& b) const {
    // A NaN with the same bits also counts as unchanged, where == would write the table again
    // every hour.
    return std::memcmp(a.data(), b.data(), sizeof(float) * static_cast<std::size_t>(job_.NLINK)) == 0;
  }
  void Values(std::ostream& out, const Table<float>& values) const {
    for (int j = 0; j < job_.NLINK; ++j) out << (j > 0 ? " " : "") << NumberText(values[j]);
    out << "\r\n";
  }

  const Job& job_;
  Run last_;
  bool first_ = true;
};

}  // namespace

std::unique_ptr<YearFile> OpenHourlyDeck(const std::filesystem::path& path, const Job& job,
                                           std::string_view jobText, std::string* error) {
  auto deck = std::make_unique<DeckWriter>(path, job);
  if (!deck->Start(jobText, error)) return nullptr;
  return deck;
}

}  // namespace kestrel::results
