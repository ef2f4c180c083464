#include "editor/app/run_commands.h"

#include "editor/app/file_commands.h"
#include "editor/checks/pre_run_checks.h"
#include "editor/checks/report_fit.h"
#include "editor/job/job_model.h"
#include "editor/launch/model_launch.h"
#include "editor/platform/platform.h"
#include "editor/views/editor_view.h"
#include "editor/views/job_document.h"

namespace zph {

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

void RunCommands::Run() {
  JobModel& job = doc_.job();
  Platform& platform = doc_.platform();
  const QString title = doc_.ProgramTitle();

  job.cancelled = false;
  platform.SetCurrentFolder(platform.ProgramFolder());
  PreRunCheckFiles(job, platform, title);
  if (job.cancelled) return;

  if (job.unsavedChanges) {
    files_.SaveFile();
    if (job.cancelled) return;
  }
  if (files_.NoFileName()) {
    platform.MsgBox(QStringLiteral("Please specify a new or existing job file"), title,
                    MsgButtons::OK, MsgIcon::Exclamation);
    files_.SelectFile();
    if (job.cancelled) return;
  }
  if (!CheckJob()) return;
  if (!WideValuesAccepted()) return;

  EditorView& view = view_;
  LaunchModel(platform, title, doc_.FilePath(), [&view](bool waiting) { view.ShowRunning(waiting); },
              onRunFinished, job.NeedsLarge());
}

void RunCommands::MenuRun() {
  if (view_.CurrentPage() != 1) view_.SelectPage(1);
  view_.FocusButton(EditorView::Button::Run);
  Run();
}

bool RunCommands::ChangesSavedOrDropped() {
  JobModel& job = doc_.job();
  job.cancelled = false;
  files_.CheckChanges();
  return !job.cancelled;
}

bool RunCommands::EndProgram() {
  if (!ChangesSavedOrDropped()) return false;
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
  if (!ChangesSavedOrDropped()) return false;
  closing_ = true;
  if (onClose) onClose();
  if (onQuit) onQuit();
  return true;
}

}  // namespace zph
