#include "editor/app/run_commands.h"

#include <QPalette>
#include <QPushButton>

#include "editor/checks/pre_run_checks.h"
#include "editor/checks/report_fit.h"
#include "editor/tables/activity_fields.h"
#include "editor/grid/grid_control.h"
#include "editor/job/job_model.h"
#include "editor/platform/platform.h"
#include "editor/app/file_commands.h"
#include "editor/launch/model_launch.h"
#include "editor/window/main_window.h"
#include "editor/window/text_box.h"

namespace zph {

void ShowRunButton(QPushButton* button, bool waiting) {
  button->setText(waiting ? QStringLiteral("Wait") : QStringLiteral("Run"));
  button->setEnabled(!waiting);
  QPalette palette = button->palette();
  const QColor colour = waiting ? kWaitColour : kRunColour;
  palette.setColor(QPalette::Button, colour);
  palette.setColor(QPalette::Disabled, QPalette::Button, colour);
  button->setPalette(palette);
  button->setAutoFillBackground(true);
  button->update();
}

bool RunCommands::CheckJob() {
  JobModel& job = window_.job();
  const MainWindow& w = window_;
  const std::optional<PreRunFailure> failure = PreRunCheckData(
      job, [&w](int r, int c) { return w.ActivityCellText(r, c); },
      [&w](int r, int c) { return w.ConditionCellText(r, c); });
  if (!failure) return true;

  window_.ShowProblem(*failure);
  ReportPreRunFailure(*failure, job, window_.platform(), window_.ProgramTitle());
  return false;
}

// Values the report would print as asterisks are named before the run; the
// user may still run.
bool RunCommands::WideValuesAccepted() {
  const QStringList wide = ValuesTooWide(window_.job());
  if (wide.isEmpty()) return true;
  constexpr int kShown = 10;
  QStringList shown = wide.mid(0, kShown);
  if (wide.size() > kShown) shown << QStringLiteral("... and %1 more").arg(wide.size() - kShown);
  const MsgResult answer = window_.platform().MsgBox(
      QStringLiteral("The report has no room for these values and will print them as asterisks:\r\n\r\n%1"
                     "\r\n\r\nRun anyway?")
          .arg(shown.join(QStringLiteral("\r\n"))),
      window_.ProgramTitle(), MsgButtons::OKCancel, MsgIcon::Exclamation);
  return answer == MsgResult::OK;
}

void RunCommands::Run() {
  JobModel& job = window_.job();
  Platform& platform = window_.platform();
  const QString title = window_.ProgramTitle();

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

  QPushButton* button = window_.cmdRun();
  LaunchModel(platform, title, window_.txtControlFile()->text(),
              [button](bool waiting) { ShowRunButton(button, waiting); }, onRunFinished, job.NeedsLarge());
}

void RunCommands::MenuRun() {
  if (window_.CurrentTab() != 1) window_.SelectTab(1);
  window_.cmdRun()->setFocus(Qt::OtherFocusReason);
  window_.platform().ProcessEvents();
  Run();
}

bool RunCommands::ChangesSavedOrDropped() {
  JobModel& job = window_.job();
  job.cancelled = false;
  files_.CheckChanges();
  return !job.cancelled;
}

bool RunCommands::EndProgram() {
  if (!ChangesSavedOrDropped()) return false;
  closing_ = true;
  if (onClose) onClose();
  window_.close();
  if (onQuit) onQuit();
  return true;
}

void RunCommands::MenuExit() {
  files_.LeavePage1Box(window_.cmdSave());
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
