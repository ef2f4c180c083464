#include "editor/app/run_commands.h"

#include <QTimer>

#include <utility>

#include "editor/app/file_commands.h"
#include "editor/checks/pre_run_checks.h"
#include "editor/checks/report_fit.h"
#include "editor/checks/road_limits.h"
#include "editor/job/job_model.h"
#include "editor/launch/model_run.h"
#include "editor/jobfile/typed_numbers.h"
#include "editor/platform/platform.h"
#include "editor/tables/condition_rows.h"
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
  const auto check = [&] {
    return PreRunCheckData(job, [&doc](int r, int c) { return doc.ActivityCellText(r, c); },
                           [&doc](int r, int c) { return doc.ConditionCellText(r, c); });
  };
  std::optional<PreRunFailure> failure = check();
  // Run Conditions left at the defaults shown in grey: taken, if the user
  // says so, and the job checked again.
  if (failure && failure->check == 7 && *run_row::At(failure->row).blank && DefaultsTaken()) failure = check();
  if (!failure) return true;
  view_.ShowProblem(*failure);
  ReportPreRunFailure(*failure, job, doc_.platform(), doc_.ProgramTitle());
  return false;
}

// Every run condition still showing its default in grey, named with the
// runs it is left in; OK takes them all as typed, one undo step.
bool RunCommands::DefaultsTaken() {
  const JobModel& job = doc_.job();
  const bool no2 = job.PTYP == kNitrogenDioxide;
  std::vector<std::pair<int, int>> left;  // (row, run)
  QStringList lines;
  for (int q = 1; q <= run_row::kValues; ++q) {
    const ConditionRow& row = run_row::At(q);
    if (!*row.blank || !run_row::Shown(row, no2)) continue;
    int runs = 0;
    for (int h = 1; h <= job.RunsInUse(); ++h)
      if (doc_.ConditionCellText(q, h).trimmed().isEmpty()) {
        left.emplace_back(q, h);
        ++runs;
      }
    if (runs > 0)
      lines << QStringLiteral("  %1: %2, in %3 %4")
                   .arg(QString::fromLatin1(row.label), QString::fromLatin1(row.blank))
                   .arg(runs)
                   .arg(runs == 1 ? QStringLiteral("run") : QStringLiteral("runs"));
  }
  if (left.empty()) return false;
  const MsgResult answer = doc_.platform().MsgBox(
      QStringLiteral("These Run Conditions still show their defaults, in grey; nobody has typed them:\r\n\r\n%1"
                     "\r\n\r\nUse these defaults?")
          .arg(lines.join(QStringLiteral("\r\n"))),
      doc_.ProgramTitle(), MsgButtons::OKCancel, MsgIcon::Exclamation);
  if (answer != MsgResult::OK) return false;
  doc_.ApplyChange(QStringLiteral("Use Defaults"), [&left](JobModel& job) {
    for (const auto& [q, h] : left) {
      const ConditionRow& row = run_row::At(q);
      SetRunValue(row, job.RunSlot(h), LeadingNumber(row.blank));
      SetRunValueGiven(q, job.RunSlot(h), true);
    }
    job.unsavedChanges = true;
  });
  return true;
}

// `lines` named under `lead`, ten at the most; true when there are none or
// the user runs anyway.
bool RunCommands::RunAnyway(const QString& lead, const QStringList& lines) {
  if (lines.isEmpty()) return true;
  constexpr int kShown = 10;
  QStringList shown = lines.mid(0, kShown);
  if (lines.size() > kShown) shown << QStringLiteral("... and %1 more").arg(lines.size() - kShown);
  const MsgResult answer = doc_.platform().MsgBox(
      QStringLiteral("%1:\r\n\r\n%2\r\n\r\nRun anyway?").arg(lead, shown.join(QStringLiteral("\r\n"))),
      doc_.ProgramTitle(), MsgButtons::OKCancel, MsgIcon::Exclamation);
  return answer == MsgResult::OK;
}

// Values the report would print as asterisks, and values beyond what a road
// can have (road_limits.h), are named before the run; the user may still run.
bool RunCommands::WideValuesAccepted() {
  const JobDocument& doc = doc_;
  return RunAnyway(QStringLiteral("The report has no room for these values and will print them as asterisks"),
                   ValuesTooWide(doc_.job(), [&doc](int r, int c) { return doc.ActivityCellText(r, c); }));
}

bool RunCommands::RoadValuesAccepted() {
  const JobDocument& doc = doc_;
  return RunAnyway(QStringLiteral("These values are beyond what a road can have"),
                   ValuesBeyondARoad(doc_.job(), [&doc](int r, int c) { return doc.ActivityCellText(r, c); }));
}

bool RunCommands::ChecksPass() {
  if (!CheckJob() || !RoadValuesAccepted() || !WideValuesAccepted()) return false;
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
  switch (outcome.result) {
    case LaunchResult::Cancelled:
      // The first run of a job has no earlier results to keep.
      view_.ShowStatus(QStringLiteral("Run cancelled: nothing of it is kept, and what an earlier run left stays."));
      return;
    case LaunchResult::Failed:
      view_.ShowStatus(QStringLiteral("The run gave no report."));
      return;
    case LaunchResult::ReportKept:
      break;
  }
  if (askingToStop_) {
    endedWhileAsked_ = outcome;  // shown if the user stays
    view_.ShowStatus(QStringLiteral("The run has ended; its report is kept beside the job."));
    return;
  }
  ShowOutcome(outcome);
}

void RunCommands::ShowOutcome(const RunOutcome& outcome) {
  Platform& platform = doc_.platform();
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
  askingToStop_ = true;
  const MsgResult answer =
      doc_.platform().MsgBox(QStringLiteral("The model is still running.\r\nStop it and close ZPH?"),
                             doc_.ProgramTitle(), MsgButtons::OKCancel, MsgIcon::Exclamation);
  askingToStop_ = false;
  // The model may have ended meanwhile: its report is beside the job.
  const std::optional<RunOutcome> ended = std::exchange(endedWhileAsked_, std::nullopt);
  if (answer != MsgResult::OK) {
    if (ended) ShowOutcome(*ended);
    return false;
  }
  if (Running()) {
    run_.reset();  // ends the model and removes its folder
    Ended();
  }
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
