#include "model/cli/deck_run.h"

#include <memory>

#include "model/cli/deck_placement.h"
#include "model/driver/kestrel.h"
#include "model/driver/run_notices.h"
#include "model/driver/results_sink.h"
#include "model/files/atomic_file.h"
#include "model/results/formats.h"

namespace kestrel::cli {
namespace {

// Keeps the first message of a refusal and passes everything on to the
// results file, when there is one.
class RefusalCatcher final : public ResultsSink {
 public:
  explicit RefusalCatcher(ResultsSink* next) : next_(next) {}
  void ShardPart(Range runs, Range receptors, int deckReceptors) override {
    if (next_) next_->ShardPart(runs, receptors, deckReceptors);
  }
  void JobRead(const Job& job) override {
    if (next_) next_->JobRead(job);
  }
  void ReportDone(const ReportView& report) override {
    if (next_) next_->ReportDone(report);
  }
  void RunDropped(int run, std::string_view name, std::string_view reason) override {
    if (next_) next_->RunDropped(run, name, reason);
  }
  void RunWarning(int run, std::string_view name, std::string_view warning) override {
    if (next_) next_->RunWarning(run, name, warning);
  }
  void Finished(int runs) override {
    if (next_) next_->Finished(runs);
  }
  void Refused(std::string_view message) override {
    message_ = message;
    if (next_) next_->Refused(message);
  }
  const std::string& message() const { return message_; }

 private:
  ResultsSink* next_;
  std::string message_;
};

}  // namespace

DeckOutcome RunDeck(const DeckRun& run, std::ostream& err) {
  DeckOutcome outcome;
  const auto fail = [&](std::string message) {
    outcome.status = 2;
    outcome.message = std::move(message);
    return outcome;
  };
  std::unique_ptr<files::AtomicFile> reportFile;
  if (!run.report.empty()) {
    reportFile = std::make_unique<files::AtomicFile>(run.report);
    if (!reportFile->Open(&outcome.message)) return fail(outcome.message);
  }
  std::unique_ptr<results::ResultsFile> resultsFile;
  if (!run.results.empty()) {
    std::string warning;
    const std::optional<results::Placement> placement =
        run.deckPath.empty() ? std::nullopt : ReadPlacement(run.deckPath, &warning);
    if (!warning.empty()) {
      if (run.options.notices) run.options.notices->Warning(warning);
      else err << "Kestrel: " << warning << '\n';
    }
    resultsFile = run.resultsFormat->open(run.results, run.deckBytes, &outcome.message,
                                          placement ? &*placement : nullptr);
    if (!resultsFile) return fail(outcome.message);
  }

  RefusalCatcher catcher(resultsFile.get());
  RunOptions options = run.options;
  options.results = &catcher;
  std::ostream& report = reportFile ? reportFile->stream() : *run.reportStream;
  outcome.status = RunKestrel(*run.deck, report, err, options);
  outcome.message = catcher.message();

  // Both files written out and on the disk before either takes its name: a
  // failure on the way keeps every earlier file (one not committed is
  // dropped, and its temporary file with it).
  const bool normalEnd = outcome.status == 0;
  std::string error;
  if (reportFile && !reportFile->Prepare(&error)) return fail(error);
  if (!reportFile) {
    report.flush();
    // A report lost on its way out is no normal end, whatever the model did.
    if (!report) return fail("cannot write the report to standard output");
  }
  if (resultsFile && normalEnd && !resultsFile->Prepare(&error)) return fail(error);
  if (reportFile && !reportFile->Publish(&error)) return fail(error);
  if (resultsFile && !normalEnd) resultsFile->Discard();
  if (resultsFile && normalEnd && !resultsFile->Publish(&error)) return fail(error);
  return outcome;
}

}  // namespace kestrel::cli
