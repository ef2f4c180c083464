#include "editor/app/run_commands.h"

#include <QTimer>

#include "editor/app/file_commands.h"
#include "editor/checks/pre_run_checks.h"
#include "editor/checks/report_fit.h"
#include "editor/job/job_model.h"
#include "editor/launch/model_run.h"
#include "editor/platform/platform.h"
#include "editor/views/editor_view.h"
#include "editor/views/job_document.h"

namespace zph {

RunCommands::RunCommands(JobDocument& document, EditorView& view, FileCommands& files)
    : doc_(document), view_(view), files_(files), tick_(new QTimer(this)) {
  tick_->setInterval(500);
  connect(tick_, &QTimer::timeout, this, &RunCommands::ShowProgress);
}

RunCommands::~RunCommands() = default;

bool RunCommands::CheckJob() {
  JobModel& job = doc_.job();
  const JobDocument& doc = doc_;
  const std::optional<PreRunFailure> failure = PreRunCheckData(
      job, [&doc](int r, int c) { return doc.ActivityCellText(r, c); },
      [&doc](int r, int c) { return doc.ConditionCellText(r, c); });
  if (!failure) return true;
  view_.ShowProblem(*failure);
  ReportPreRunFailure(*failure, job, doc_.platform(), doc_.ProgramTitle());
  return false;
}

// Values the report would print as asterisks are named before the run; the
// user may still run.
bool RunCommands::WideValuesAccepted() {
  const QStringList wide = ValuesTooWide(doc_.job());
  if (wide.isEmpty()) return true;
  constexpr int kShown = 10;
  QStringList shown = wide.mid(0, kShown);
  if (wide.size() > kShown) shown << QStringLiteral("... and %1 more").arg(wide.size() - kShown);
  const MsgResult answer = doc_.platform().MsgBox(
      QStringLiteral("The report has no room for these values and will print them as asterisks:\r\n\r\n%1"
                     "\r\n\r\nRun anyway?")
          .arg(shown.join(QStringLiteral("\r\n"))),
      doc_.ProgramTitle(), MsgButtons::OKCancel, MsgIcon::Exclamation);
  return answer == MsgResult::OK;
}

bool RunCommands::ChecksPass() {
  if (!CheckJob() || !WideValuesAccepted()) return false;
  bool refused = false;
  year_ = yearToRun ? yearToRun(&refused) : std::nullopt;
  return !refused;
}

// The job on disk under a name: a changed job is saved (a new one asks for
// its name); an unchanged one without a name is given one, and a file chosen
// then that exists is opened instead and checked in its turn.
bool RunCommands::SavedWithAName() {
  JobModel& job = doc_.job();
  if (job.unsavedChanges) {
    files_.SaveFile();
    if (job.cancelled) return false;
  }
  if (!files_.NoFileName()) return true;
  doc_.platform().MsgBox(QStringLiteral("Please specify a new or existing job file"), doc_.ProgramTitle(),
                         MsgButtons::OK, MsgIcon::Exclamation);
  files_.SelectFile();
  if (job.cancelled || files_.NoFileName()) return false;
  return ChecksPass();
}

void RunCommands::Run() {
  if (Running()) return Cancel();
  JobModel& job = doc_.job();
  Platform& platform = doc_.platform();
  job.cancelled = false;
  platform.SetCurrentFolder(platform.ProgramFolder());
  PreRunCheckFiles(job, platform, doc_.ProgramTitle());
  if (job.cancelled) return;
  if (!ChecksPass() || !SavedWithAName()) return;
  Launch();
}

void RunCommands::Launch() {
  const QString file = doc_.FilePath();
  run_ = std::make_unique<ModelRun>(doc_.platform(), doc_.ProgramTitle(), file, doc_.job().NeedsLarge(), year_);
  connect(run_.get(), &ModelRun::progressed, this, &RunCommands::ShowProgress);
  connect(run_.get(), &ModelRun::ended, this, &RunCommands::RunEnded);
  if (!run_->Start()) {
    run_.reset();
    return;
  }
  ranJob_ = doc_.job();
  ranFile_ = file;
  view_.ShowRunning(true);
  tick_->start();
  ShowProgress();
}

void RunCommands::ShowProgress() {
  if (!Running()) return;
  const RunProgress& p = run_->Progress();
  view_.ShowRunProgress(p.Fraction(), p.StatusText(run_->ElapsedSeconds()) + QStringLiteral(" - Cancel stops it"),
                        p.LastWord());
}

void RunCommands::Cancel() {
  if (!Running()) return;
  view_.ShowStatus(QStringLiteral("Stopping the model..."));
  run_->Cancel();
}

void RunCommands::Ended() {
  tick_->stop();
  view_.ShowRunning(false);
}

void RunCommands::RunEnded(const RunOutcome& outcome) {
  run_.release()->deleteLater();  // it is still sending this signal
  Ended();
  Platform& platform = doc_.platform();
  switch (outcome.result) {
    case LaunchResult::Cancelled:
      view_.ShowStatus(QStringLiteral("Run cancelled: the earlier results and report are kept."));
      return;
    case LaunchResult::Failed:
      view_.ShowStatus(QStringLiteral("The run gave no report."));
      return;
    case LaunchResult::ReportKept:
      break;
  }
  if (onRunFinished) onRunFinished(outcome, ranJob_, ranFile_);
  platform.OpenTextViewer(outcome.report);
  platform.Beep();
  platform.Beep();
}

// Run does not take the user to another page: an edit still open there
// commits first, as leaving the cell would.
void RunCommands::MenuRun() {
  if (Running()) return;
  view_.CommitOpenEdit();
  if (view_.CurrentPage() == 1) view_.FocusButton(EditorView::Button::Run);
  Run();
}

bool RunCommands::RunStoppedOrNone() {
  if (!Running()) return true;
  const MsgResult answer =
      doc_.platform().MsgBox(QStringLiteral("The model is still running.\r\nStop it and close ZPH?"),
                             doc_.ProgramTitle(), MsgButtons::OKCancel, MsgIcon::Exclamation);
  if (answer != MsgResult::OK) return false;
  run_.reset();  // ends the model and removes its folder
  Ended();
  return true;
}

bool RunCommands::ChangesSavedOrDropped() {
  JobModel& job = doc_.job();
  job.cancelled = false;
  files_.CheckChanges();
  return !job.cancelled;
}

bool RunCommands::EndProgram() {
  if (!RunStoppedOrNone() || !ChangesSavedOrDropped()) return false;
  closing_ = true;
  if (onClose) onClose();
  view_.Close();
  if (onQuit) onQuit();
  return true;
}

void RunCommands::MenuExit() {
  files_.LeaveParameterBox(EditorView::Button::SaveFile);
  EndProgram();
}

bool RunCommands::CloseRequested() {
  if (closing_) return true;  // the program's own close
  if (!RunStoppedOrNone() || !ChangesSavedOrDropped()) return false;
  closing_ = true;
  if (onClose) onClose();
  if (onQuit) onQuit();
  return true;
}

}  // namespace zph
