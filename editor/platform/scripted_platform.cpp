/*
 * Runs the editor without a desktop: calls that would wait for a person take an answer queued
 * earlier, while the clipboard, settings and files are real. Writes and copies first pass a check
 * for simulated refusals, then go on to fileops. StartChild hands out an unstarted child, which
 * picks a real process or the installed script when Start is called. One-shot callbacks collect in
 * timers_ until FireTimers runs them. Since answers are consumed in order, a test must queue them
 * before the code under test asks.
 */
#include "editor/platform/scripted_platform.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSettings>

#include <utility>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include "editor/platform/child_process.h"
#include "editor/platform/file_ops.h"
#include "editor/platform/mapped_file.h"

namespace zph {

// A QPointer turns null when its object is destroyed. hasContext tells that case, where the
// callback is dropped, from a timer started with no context, which still runs.
struct ScriptedPlatform::Timer {
  QPointer<QObject> context;
  bool hasContext;
  std::function<void()> callback;
};

// settingsFile_ is built from folder_, so folder_ must stay declared before it in the class.
ScriptedPlatform::ScriptedPlatform()
    : names_(PlatformNames::Native()), settingsFile_(folder_.filePath(QStringLiteral("zph-settings.ini"))) {}

// The offscreen desktop's clipboard is real and shared within the process,
// so a test can put text on it as another program would.
QString ScriptedPlatform::ClipboardText() { return QGuiApplication::clipboard()->text(); }
void ScriptedPlatform::SetClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

// Each call opens the file by its current name, so SetSettingsFile takes effect from the next read
// or write.
QVariant ScriptedPlatform::Setting(const QString& key, const QVariant& fallback) {
  return QSettings(settingsFile_, QSettings::IniFormat).value(key, fallback);
}
void ScriptedPlatform::SetSetting(const QString& key, const QVariant& value) {
  QSettings(settingsFile_, QSettings::IniFormat).setValue(key, value);
}

MsgResult ScriptedPlatform::MsgBox(const QString& text, const QString& title, MsgButtons buttons,
                                   MsgIcon icon) {
  // The exchange empties whileBox_ before the call, so a box opened by the callback doesn't run it
  // again. Such a nested box takes the front answer and is recorded before the outer one.
  if (whileBox_) std::exchange(whileBox_, nullptr)();
  MsgResult answer;
  if (!boxAnswers_.empty()) {
    answer = boxAnswers_.front();
    boxAnswers_.pop_front();
  } else {
    ++unanswered_;
    answer = buttons == MsgButtons::YesNoCancel        ? MsgResult::Yes
             : buttons == MsgButtons::AbortRetryIgnore ? MsgResult::Abort
                                                       : MsgResult::OK;
  }
  boxes.push_back(ShownBox{text, title, buttons, icon, answer});
  return answer;
}

std::optional<QString> ScriptedPlatform::OpenFileDialog(const QString& folder,
                                                        const QString& filter,
                                                        const QString& initialName) {
  dialogs.push_back(ShownDialog{false, folder, filter, initialName});
  return NextDialogAnswer();
}

std::optional<QString> ScriptedPlatform::SaveFileDialog(const QString& folder,
                                                        const QString& filter,
                                                        const QString& initialName) {
  dialogs.push_back(ShownDialog{true, folder, filter, initialName});
  return NextDialogAnswer();
}

// A dialog is cancelled either by an empty queue or by a queued nullopt, which is used up. A
// queued empty string is returned as a path.
std::optional<QString> ScriptedPlatform::NextDialogAnswer() {
  if (dialogAnswers_.empty()) return std::nullopt;
  // The path is copied out first, because pop_front destroys the element it comes from.
  QString path = dialogAnswers_.front().value_or(QString());
  const bool cancelled = !dialogAnswers_.front().has_value();
  dialogAnswers_.pop_front();
  if (cancelled) return std::nullopt;
  return path;
}

void ScriptedPlatform::ProcessEvents() {
  ++processEventsCalls;
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void ScriptedPlatform::SetBusyPointer(bool on) {
  // Counts changes of state, not calls: from off, the calls on, on, off add 2.
  if (on != busy) ++busyChanges;
  busy = on;
}

bool ScriptedPlatform::SetCurrentFolder(const QString& folder) {
  return fileops::SetCurrentFolder(folder);
}
QString ScriptedPlatform::CurrentFolder() { return fileops::CurrentFolder(); }
bool ScriptedPlatform::FileExists(const QString& path) { return fileops::FileExists(path); }
bool ScriptedPlatform::RefusedWrite(const QString& path, FileError* error) {
  const QString target = QFileInfo(path).absoluteFilePath();
  for (const QString& folder : readOnly_) {
    // The closing slash keeps the match to whole folder names: with /tmp/run read-only,
    // /tmp/run/a.txt is refused but /tmp/run2/a.txt is not. Paths are compared as text, without
    // resolving symbolic links.
    const QString root = QDir(folder).absolutePath() + QLatin1Char('/');
    if (!target.startsWith(root)) continue;
    if (error) *error = FileError{75, QStringLiteral("the folder is read-only"), QStringLiteral("save"), path};
    return true;
  }
  return false;
}

bool ScriptedPlatform::CopyFileTo(const QString& from, const QString& to, FileError* error) {
  // Just the target is checked, so copying out of a read-only folder still works.
  if (RefusedWrite(to, error)) return false;
  return fileops::CopyFileTo(from, to, error);
}
bool ScriptedPlatform::RemoveFile(const QString& path, FileError* error) {
  return fileops::RemoveFile(path, error);
}
TextLines ScriptedPlatform::ReadTextLines(const QString& path) {
  return fileops::ReadTextLines(path);
}

bool ScriptedPlatform::WriteTextFile(const QString& path, const QByteArray& bytes,
                                     FileError* error) {
  // A failure set by FailNextWrite comes before the read-only check and is used up even when the
  // caller passes no error pointer. Copies neither see it nor consume it.
  if (writeFailure_) {
    if (error) *error = *writeFailure_;
    if (error && error->path.isEmpty()) error->path = path;
    writeFailure_.reset();
    return false;
  }
  if (RefusedWrite(path, error)) return false;
  return fileops::WriteTextFile(path, bytes, error);
}

std::optional<QByteArray> ScriptedPlatform::ReadFileBytes(const QString& path, FileError* error) {
  return fileops::ReadFileBytes(path, error);
}

std::optional<QString> ScriptedPlatform::MakeRunFolder(FileError* error) {
  std::optional<QString> folder = fileops::MakeRunFolder(error);
  // Successful folders alone are listed, and RemoveFolder leaves the list as it is.
  if (folder) runFolders.push_back(*folder);
  return folder;
}

void ScriptedPlatform::RemoveFolder(const QString& folder) { fileops::RemoveFolder(folder); }

QString ScriptedPlatform::UserDataFolder() { return userData_.path(); }


// A scripted child, or a real one whose signals it passes on.
class ScriptedPlatform::Child : public ChildProcess {
 public:
  // The platform is held by reference and must outlive the child.
  Child(ScriptedPlatform& platform, StartedProcess started)
      : platform_(platform), started_(std::move(started)) {}

  void Start() override {
    platform_.processes.push_back(started_);
    running_ = true;
    // The choice is made here, so a script installed between StartChild and Start still applies.
    if (!platform_.processScript_) {
      real_ = std::make_unique<QtChildProcess>(started_.program, started_.arguments, started_.folder);
      // The signals are connected before Start so that nothing emitted while starting is lost. The
      // finished signal goes through End, which updates running_ before passing it on.
      connect(real_.get(), &ChildProcess::errorOutput, this, &ChildProcess::errorOutput);
      connect(real_.get(), &ChildProcess::finished, this, [this](const ProcessResult& r) { End(r); });
      real_->Start();
      return;
    }
    // The script is copied into the callback, so replacing it later doesn't affect this child.
    // With the child as context, destroying it first drops the call.
    QTimer::singleShot(0, this, [this, script = platform_.processScript_] {
      // Cancel may have ended the child before the event loop got here.
      if (!running_) return;
      const QString before = fileops::CurrentFolder();
      fileops::SetCurrentFolder(started_.folder);
      const ProcessResult result = script(started_);
      // The current folder belongs to the whole process, so it is put back before End lets
      // listeners run.
      fileops::SetCurrentFolder(before);
      End(result);
    });
  }
  void Cancel() override {
    // A real child is only asked to stop, and running_ stays true until its finished signal
    // arrives. A scripted one ends at once.
    if (real_) return real_->Cancel();
    if (running_) End(ProcessResult{true, -1, true});
  }
  bool Running() const override { return running_; }

 private:
  void End(const ProcessResult& result) {
    // Lets the first ending through and ignores later ones, so a cancelled child doesn't finish
    // twice. The flag is cleared before the signal, so listeners see Running() as false.
    if (!running_) return;
    running_ = false;
    emit finished(result);
  }
  ScriptedPlatform& platform_;
  StartedProcess started_;
  std::unique_ptr<QtChildProcess> real_;
  bool running_ = false;
};

std::unique_ptr<ChildProcess> ScriptedPlatform::StartChild(const QString& program, const QStringList& arguments,
                                                           const QString& folder) {
  return std::make_unique<Child>(*this, StartedProcess{program, arguments, folder});
}

std::shared_ptr<const MappedFile> ScriptedPlatform::MapFile(const QString& path, FileError* error) {
  return MappedFile::Open(path, error);
}

bool ScriptedPlatform::PrintText(const QString&, const QString& text) {
  printed.push_back(text);
  return true;
}

bool ScriptedPlatform::PrintPage(const QString&,
                                 const std::function<void(QPainter&, const QRectF& page)>& draw) {
  // An A4 sheet at 96 dots per inch.
  QImage page(794, 1123, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  draw(painter, QRectF(page.rect()));
  // Drawing must be finished before the page is copied into the record.
  painter.end();
  printedPages.push_back(page);
  return true;
}

// The delay is ignored: callbacks fire in the order they were added, even if a later one asked for
// a shorter wait.
void ScriptedPlatform::SingleShot(int, QObject* context, std::function<void()> callback) {
  timers_.push_back(std::make_shared<Timer>(Timer{context, context != nullptr, std::move(callback)}));
}

void ScriptedPlatform::FireTimers() {
  // The list is moved out first, so a callback may start new timers without disturbing this loop.
  // Those wait for the next FireTimers.
  auto pending = std::move(timers_);
  timers_.clear();
  for (auto& timer : pending) {
    if (timer->hasContext && !timer->context) continue;
    timer->callback();
  }
}

}  // namespace zph
