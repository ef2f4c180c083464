#include "model/cli/batch_run.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "model/cli/batch_progress.h"
#include "model/cli/deck_file.h"
#include "model/cli/deck_run.h"
#include "model/cli/terminal.h"
#include "model/driver/run_notices.h"
#include "model/files/atomic_file.h"
#include "model/files/file_identity.h"

namespace kestrel::cli {
namespace {

namespace fs = std::filesystem;

struct BatchDeck {
  std::string name;  // as given
  fs::path report, results;
  DeckOutcome outcome;
  std::vector<std::string> warnings;
};

// A deck's warnings, kept to be shown with its outcome.
class KeptWarnings final : public RunNotices {
 public:
  explicit KeptWarnings(std::vector<std::string>& lines) : lines_(lines) {}
  void Warning(std::string_view line) override { lines_.emplace_back(line); }

 private:
  std::vector<std::string>& lines_;
};

std::string Failure(std::ostream& err, const std::string& message) {
  err << "Kestrel: " << message << '\n';
  err.flush();
  return message;
}

// NAME.out (and NAME.json / NAME.csv) in the output folder or beside the deck.
std::vector<BatchDeck> PlanTargets(const CommandLine& line) {
  std::vector<BatchDeck> decks;
  for (const std::string& name : line.decks) {
    const fs::path deck(name);
    const fs::path folder = line.outDir.empty() ? deck.parent_path() : fs::path(line.outDir);
    BatchDeck d;
    d.name = name;
    d.report = folder / deck.stem();
    d.report += ".out";
    if (line.resultsFormat) {
      d.results = folder / deck.stem();
      d.results += line.resultsFormat->extension;
    }
    decks.push_back(std::move(d));
  }
  return decks;
}

// Every deck readable, every target written once and by one deck, no deck
// overwritten (files compared, not their names' spelling): "" or the usage
// error. Nothing is made: the output folder neither.
std::string CheckPlan(const std::vector<BatchDeck>& decks) {
  std::error_code ec;
  // Each name once through the file system: a batch may hold thousands of decks.
  std::map<files::FileKey, std::string> deckFiles;  // the deck's file -> the deck as named
  for (const BatchDeck& d : decks) {
    std::string bytes, error;
    if (fs::is_directory(d.name, ec) || !std::ifstream(d.name, std::ios::binary)) {
      ReadDeckFile(d.name, &bytes, &error);
      return error;
    }
    if (const std::optional<files::FileKey> key = files::KeyOf(d.name)) deckFiles.emplace(*key, d.name);
  }
  std::map<files::FileKey, std::string> writers;  // the target's file -> the deck
  for (const BatchDeck& d : decks) {
    for (const fs::path& target : {d.report, d.results}) {
      if (target.empty()) continue;
      const std::optional<files::FileKey> key = files::KeyOf(target);
      if (!key) continue;  // a device or FIFO: nothing is overwritten
      if (const auto deck = deckFiles.find(*key); deck != deckFiles.end())
        return "will not write " + files::QuotedPath(target) + " over the deck " + files::QuotedPath(deck->second);
      const auto [it, fresh] = writers.emplace(*key, d.name);
      if (!fresh)
        return "decks " + files::QuotedPath(it->second) + " and " + files::QuotedPath(d.name) + " would both write " +
               files::QuotedPath(target);
    }
  }
  return "";
}

// The output folder, once the plan is sound: "" or why it cannot be made.
std::string MakeOutputFolder(const std::string& outDir) {
  if (outDir.empty()) return "";
  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (fs::is_directory(outDir)) return "";
  return "cannot write " + files::QuotedPath(outDir) + ": " + (ec ? ec.message() : std::string("it is not a folder"));
}

void RunOne(const CommandLine& line, BatchDeck& d) noexcept try {
  std::string bytes;
  if (!ReadDeckFile(d.name, &bytes, &d.outcome.message)) {
    d.outcome.status = 2;
    return;
  }
  std::istringstream deck(bytes);
  std::ostringstream messages;  // the model's own lines; the summary names the first
  DeckRun run;
  run.deck = &deck;
  run.deckBytes = bytes;
  run.deckPath = d.name;
  run.report = d.report;
  run.results = d.results;
  run.resultsFormat = line.resultsFormat;
  run.options = line.run;
  KeptWarnings warnings(d.warnings);
  run.options.notices = &warnings;
  d.outcome = RunDeck(run, messages);
} catch (const std::exception& e) {
  // Out of memory and the like: this deck fails, the others go on.
  d.outcome.status = 2;
  d.outcome.message = std::string("cannot go on: ") + e.what();
}

std::string OutcomeText(const DeckOutcome& o) {
  if (o.status == 0) return "ran";
  return (o.status == 1 ? "refused: " : "failed: ") + o.message;
}

int Summary(const std::vector<BatchDeck>& decks, std::ostream& err) {
  int refused = 0, failed = 0;
  for (const BatchDeck& d : decks) {
    refused += d.outcome.status == 1;
    failed += d.outcome.status == 2;
  }
  err << "Kestrel: " << decks.size() << (decks.size() == 1 ? " deck: " : " decks: ")
      << decks.size() - refused - failed << " ran";
  if (refused > 0) err << ", " << refused << " refused";
  if (failed > 0) err << ", " << failed << " failed";
  err << '\n';
  for (const BatchDeck& d : decks)
    if (d.outcome.status != 0) err << "  " << d.name << ": " << OutcomeText(d.outcome) << '\n';
  err.flush();
  // A failure outranks a refusal: of three decks with one refused and one failed, one ran and the
  // status is 2.
  return failed > 0 ? 2 : refused > 0 ? 1 : 0;
}

}  // namespace

int RunBatch(const CommandLine& line, std::ostream& err) {
  std::vector<BatchDeck> decks = PlanTargets(line);
  std::string error = CheckPlan(decks);
  if (error.empty()) error = MakeOutputFolder(line.outDir);
  if (!error.empty()) {
    Failure(err, error);
    return 2;
  }
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int workers = std::min(line.jobs > 0 ? line.jobs : cores, static_cast<int>(decks.size()));
  BatchProgress progress(err, static_cast<int>(decks.size()), StderrIsTerminal());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t i; (i = next++) < decks.size();) {
      RunOne(line, decks[i]);
      for (const std::string& warning : decks[i].warnings) progress.Note(decks[i].name + ": " + warning);
      progress.DeckDone(decks[i].name, OutcomeText(decks[i].outcome));
    }
  };
  std::vector<std::thread> threads;
  for (int t = 1; t < workers; ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  progress.Close();
  return Summary(decks, err);
}

}  // namespace kestrel::cli
