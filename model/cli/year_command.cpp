/*
 * Takes a year from its arguments to its published files, with a thrown Failure as the way out
 * when a step refuses. RunYear parses the arguments and turns a Failure into a message and an exit
 * status. Run checks the file names against each other, reads and parses the inputs, opens the
 * Outputs and hands their sinks to ComputeYear. Outputs owns the files and the summary; its calls
 * must come in the order Open, computation, Commit, with Discard in place of Commit when the
 * computation refuses the deck.
 */
#include "model/cli/year_command.h"

#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "model/cli/deck_file.h"
#include "model/cli/deck_placement.h"
#include "model/cli/terminal.h"
#include "model/cli/year_options.h"
#include "model/cli/year_progress.h"
#include "model/files/atomic_file.h"
#include "model/met/located_error.h"
#include "model/met/met_file.h"
#include "model/results/year_summary.h"
#include "model/results/deck_hash.h"
#include "model/results/hourly_csv.h"
#include "model/results/hourly_deck.h"
#include "model/results/formats.h"
#include "model/results/statistics_head.h"
#include "model/results/year_file.h"
#include "model/files/file_identity.h"
#include "model/shard/run_units.h"
#include "model/year/limits_csv.h"
#include "model/year/year_run.h"

namespace kestrel::cli {
namespace {

// Thrown by the helpers below and caught in RunYear, which returns `status` as the exit status and
// puts the command's name before `message`.
struct Failure {
  int status;
  std::string message;
};

// An empty name is an option that was not given, so CheckTargets passes over it just as it does
// over "-".
bool IsStandardStream(const std::string& name) { return name.empty() || name == "-"; }

std::string ReadOrFail(const std::string& path, const char* what) {
  std::string bytes, error;
  if (!ReadInputFile(path, what, &bytes, &error)) throw Failure{2, error};
  return bytes;
}

// The files a year writes, each appearing only when committed.
class Outputs {
 public:
  // Borrowed pointers to objects that the private members own, filled by Open and valid as long as
  // this Outputs lives. The summary is put in last, after the files asked for.
  std::vector<year::YearSink*> sinks;

  // A file that cannot be opened ends this with a Failure; those opened before it are left to
  // their owners' destructors.
  void Open(const YearCommandLine& line, const year::YearDeck& deck, const Job& job, int base,
            const results::YearInputs& inputs, results::YearSummaryInputs summary, std::ostream& out) {
    std::string error;
    if (!IsStandardStream(line.summary)) {
      summaryFile_ = std::make_unique<files::AtomicFile>(line.summary);
      if (!summaryFile_->Open(&error)) throw Failure{2, error};
    }
    // The summary writes to its file when one is named and otherwise straight to `out`, which must
    // then outlive this object.
    summaryStream_ = summaryFile_ ? &summaryFile_->stream() : &out;
    summary_ = std::make_unique<results::YearSummary>(*summaryStream_, std::move(summary));
    if (!line.results.empty()) {
      // FormatOfFile gives null for an ending it does not know. ParseYearCommandLine has refused
      // such a name already, so the result is used here without a test.
      statistics_ = results::FormatOfFile(line.results)->openStatistics(line.results, inputs, &error);
      if (!statistics_) throw Failure{2, error};
      sinks.push_back(statistics_.get());
    }
    if (!line.hourly.empty()) {
      hourly_ = results::OpenHourlyFile(line.hourly, job, base, line.shares, &error);
      if (!hourly_) throw Failure{2, error};
      sinks.push_back(hourly_.get());
    }
    if (!line.writeDeck.empty()) {
      deck_ = results::OpenHourlyDeck(line.writeDeck, deck.job, deck.jobText, &error);
      if (!deck_) throw Failure{2, error};
      sinks.push_back(deck_.get());
    }
    sinks.push_back(summary_.get());
  }

  // Every file on the disk before any is renamed into place, so that a
  // file that cannot be written keeps every earlier file of the year's names.
  void Commit() {
    std::string error;
    if (summaryFile_ && !summaryFile_->Prepare(&error)) Fail(error);
    for (results::YearFile* file : Files())
      if (!file->Prepare(&error)) Fail(error);
    // Text sent to standard output cannot be taken back, so it is flushed and tested while the
    // files are prepared but not yet renamed. A full disk or closed pipe found here still leaves
    // the earlier files alone.
    if (!summaryFile_) {
      summaryStream_->flush();
      if (!*summaryStream_) Fail("cannot write the summary to standard output");
    }
    if (summaryFile_ && !summaryFile_->Publish(&error)) Fail(error);
    for (results::YearFile* file : Files())
      if (!file->Publish(&error)) Fail(error);
  }

  // A refused input: no output of the year's names is left.
  void Discard() {
    if (summaryFile_) summaryFile_->Discard();
    for (results::YearFile* file : Files()) file->Discard();
  }

 private:
  std::vector<results::YearFile*> Files() const {
    std::vector<results::YearFile*> files;
    // The list holds addresses of the unique_ptrs, since they cannot be copied into it. Outputs
    // that were not asked for are null and are left out.
    for (const auto* file : {&statistics_, &hourly_, &deck_})
      if (*file) files.push_back(file->get());
    return files;
  }

  // A file that cannot be written: the temporary files go, earlier files stay.
  [[noreturn]] void Fail(const std::string& error) {
    if (summaryFile_) summaryFile_->Discard();
    for (results::YearFile* file : Files()) file->Drop();
    throw Failure{2, error};
  }

  // Declared before summary_, which writes to its stream. Members are destroyed in reverse order,
  // so the stream outlives its writer.
  std::unique_ptr<files::AtomicFile> summaryFile_;
  std::ostream* summaryStream_ = nullptr;
  std::unique_ptr<results::YearSummary> summary_;
  std::unique_ptr<results::YearFile> statistics_, hourly_, deck_;
};

// No output may be written over an input, nor two outputs over each other.
void CheckTargets(const YearCommandLine& line) {
  const std::vector<const std::string*> inputs = {&line.deck, &line.met, &line.profile, &line.limits};
  const std::vector<const std::string*> outputs = {&line.summary, &line.results, &line.hourly, &line.writeDeck};
  for (std::size_t o = 0; o < outputs.size(); ++o) {
    const std::string& target = *outputs[o];
    if (IsStandardStream(target)) continue;
    // Equal names are matched as text first, and SameFile is asked only about names that differ in
    // spelling.
    for (const std::string* input : inputs)
      if (!IsStandardStream(*input) && (target == *input || files::SameFile(*input, target)))
        throw Failure{2, "will not write " + files::QuotedPath(target) + " over the input " + files::QuotedPath(*input)};
    if (line.deck == "-" && files::IsStandardInput(target))
      throw Failure{2, "will not write " + files::QuotedPath(target) + " over the deck on standard input"};
    // Starting at o + 1 compares each pair of outputs once, six pairs for the four names.
    for (std::size_t other = o + 1; other < outputs.size(); ++other)
      if (target == *outputs[other] || files::SameFile(target, *outputs[other]))
        throw Failure{2, "two outputs are both " + files::QuotedPath(target)};
  }
}

// Returns at the first hour that can be computed, so the counts matter only when there is none. An
// hour that is not calm is then counted as missing: 24 hours with 20 calm are reported as 20 calm
// and 4 missing. An empty time line is refused too.
void RefuseWithoutUsableHour(const std::string& met, const std::vector<year::YearHour>& hours) {
  int calm = 0;
  for (const year::YearHour& h : hours) {
    if (h.met.status == met::HourStatus::kComputed) return;
    if (h.met.status == met::HourStatus::kCalm) ++calm;
  }
  throw Failure{1, met + ": no hour can be computed: of its " + std::to_string(hours.size()) + " hours " +
                       std::to_string(calm) + " are calm and " + std::to_string(hours.size() - calm) + " missing"};
}

int CoreCount() {
  // The library may answer 0 when it cannot tell the number of cores, which becomes one thread.
  // The upper bound of 1024 is the one --threads has.
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(std::min<unsigned>(n, 1024));
}

int Run(const YearCommandLine& line, std::istream& in, std::ostream& out, std::ostream& err) {
  // Names are compared before any input is read, and the outputs are opened only after all the
  // inputs have been accepted. Keep that order, so that a refusal on the way has not yet opened an
  // output.
  CheckTargets(line);
  std::string deckBytes;
  if (line.deck != "-") {
    deckBytes = ReadOrFail(line.deck, "deck");
  } else if (std::string error; !ReadDeckStream(in, kMaxDeckBytes, &deckBytes, &error)) {
    throw Failure{2, "cannot read the deck from standard input: " + error};
  }
  const std::string metBytes = ReadOrFail(line.met, "meteorology file");
  const std::string profileBytes = line.profile.empty() ? "" : ReadOrFail(line.profile, "profile");
  const std::string limitsBytes = line.limits.empty() ? "" : ReadOrFail(line.limits, "limits file");

  year::YearDeck deck;
  try {
    deck = year::ReadYearDeck(deckBytes);
  } catch (const year::YearRefused& e) {
    throw Failure{1, (line.deck == "-" ? std::string("the deck") : line.deck) + ": " + e.what()};
  }
  // `whole` is the deck's full job, while `job` below holds only the receptors of this shard.
  // Checks and totals for the year use the first; the outputs and statistics are sized by the
  // second.
  const Job& whole = deck.job;
  // A year has no runs to shard by: such a deck's year is one shard.
  const Range& tile = line.receptors;
  // A range that spells out every receptor, such as 1-40 for a deck of 40, is no cut and passes.
  if (whole.hasCanyonLink && !tile.Whole() && (tile.first != 1 || tile.last != whole.NRECP))
    throw Failure{2, "receptors " + std::to_string(tile.first) + "-" + std::to_string(tile.last) +
                         ": the deck has canyon or bluff links, whose receptors cannot be computed apart (a canyon "
                         "receptor may turn the hour's wind for those after it); its year is one shard of every "
                         "receptor"};
  Job job;
  try {
    job = year::YearReceptors(whole, line.receptors);
  } catch (const RangeRefused& e) {
    throw Failure{2, e.what()};
  }
  // The number of receptors before the shard: for 501-1000 it is 500, so receptor 1 of `job` is
  // receptor 501 of the deck.
  const int base = line.receptors.Whole() ? 0 : line.receptors.first - 1;
  const bool nitrogenDioxide = whole.PTYP == 2;

  met::MetFile met;
  std::optional<year::TrafficProfile> profile;
  // These defaults hold unless --limits is given, whose list then replaces them entirely rather
  // than adding to them.
  std::vector<statistics::AirQualityLimit> limits = statistics::DefaultLimits(whole.PTYP);
  try {
    met = met::ReadMetFile(metBytes, line.met, nitrogenDioxide);
    // Thrown inside the try block so that it leaves as a Failure of status 1, like an error found
    // by the reader itself.
    if (nitrogenDioxide && met.format == met::MetFormat::kSurface)
      throw met::LocatedError{line.met, 0, 0, "",
                              "nitrogen dioxide needs the ozone, NO, NO2 and photolysis rate of every hour, which a "
                              "surface file does not hold: give the year as a CSV"};
    if (!line.profile.empty()) profile = year::TrafficProfile::Read(profileBytes, line.profile, whole);
    if (!line.limits.empty()) limits = year::ReadLimits(limitsBytes, line.limits);
  } catch (const met::LocatedError& e) {
    throw Failure{1, e.Text()};
  }
  const std::vector<year::YearHour> hours = year::TimeLine(met, nitrogenDioxide);
  RefuseWithoutUsableHour(line.met, hours);

  std::string placementWarning;
  // A deck on standard input has no path to find a placement by. Trouble in reading one gives a
  // warning, and the year goes on.
  const std::optional<results::Placement> placement =
      line.deck == "-" ? std::nullopt : ReadPlacement(line.deck, &placementWarning);
  if (!placementWarning.empty()) err << "Kestrel year: " << placementWarning << '\n';
  // The hashes are taken over the bytes as read, which is why the inputs are kept whole. The last
  // member points into `placement`, so that local must stay alive while `inputs` is in use.
  const results::YearInputs inputs{job,
                                   base,
                                   whole.NRECP,
                                   results::Sha256Hex(deckBytes),
                                   results::Sha256Hex(metBytes),
                                   line.profile.empty() ? "" : results::Sha256Hex(profileBytes),
                                   met.format,
                                   met.station,
                                   placement ? &*placement : nullptr};
  Outputs outputs;
  outputs.Open(line, deck, job, base, inputs,
               results::YearSummaryInputs{job, base, whole.NRECP, line.met, met::FormatName(met.format), met.station,
                                 line.profile},
               out);
  YearProgress progress(err, line.progress, StderrIsTerminal());
  year::YearSettings settings;
  settings.threads = line.threads > 0 ? line.threads : CoreCount();
  // ComputeYear gets the full deck together with this range, so the range must be the one `job`
  // was cut by: the statistics below have room for job.NRECP receptors.
  settings.receptors = line.receptors;
  settings.profile = profile ? &*profile : nullptr;
  // The callback refers to the local `progress`, which is declared before the settings and so
  // outlives them.
  settings.progress = [&](long long done, long long all) { progress.Hours(done, all); };
  statistics::YearStatistics statistics(job.NRECP, limits);
  try {
    year::ComputeYear(deck, hours, settings, statistics, outputs.sinks);
  } catch (const year::YearRefused& e) {
    // Progress is closed before RunYear writes the refusal, because both go to the same stream.
    progress.Close();
    outputs.Discard();
    throw Failure{1, (line.deck == "-" ? std::string("the deck") : line.deck) + ": " + e.what()};
  }
  progress.Close();
  // Commit throws when a file cannot be written, so 0 is returned only once everything is in
  // place.
  outputs.Commit();
  return 0;
}

}  // namespace

int RunYear(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err) {
  const YearParse parsed = ParseYearCommandLine(args);
  if (parsed.line.help) {
    out << YearUsageText();
    return 0;
  }
  try {
    // A usage error is thrown within this try, so it is printed by the same handler as a failure
    // of the run.
    if (!parsed.error.empty()) throw Failure{2, parsed.error};
    return Run(parsed.line, in, out, err);
  } catch (const Failure& f) {
    err << "Kestrel year: " << f.message << '\n';
    err.flush();
    return f.status;
  }
}

}  // namespace kestrel::cli
