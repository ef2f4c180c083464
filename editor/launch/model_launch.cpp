/*
 * Runs the model on a saved job file and waits for it to end, all within one call of LaunchModel.
 * That function prepares a run folder, starts the script through ExecCmd, lets ModelFailureText
 * judge the process result, and then has KeepReport and ReadResults bring the output out before
 * the folder is removed. The outcome starts as Failed and becomes ReportShown only after a report
 * has been kept, so an early return needs no further marking.
 */
#include "editor/launch/model_launch.h"

#include <QDir>
#include <QFileInfo>

#include "editor/platform/platform.h"

namespace zph {

namespace {

QString InFolder(const QString& folder, const QString& name) { return QDir(folder).filePath(name); }
QString InFolder(const QString& folder, const char* name) { return InFolder(folder, QString::fromLatin1(name)); }

void ErrorBox(Platform& platform, const FileError& error) {
  platform.MsgBox(error.BoxText(), QStringLiteral("ERROR"), MsgButtons::OK);
}

// The report's place: beside the job, else the user's data folder.
std::optional<QString> KeepReport(Platform& platform, const QString& scratch, const QString& jobFile) {
  FileError error;
  const QString beside = ReportBesideJob(jobFile);
  // A failed copy beside the job is not reported yet, because the user's data folder is still to
  // be tried. The box appears only when neither place took the report.
  if (!beside.isEmpty() && platform.CopyFileTo(scratch, beside, &error)) return beside;
  const QString name = QFileInfo(jobFile).completeBaseName() + QStringLiteral(".out");
  const QString mine = InFolder(platform.UserDataFolder(), name);
  // The data folder can be the folder the job lies in, so the same test as in ReportBesideJob is
  // needed here to keep the report from replacing the job.
  if (QFileInfo(mine).absoluteFilePath().compare(QFileInfo(jobFile).absoluteFilePath(), Qt::CaseInsensitive) != 0 &&
      platform.CopyFileTo(scratch, mine, &error))
    return mine;
  ErrorBox(platform, error);
  return std::nullopt;
}

// What the run folder holds for the results, read before the folder goes.
void ReadResults(Platform& platform, const QString& folder, RunOutcome* outcome) {
  FileError error;
  outcome->results = platform.ReadFileBytes(InFolder(folder, kResultsScratchFile), &error);
  if (outcome->results) return;
  // Error number 53 is taken to mean that the file is not there; any other number is passed on
  // with its own text.
  outcome->resultsError = error.number == 53 ? QStringLiteral("the model wrote no results file")
                                             : QStringLiteral("the results file could not be read (%1)").arg(error.BoxText());
}

}  // namespace

ProcessResult ExecCmd(Platform& platform, const QString& program, const QStringList& arguments) {
  // Lets the waiting look set by the caller be painted before the wait for the process begins.
  platform.ProcessEvents();
  const ProcessResult result = platform.RunAndWait(program, arguments);
  platform.ProcessEvents();
  return result;
}

QString ReportBesideJob(const QString& jobFile) {
  const QFileInfo job(jobFile);
  // completeBaseName drops only the last suffix, so "a.b.job" gives "a.b.out". The comparison
  // below ignores case, so a job named "A.OUT" also counts as its own report and yields the empty
  // text.
  const QString beside = InFolder(job.absolutePath(), job.completeBaseName() + QStringLiteral(".out"));
  if (beside.compare(job.absoluteFilePath(), Qt::CaseInsensitive) == 0) return QString();
  return beside;
}

QString ModelFailureText(const ProcessResult& result, const QString& modelProgram) {
  const QString cannotStart = QStringLiteral("The model could not be started.\r\n"
                                             "Please ensure that %1 is in the program folder "
                                             "and may be run.")
                                  .arg(modelProgram);
  // The order matters: exit codes are looked at only for a process that started and did not crash.
  // Codes 126 and 127 come from the script interpreter and share the cannot-start text; above 128
  // the signal is the remainder, so 139 is reported as signal 11.
  if (!result.started) return cannotStart;
  if (result.crashed)
    return QStringLiteral("The model ended abnormally.\r\nNo report is shown.");
  if (result.exitCode == 0) return QString();
  if (result.exitCode == 126 || result.exitCode == 127) return cannotStart;
  if (result.exitCode > 128)
    return QStringLiteral("The model ended abnormally (signal %1).\r\nNo report is shown.")
        .arg(result.exitCode - 128);
  return QStringLiteral("The model ended abnormally (exit status %1).\r\nNo report is shown.")
      .arg(result.exitCode);
}

RunOutcome LaunchModel(Platform& platform, const QString& programTitle, const QString& jobFile,
                       const WaitLook& waitLook, const std::function<void(const RunOutcome&)>& onResults,
                       bool large) {
  RunOutcome outcome;
  const PlatformNames& names = platform.Names();
  const QString model = QDir(platform.ProgramFolder()).absoluteFilePath(names.modelProgram);
  // Built before the run folder is made, so a program path the script cannot carry leaves nothing
  // to clean up.
  const std::optional<QByteArray> script = names.RunScriptBytes(model, large);
  if (!script) {
    platform.MsgBox(QStringLiteral("The model cannot be started from the folder %1:\r\n"
                                   "its name holds characters the command script cannot carry.")
                        .arg(QDir::toNativeSeparators(platform.ProgramFolder())),
                    programTitle, MsgButtons::OK, MsgIcon::Exclamation);
    return outcome;
  }

  FileError error;
  const std::optional<QString> folder = platform.MakeRunFolder(&error);
  if (!folder) {
    ErrorBox(platform, error);
    return outcome;
  }
  const QString input = InFolder(*folder, kJobScratchFile);
  std::optional<QByteArray> deck = platform.ReadFileBytes(jobFile, &error);
  // The chain stops at the first step that fails, so the box shows that step's error. From here
  // on, each way out has to remove the run folder.
  if (!deck || !platform.WriteTextFile(input, *deck, &error) ||
      !platform.WriteTextFile(InFolder(*folder, names.runScript), *script, &error)) {
    ErrorBox(platform, error);
    platform.RemoveFolder(*folder);
    return outcome;
  }
  outcome.deck = *deck;

  const QString before = platform.CurrentFolder();
  platform.SetCurrentFolder(*folder);  // the script names its files relative to it
  waitLook(true);
  platform.SetBusyPointer(true);
  const ProcessResult result = ExecCmd(platform, names.runProgram, names.runArguments);
  // Restored right after the run, before the folder is removed and before a box or the viewer can
  // open.
  platform.SetCurrentFolder(before);

  const QString scratchReport = InFolder(*folder, kReportFile);
  QString failure = ModelFailureText(result, names.modelProgram);
  if (failure.isEmpty() && !platform.FileExists(scratchReport))
    failure = QStringLiteral("The model wrote no report.");
  std::optional<QString> kept;
  if (failure.isEmpty()) {
    kept = KeepReport(platform, scratchReport, jobFile);
    // The results are read into memory here because the folder is removed just below, whether or
    // not the report could be kept.
    ReadResults(platform, *folder, &outcome);
  }
  platform.RemoveFolder(*folder);
  if (!failure.isEmpty() || !kept) {
    platform.SetBusyPointer(false);
    waitLook(false);
    // An empty failure text here means that KeepReport failed and has already shown its own box,
    // so no second one follows.
    if (!failure.isEmpty()) platform.MsgBox(failure, programTitle, MsgButtons::OK, MsgIcon::Exclamation);
    return outcome;
  }

  outcome.result = LaunchResult::ReportShown;
  outcome.report = *kept;
  if (onResults) onResults(outcome);
  platform.OpenTextViewer(*kept);
  platform.SetBusyPointer(false);
  waitLook(false);
  platform.Beep();
  platform.Beep();
  return outcome;
}

}  // namespace zph
