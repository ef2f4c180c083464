// A platform for tests: message boxes and file dialogs take their answers
// from queues and every one shown is recorded; the program folder is a fresh
// temporary folder; files are real; children run for real unless a script
// is installed; timers wait until the test fires them.
#pragma once

#include <QImage>
#include <QTemporaryDir>

#include <deque>
#include <memory>
#include <vector>

#include "editor/platform/child_process.h"
#include "editor/platform/platform.h"

namespace zph {

struct ShownBox {
  QString text, title;
  MsgButtons buttons;
  MsgIcon icon;
  MsgResult answer;
};

struct ShownDialog {
  bool save;  // save dialog, else open dialog
  QString folder, filter, initialName;
};

struct StartedProcess {
  QString program;
  QStringList arguments;
  QString folder;  // the folder it was started in
};

class ScriptedPlatform : public Platform {
 public:
  ScriptedPlatform();

  // Answers, used in order. A box with no queued answer gets the first button
  // of its set (OK, Yes, Abort); a dialog with no queued answer is cancelled.
  void AnswerBox(MsgResult answer) { boxAnswers_.push_back(answer); }
  void AnswerDialog(std::optional<QString> path) { dialogAnswers_.push_back(std::move(path)); }
  // Runs `meanwhile` while the next box is open, before it is answered, as
  // the event loop runs under a real one.
  void WhileNextBoxIsOpen(std::function<void()> meanwhile) { whileBox_ = std::move(meanwhile); }
  // Makes the next WriteTextFile fail with this error (on the file it was
  // asked to write, when the error names none), without touching disk.
  void FailNextWrite(FileError error) { writeFailure_ = std::move(error); }
  // Replaces real children: each one, once started, runs `script` from the
  // event loop (its folder is the current one meanwhile) and ends with what
  // it returns.
  void ScriptProcesses(std::function<ProcessResult(const StartedProcess&)> script) {
    processScript_ = std::move(script);
  }
  void SetNames(PlatformNames names) { names_ = std::move(names); }
  // Every later write or copy into `folder` (or below it) fails as on a
  // folder the user may not write ("the folder is read-only"); root ignores
  // permission bits, so tests say it here.
  void MakeReadOnly(const QString& folder) { readOnly_.push_back(folder); }
  void FireTimers();  // runs every pending one-shot, in the order started
  // Settings live in an INI file, by default in the scratch program folder;
  // two platforms given one file see one another's settings.
  void SetSettingsFile(const QString& path) { settingsFile_ = path; }
  QString SettingsFile() const { return settingsFile_; }

  // What happened.
  std::vector<ShownBox> boxes;
  std::vector<ShownDialog> dialogs;
  std::vector<StartedProcess> processes;
  std::vector<QString> viewedFiles;
  std::vector<QString> printed;
  std::vector<QImage> printedPages;
  std::vector<QString> runFolders;  // made by MakeRunFolder, in order
  std::vector<EditKey> editKeys;
  int beeps = 0;
  int processEventsCalls = 0;
  bool busy = false;
  int busyChanges = 0;
  std::size_t unansweredBoxes() const { return unanswered_; }

  MsgResult MsgBox(const QString& text, const QString& title, MsgButtons buttons,
                   MsgIcon icon = MsgIcon::None) override;
  std::optional<QString> OpenFileDialog(const QString& folder, const QString& filter,
                                        const QString& initialName) override;
  std::optional<QString> SaveFileDialog(const QString& folder, const QString& filter,
                                        const QString& initialName) override;
  void ProcessEvents() override;
  void SetBusyPointer(bool on) override;
  void Beep() override { ++beeps; }
  void SendEditKeystroke(EditKey key) override { editKeys.push_back(key); }

  QString ProgramFolder() override { return folder_.path(); }
  bool SetCurrentFolder(const QString& folder) override;
  QString CurrentFolder() override;
  bool FileExists(const QString& path) override;
  bool CopyFileTo(const QString& from, const QString& to, FileError* error) override;
  bool RemoveFile(const QString& path, FileError* error) override;
  TextLines ReadTextLines(const QString& path) override;
  bool WriteTextFile(const QString& path, const QByteArray& bytes, FileError* error) override;
  std::optional<QByteArray> ReadFileBytes(const QString& path, FileError* error) override;
  std::shared_ptr<const MappedFile> MapFile(const QString& path, FileError* error) override;
  std::optional<QString> MakeRunFolder(FileError* error) override;
  void RemoveFolder(const QString& folder) override;
  QString UserDataFolder() override;
  QString DocumentsFolder() override { return documents_.path(); }

  std::unique_ptr<ChildProcess> StartChild(const QString& program, const QStringList& arguments,
                                           const QString& folder) override;
  void OpenTextViewer(const QString& path) override { viewedFiles.push_back(path); }
  bool PrintText(const QString& documentName, const QString& text) override;
  bool PrintPage(const QString& documentName,
                 const std::function<void(QPainter&, const QRectF& page)>& draw) override;
  void SingleShot(int msec, QObject* context, std::function<void()> callback) override;

  const PlatformNames& Names() const override { return names_; }

  QString ClipboardText() override;
  void SetClipboardText(const QString& text) override;
  QVariant Setting(const QString& key, const QVariant& fallback = {}) override;
  void SetSetting(const QString& key, const QVariant& value) override;

 private:
  struct Timer;
  class Child;
  std::optional<QString> NextDialogAnswer();
  bool RefusedWrite(const QString& path, FileError* error);
  QTemporaryDir folder_;
  QTemporaryDir userData_;
  QTemporaryDir documents_;
  std::vector<QString> readOnly_;
  PlatformNames names_;
  QString settingsFile_;
  std::deque<MsgResult> boxAnswers_;
  std::function<void()> whileBox_;
  std::deque<std::optional<QString>> dialogAnswers_;
  std::optional<FileError> writeFailure_;
  std::function<ProcessResult(const StartedProcess&)> processScript_;
  std::vector<std::shared_ptr<Timer>> timers_;
  std::size_t unanswered_ = 0;
};

}  // namespace zph
