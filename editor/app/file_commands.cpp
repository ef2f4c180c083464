#include "editor/app/file_commands.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>

#include "editor/job/job_history.h"
#include "editor/job/job_model.h"
#include "editor/jobfile/job_file_reader.h"
#include "editor/jobfile/job_file_writer.h"
#include "editor/platform/platform.h"
#include "editor/window/main_window.h"
#include "editor/window/text_box.h"

namespace zph {

bool FileCommands::NoFileName() const {
  const QString name = window_.txtControlFile()->text();
  return name.isEmpty() || name == QLatin1String(kNoFileName);
}

void FileCommands::LeavePage1Box(QWidget* target) {
  if (window_.CurrentTab() != 1) return;
  target->setFocus(Qt::OtherFocusReason);
  window_.platform().ProcessEvents();
}

bool FileCommands::Write() {
  JobModel& job = window_.job();
  if (WriteFile(window_.txtControlFile()->text(), job, window_.platform())) {
    window_.history().MarkClean();
    Remember(window_.txtControlFile()->text());
    if (onJobWritten) onJobWritten(window_.txtControlFile()->text());
    return true;
  }
  job.cancelled = true;  // the changes are not on disk: stop the caller
  return false;
}

bool FileCommands::AskSaveChanges() {
  const MsgResult answer = window_.platform().MsgBox(
      QStringLiteral("Current data may have been changed.\r\nDo you want to save the changes?"),
      window_.ProgramTitle(), MsgButtons::YesNoCancel, MsgIcon::Exclamation);
  if (answer == MsgResult::Cancel) return false;
  if (answer == MsgResult::Yes) SaveFile();
  return true;
}

void FileCommands::CheckChanges() {
  JobModel& job = window_.job();
  if (!job.unsavedChanges) return;
  if (!AskSaveChanges()) job.cancelled = true;
}

bool FileCommands::AskBeforeLeaving() {
  JobModel& job = window_.job();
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
  JobModel& job = window_.job();
  Platform& platform = window_.platform();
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
  Platform& platform = window_.platform();
  LeavePage1Box(window_.cmdSelect());
  if (!platform.FileExists(path)) {
    platform.MsgBox(QStringLiteral("The file %1 is not there any more.").arg(QDir::toNativeSeparators(path)),
                    window_.ProgramTitle(), MsgButtons::OK, MsgIcon::Exclamation);
    QStringList recent = RecentFiles();
    recent.removeAll(path);
    platform.SetSetting(QStringLiteral("files/recent"), recent);
    return;
  }
  if (!AskBeforeLeaving()) return;
  OpenChosen(path);
}

void FileCommands::OpenChosen(const QString& path) {
  JobModel& job = window_.job();
  Platform& platform = window_.platform();
  if (platform.FileExists(path)) {
    // The file is read whole before the window lets go of the job in it: a
    // file that cannot be read, or a question cancelled, leaves both as they were.
    JobModel read;
    if (ReadFile(path, read, platform) != ReadOutcome::Completed) {
      job.cancelled = true;
      return;
    }
    window_.Initialize();
    if (onJobReset) onJobReset();
    window_.txtControlFile()->setText(path);
    job = read;
    if (onJobRead) onJobRead(path);
    window_.ReadData();
    window_.history().Clear();  // the steps belonged to the job left
    Remember(path);
  } else {
    window_.txtControlFile()->setText(path);
    if (!Write()) return;  // nothing was saved: the job stays marked as changed
  }
  window_.history().MarkClean();
}

// A job named on the command line opens as if chosen in the Open dialog of
// the fresh window; a name of no file becomes the job's file, written at the
// first save, so a mistyped name leaves nothing on disk.
void FileCommands::OpenAtStartUp(const QString& path) {
  Platform& platform = window_.platform();
  if (!platform.FileExists(path)) {
    window_.txtControlFile()->setText(path);
    return;
  }
  OpenChosen(path);
}

void FileCommands::MenuOpen() {
  LeavePage1Box(window_.cmdSelect());
  SelectFile();
}

void FileCommands::MenuNew() {
  JobModel& job = window_.job();
  LeavePage1Box(window_.cmdSave());
  job.cancelled = false;
  CheckChanges();
  if (job.cancelled) return;
  window_.Initialize();
  if (onJobReset) onJobReset();
  job.unsavedChanges = false;
}

void FileCommands::SaveFile() {
  JobModel& job = window_.job();
  Platform& platform = window_.platform();
  if (NoFileName()) {
    job.cancelled = false;
    const std::optional<QString> path = platform.SaveFileDialog(
        DialogFolder(), QString::fromLatin1(kDatFilter), QString());
    if (!path || path->isEmpty()) {
      job.cancelled = true;
      return;
    }
    window_.txtControlFile()->setText(WithDatExtension(*path));
  }
  Write();
}

void FileCommands::MenuSave() {
  LeavePage1Box(window_.cmdSave());
  SaveFile();
}

void FileCommands::MenuSaveAs() {
  Platform& platform = window_.platform();
  const std::optional<QString> path = platform.SaveFileDialog(
      DialogFolder(), QString::fromLatin1(kDatFilter), QString());
  if (!path || path->isEmpty()) return;
  window_.txtControlFile()->setText(WithDatExtension(*path));
  LeavePage1Box(window_.cmdSave());
  SaveFile();
}

namespace {
const QString kRecentKey = QStringLiteral("files/recent");
const QString kFolderKey = QStringLiteral("files/lastFolder");
}  // namespace

QString FileCommands::DialogFolder() const {
  Platform& platform = window_.platform();
  if (!NoFileName()) return QFileInfo(window_.txtControlFile()->text()).absolutePath();
  const QString last = platform.Setting(kFolderKey).toString();
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  return platform.ProgramFolder();
}

QString FileCommands::WithDatExtension(const QString& path) {
  const QFileInfo info(path);
  if (!info.suffix().isEmpty() || info.fileName().isEmpty()) return path;
  return path.endsWith(QLatin1Char('.')) ? path + QStringLiteral("dat") : path + QStringLiteral(".dat");
}

QStringList FileCommands::RecentFiles() const { return window_.platform().Setting(kRecentKey).toStringList(); }

void FileCommands::Remember(const QString& path) {
  Platform& platform = window_.platform();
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
    item->setObjectName(QStringLiteral("mnuFRecent%1").arg(i + 1));
    QObject::connect(item, &QAction::triggered, &menu, [this, path] { OpenPath(path); });
  }
}

}  // namespace zph
