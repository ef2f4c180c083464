/*
 * Runs the model as one blocking sequence in which each step relies on the one before. LaunchModel
 * prepares the files, ExecCmd waits for the script, and ModelFailureText turns the process result
 * into a message, where empty text means success. Failures before the wait look is switched on
 * return at once; after that, both outcomes switch the look and the pointer back.
 */
#include "editor/run/model_launch.h"

#include <QDir>
#include <QFileInfo>

#include "editor/platform/platform.h"

namespace zph {

namespace {

QString InFolder(const QString& folder, const char* name) {
  return QDir(folder).filePath(QString::fromLatin1(name));
}

void ErrorBox(Platform& platform, const FileError& error) {
  platform.MsgBox(error.BoxText(), QStringLiteral("ERROR"), MsgButtons::OK);
}

// True means the file is gone, including when it was never there. On false the user has already
// seen the error, so callers add no message of their own.
bool RemoveIfThere(Platform& platform, const QString& path) {
  if (!platform.FileExists(path)) return true;
  FileError error;
  if (platform.RemoveFile(path, &error)) return true;
  ErrorBox(platform, error);
  return false;
}

}  // namespace

ProcessResult ExecCmd(Platform& platform, const QString& program, const QStringList& arguments) {
  // Lets the window show its waiting look before RunAndWait blocks.
  platform.ProcessEvents();
  const ProcessResult result = platform.RunAndWait(program, arguments);
  platform.ProcessEvents();
  return result;
}

QByteArray RunScriptBytes(Platform& platform) {
  const PlatformNames& names = platform.Names();
  QByteArray bytes = names.runScriptLine.toLatin1();
  // cmd.exe wants CR LF; /bin/sh would take a CR as part of the last word
  // and write the report to a file whose name ends in CR.
  bytes += names.runScript.endsWith(QStringLiteral(".bat"), Qt::CaseInsensitive) ? "\r\n" : "\n";
  return bytes;
}

QString ModelFailureText(const ProcessResult& result, const QString& modelProgram) {
  const QString cannotStart = QStringLiteral("The model could not be started.\r\n"
                                             "Please ensure that %1 is in the program folder "
                                             "and may be run.")
                                  .arg(modelProgram);
  // The exit code is read only once the process is known to have started and not crashed.
  if (!result.started) return cannotStart;
  if (result.crashed)
    return QStringLiteral("The model ended abnormally.\r\nNo report is shown.");
  if (result.exitCode == 0) return QString();
  if (result.exitCode == 126 || result.exitCode == 127) return cannotStart;
  // A status of 137 gives signal 9; 128 itself names no signal and falls through to the plain exit
  // status text.
  if (result.exitCode > 128)
    return QStringLiteral("The model ended abnormally (signal %1).\r\nNo report is shown.")
        .arg(result.exitCode - 128);
  return QStringLiteral("The model ended abnormally (exit status %1).\r\nNo report is shown.")
      .arg(result.exitCode);
}

LaunchResult LaunchModel(Platform& platform, const QString& programTitle, const QString& jobFile,
                         const WaitLook& waitLook) {
  const QString folder = platform.ProgramFolder();
  const PlatformNames& names = platform.Names();
  const QString input = InFolder(folder, kJobScratchFile);
  const QString report = InFolder(folder, kReportFile);
  const QString script = QDir(folder).filePath(names.runScript);

  // The run removes and overwrites these files: a job saved under one of
  // their names would be lost.
  const QString job = QFileInfo(jobFile).absoluteFilePath();
  for (const QString& scratch : {input, report, script}) {
    // Whole paths are compared, so a job of the same name in another folder is accepted. Case is
    // ignored because "ks$.in" and "KS$.IN" are one file on many file systems.
    if (QFileInfo(scratch).absoluteFilePath().compare(job, Qt::CaseInsensitive) != 0) continue;
    platform.MsgBox(QStringLiteral("The job file may not be named %1: the run uses that file.\r\n"
                                   "Please save the job under another name.")
                        .arg(QFileInfo(scratch).fileName()),
                    programTitle, MsgButtons::OK, MsgIcon::Exclamation);
    return LaunchResult::Failed;
  }

  // An old report must never pass for this run's.
  if (!RemoveIfThere(platform, report)) return LaunchResult::Failed;

  FileError error;
  // From here on a failure leaves no report at all, since the old one is already removed.
  if (!platform.CopyFileTo(jobFile, input, &error)) {
    ErrorBox(platform, error);
    return LaunchResult::Failed;
  }
  if (!platform.WriteTextFile(script, RunScriptBytes(platform), &error)) {
    ErrorBox(platform, error);
    // The copied job is already in place, so it is taken away again before giving up.
    RemoveIfThere(platform, input);
    return LaunchResult::Failed;
  }

  platform.SetCurrentFolder(folder);  // the script names its files relative to it
  // Must come before ExecCmd, whose first ProcessEvents call is the last chance to repaint before
  // the wait.
  waitLook(true);
  platform.SetBusyPointer(true);
  const ProcessResult result = ExecCmd(platform, names.runProgram, names.runArguments);
  // Both removals come before the result is judged, so they are tried after a failed run as well.
  // A file that cannot be removed does not turn a good run into a failure.
  const bool inputRemoved = RemoveIfThere(platform, input);
  const bool scriptRemoved = RemoveIfThere(platform, script);

  QString failure = ModelFailureText(result, names.modelProgram);
  // Checked only after a normal end, so this text never replaces a more exact one. As the old
  // report was removed, a file found here was written since.
  if (failure.isEmpty() && !platform.FileExists(report))
    failure = QStringLiteral("The model wrote no report.");
  if (!failure.isEmpty()) {
    // The normal look returns before the message box opens, so the window does not seem busy while
    // the user reads it.
    platform.SetBusyPointer(false);
    waitLook(false);
    platform.MsgBox(failure, programTitle, MsgButtons::OK, MsgIcon::Exclamation);
    return LaunchResult::Failed;
  }

  platform.OpenTextViewer(report);
  platform.SetBusyPointer(false);
  waitLook(false);
  platform.Beep();
  platform.Beep();
  (void)inputRemoved;
  (void)scriptRemoved;  // already reported; the report itself is sound
  return LaunchResult::ReportShown;
}

}  // namespace zph
