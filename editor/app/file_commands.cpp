#include "editor/app/file_commands.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "editor/job/job_history.h"
#include "editor/job/job_model.h"
#include "editor/jobfile/job_file_reader.h"
#include "editor/jobfile/job_file_writer.h"
#include "editor/platform/platform.h"
#include "editor/views/job_document.h"

namespace zph {

bool FileCommands::NoFileName() const { return doc_.FilePath().isEmpty(); }

void FileCommands::LeaveParameterBox(EditorView::Button button) {
  if (view_.CurrentPage() != 1) return;
  view_.FocusButton(button);
}

bool FileCommands::Write() { return WriteTo(doc_.FilePath()); }

// The path becomes the job's file only once the job is on disk there: while
// the error box of a failed write is open, and after it, the caption and the
// File Name box still name the job's own file.
bool FileCommands::WriteTo(const QString& path) {
  JobModel& job = doc_.job();
  if (WriteFile(path, job, doc_.platform())) {
    if (doc_.FilePath() != path) doc_.SetFilePath(path);
    doc_.history().MarkClean();
    Remember(path);
    if (onJobWritten) onJobWritten(path);
    return true;
  }
  job.cancelled = true;  // the changes are not on disk: stop the caller
  return false;
}

bool FileCommands::AskSaveChanges() {
  const MsgResult answer = doc_.platform().MsgBox(
      QStringLiteral("Current data may have been changed.\r\nDo you want to save the changes?"),
      doc_.ProgramTitle(), MsgButtons::YesNoCancel, MsgIcon::Exclamation);
  if (answer == MsgResult::Cancel) return false;
  if (answer == MsgResult::Yes) SaveFile();
  return true;
}

void FileCommands::CheckChanges() {
  JobModel& job = doc_.job();
  if (!job.unsavedChanges) return;
  if (!AskSaveChanges()) job.cancelled = true;
}

bool FileCommands::AskBeforeLeaving() {
  JobModel& job = doc_.job();
  if (!job.unsavedChanges) return true;
  job.cancelled = false;
  if (!AskSaveChanges()) {
    job.cancelled = true;
    return false;
  }
  // A save the user cancelled, or one that failed, keeps the job here.
  return !job.cancelled;
}

void FileCommands::SelectFile() {
  JobModel& job = doc_.job();
  Platform& platform = doc_.platform();
  if (!AskBeforeLeaving()) return;
  const std::optional<QString> path =
      platform.OpenFileDialog(DialogFolder(), QString::fromLatin1(kDatFilter), QString());
  if (!path || path->isEmpty()) {
    job.cancelled = true;
    return;
  }
  OpenChosen(*path);
}

void FileCommands::OpenPath(const QString& path) {
  Platform& platform = doc_.platform();
  LeaveParameterBox(EditorView::Button::SelectFile);
  if (!platform.FileExists(path)) {
    platform.MsgBox(QStringLiteral("The file %1 is not there any more.").arg(QDir::toNativeSeparators(path)),
                    doc_.ProgramTitle(), MsgButtons::OK, MsgIcon::Exclamation);
    QStringList recent = RecentFiles();
    recent.removeAll(path);
    platform.SetSetting(QStringLiteral("files/recent"), recent);
    return;
  }
  if (!AskBeforeLeaving()) return;
  OpenChosen(path);
}

void FileCommands::OpenChosen(const QString& path) {
  JobModel& job = doc_.job();
  Platform& platform = doc_.platform();
  if (platform.FileExists(path)) {
    // The file is read whole before the window lets go of the job in it: a
    // file that cannot be read, or a question cancelled, leaves both as they were.
    JobModel read;
    if (ReadFile(path, read, platform) != ReadOutcome::Completed) {
      job.cancelled = true;
      return;
    }
    doc_.Reset();
    if (onJobReset) onJobReset();
    doc_.SetFilePath(path);
    job = read;
    if (onJobRead) onJobRead(path);
    doc_.ShowJob();
    doc_.history().Clear();  // the steps belonged to the job left
    Remember(path);
  } else if (!WriteTo(path)) {
    return;  // nothing was saved: the job stays marked as changed, and where it was
  }
  doc_.history().MarkClean();
}

// A job named on the command line opens as if chosen in the Open dialog of
// the fresh window; a name of no file becomes the job's file, written at the
// first save, so a mistyped name leaves nothing on disk.
void FileCommands::OpenAtStartUp(const QString& path) {
  Platform& platform = doc_.platform();
  if (!platform.FileExists(path)) {
    doc_.SetFilePath(path);
    return;
  }
  OpenChosen(path);
}

void FileCommands::MenuOpen() {
  LeaveParameterBox(EditorView::Button::SelectFile);
  SelectFile();
}

void FileCommands::MenuNew() {
  JobModel& job = doc_.job();
  LeaveParameterBox(EditorView::Button::SaveFile);
  job.cancelled = false;
  CheckChanges();
  if (job.cancelled) return;
  doc_.Reset();
  if (onJobReset) onJobReset();
  job.unsavedChanges = false;
}

void FileCommands::SaveFile() {
  JobModel& job = doc_.job();
  Platform& platform = doc_.platform();
  if (NoFileName()) {
    job.cancelled = false;
    const std::optional<QString> path = platform.SaveFileDialog(
        DialogFolder(), QString::fromLatin1(kDatFilter), QString());
    if (!path || path->isEmpty()) {
      job.cancelled = true;
      return;
    }
    WriteAs(*path);
    return;
  }
  Write();
}

bool FileCommands::WriteAs(const QString& path) { return WriteTo(WithDatExtension(path)); }

void FileCommands::MenuSave() {
  LeaveParameterBox(EditorView::Button::SaveFile);
  SaveFile();
}

void FileCommands::MenuSaveAs() {
  Platform& platform = doc_.platform();
  const std::optional<QString> path = platform.SaveFileDialog(
      DialogFolder(), QString::fromLatin1(kDatFilter), QString());
  if (!path || path->isEmpty()) return;
  LeaveParameterBox(EditorView::Button::SaveFile);
  WriteAs(*path);
}

namespace {
const QString kRecentKey = QStringLiteral("files/recent");
const QString kFolderKey = QStringLiteral("files/lastFolder");
}  // namespace

QString JobDialogFolder(const QString& jobPath, Platform& platform) {
  if (!jobPath.trimmed().isEmpty()) return QFileInfo(jobPath).absolutePath();
  const QString last = platform.Setting(kFolderKey).toString();
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  return platform.DocumentsFolder();
}

QString FileCommands::DialogFolder() const {
  return JobDialogFolder(NoFileName() ? QString() : doc_.FilePath(), doc_.platform());
}

QString FileCommands::WithDatExtension(const QString& path) {
  const QFileInfo info(path);
  if (!info.suffix().isEmpty() || info.fileName().isEmpty()) return path;
  return path.endsWith(QLatin1Char('.')) ? path + QStringLiteral("dat") : path + QStringLiteral(".dat");
}

QStringList FileCommands::RecentFiles() const { return doc_.platform().Setting(kRecentKey).toStringList(); }

void FileCommands::Remember(const QString& path) {
  Platform& platform = doc_.platform();
  const QString absolute = QFileInfo(path).absoluteFilePath();
  platform.SetSetting(kFolderKey, QFileInfo(absolute).absolutePath());
  QStringList recent = RecentFiles();
  recent.removeAll(absolute);
  recent.prepend(absolute);
  while (recent.size() > kRecentFiles) recent.removeLast();
  platform.SetSetting(kRecentKey, recent);
}

void FileCommands::FillRecentMenu(QMenu& menu) {
  menu.clear();
  const QStringList recent = RecentFiles();
  if (recent.isEmpty()) {
    menu.addAction(QStringLiteral("(none)"))->setEnabled(false);
    return;
  }
  for (int i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    QAction* item = menu.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
    QObject::connect(item, &QAction::triggered, &menu, [this, path] { OpenPath(path); });
  }
}

}  // namespace zph
