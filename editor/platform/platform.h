// Every toolkit and operating-system service the editor uses, behind one
// interface. The window, grids, commands, file reader/writer and checks call
// only this; QtPlatform does the real work, ScriptedPlatform answers for tests.
//
// Contract in short:
//  - MsgBox is modal and returns the button pressed.
//  - File dialogs return the chosen path, or std::nullopt when cancelled.
//  - File operations never throw; on failure they fill a FileError naming
//    the file, what was being done to it and the system's reason in words.
//  - ReadTextLines splits on CR LF or LF (a lone trailing line end makes no
//    extra empty line); bytes are taken as Latin-1, one byte one character,
//    so the deck's column positions survive.
//  - WriteTextFile is atomic: it writes a temporary file beside the target and
//    renames it over the old file only when every byte is written; on failure
//    the old file is untouched.
//  - The clipboard is the desktop's own, shared with every other program.
//  - Settings persist between runs (window place, recent files, folders).
//  - StartChild makes a program to be started (no shell interprets the
//    arguments) in a given folder and watched by the event loop
//    (child_process.h); nothing waits for it.
//  - MakeRunFolder makes a new folder only this user may enter, unique to
//    the call, so runs of several windows never share a file; RemoveFolder
//    removes it with everything in it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QRectF>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QObject;
class QPainter;

namespace zph {

class ChildProcess;
class MappedFile;

enum class MsgButtons { OK, OKCancel, YesNoCancel, AbortRetryIgnore };
enum class MsgIcon { None, Exclamation, Information };
enum class MsgResult { OK, Cancel, Yes, No, Abort, Retry, Ignore };

enum class EditKey { Cut, Copy, Paste };

// "Dat Files (*.Dat)|*.dat|All Files (*.*)|*.*": pairs of label|pattern.
inline constexpr const char* kDatFilter = "Dat Files (*.Dat)|*.dat|All Files (*.*)|*.*";

// A file operation that failed: which file, what was being done to it and
// why, as the system said it, in words.
struct FileError {
  // The kind of failure: 53 no such file, 57 input/output, 61 no room,
  // 75 access refused, 76 no such folder (the run-time error numbers of
  // the classic desktop tools).
  int number = 0;
  QString description;  // the reason: "the folder is read-only"
  QString action = QStringLiteral("save");  // "save", "read", "copy", ...
  QString path;         // the file concerned
  // "Cannot save junction.dat in the folder /home/ann/jobs: the folder is
  // read-only.", as the error box shows it.
  QString BoxText() const;
};

struct TextLines {
  bool ok = false;
  QStringList lines;
  FileError error;  // set when !ok
};


// The names of the model's files on this platform.
struct PlatformNames {
  QString modelProgram;   // "Kestrel.exe" on Windows, "Kestrel" elsewhere
  QString runScript;      // "RunMe.bat" / "RunMe.sh"
  QString runProgram;     // what RunAndWait starts: "RunMe.bat" / "/bin/sh"
  QStringList runArguments;  // {} / {"RunMe.sh"}
  QStringList requiredFiles;  // must lie in the program folder before a run

  // The script file's bytes: its one line, which starts the model at
  // `modelPath` with the fixed scratch names of the run folder (KS$.IN in,
  // KS$.OUT out, results to KS$.JSON), and the line end its shell wants (CR
  // LF for the Windows command processor, LF for /bin/sh, which would
  // otherwise take the CR as part of the report file's name); /bin/sh execs
  // the model, so that ending the script's process ends the model. The path is
  // quoted so that the shell takes every character of it literally; nullopt
  // when the script's character set cannot hold it or no quoting can. A
  // large job adds the fixed option --large after the path.
  std::optional<QByteArray> RunScriptBytes(const QString& modelPath, bool large = false) const;
  // The same line for a year: `Kestrel year` with the deck KS$.IN, the
  // meteorology KS$.MET, the profile KS$.PRF and the limits KS$.LIM when the
  // year has them, the summary to KS$.OUT, the statistics to KS$.JSON, the
  // table of hours to KS$.CSV when asked for, and --progress; only these
  // fixed options and names follow the model's path.
  struct YearScript {
    bool profile = false, limits = false, hourly = false;
  };
  std::optional<QByteArray> YearScriptBytes(const QString& modelPath, YearScript year) const;
  bool WindowsShell() const;

  static PlatformNames Windows();
 private:
  std::optional<QByteArray> QuotedModel(const QString& modelPath) const;
  QByteArray Scratch(const char* name) const;

 public:
  static PlatformNames Unix();
  static PlatformNames Native();  // the one for the machine we are built for
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Dialogs and user feedback.
  virtual MsgResult MsgBox(const QString& text, const QString& title, MsgButtons buttons,
                           MsgIcon icon = MsgIcon::None) = 0;
  virtual std::optional<QString> OpenFileDialog(const QString& folder, const QString& filter,
                                                const QString& initialName) = 0;
  virtual std::optional<QString> SaveFileDialog(const QString& folder, const QString& filter,
                                                const QString& initialName) = 0;
  virtual void ProcessEvents() = 0;
  virtual void SetBusyPointer(bool on) = 0;
  virtual void Beep() = 0;
  virtual void SendEditKeystroke(EditKey key) = 0;  // to the focused text box

  // Files and folders.
  virtual QString ProgramFolder() = 0;
  virtual bool SetCurrentFolder(const QString& folder) = 0;
  virtual QString CurrentFolder() = 0;
  virtual bool FileExists(const QString& path) = 0;
  virtual bool CopyFileTo(const QString& from, const QString& to, FileError* error) = 0;  // replaces `to`
  virtual bool RemoveFile(const QString& path, FileError* error) = 0;
  virtual TextLines ReadTextLines(const QString& path) = 0;
  virtual bool WriteTextFile(const QString& path, const QByteArray& bytes, FileError* error) = 0;
  virtual std::optional<QByteArray> ReadFileBytes(const QString& path, FileError* error) = 0;
  // The file's bytes mapped into memory, read as they are touched; the map
  // stays valid while the returned object lives, even if the file goes.
  virtual std::shared_ptr<const MappedFile> MapFile(const QString& path, FileError* error) = 0;
  virtual std::optional<QString> MakeRunFolder(FileError* error) = 0;
  virtual void RemoveFolder(const QString& folder) = 0;
  // Where the user's own files go when no other place will take them.
  virtual QString UserDataFolder() = 0;
  // The user's documents folder: where the first file dialog opens.
  virtual QString DocumentsFolder() = 0;

  // Processes, viewer, printer, timer.
  // A child process not started yet: connect to it, then Start() it.
  virtual std::unique_ptr<ChildProcess> StartChild(const QString& program, const QStringList& arguments,
                                                   const QString& folder) = 0;
  virtual void OpenTextViewer(const QString& path) = 0;  // does not wait
  virtual bool PrintText(const QString& documentName, const QString& text) = 0;
  // Prints one page drawn by `draw` into the page's printable rectangle.
  virtual bool PrintPage(const QString& documentName,
                         const std::function<void(QPainter&, const QRectF& page)>& draw) = 0;
  // Calls `callback` once after `msec`; nothing happens if `context` is gone.
  virtual void SingleShot(int msec, QObject* context, std::function<void()> callback) = 0;

  virtual const PlatformNames& Names() const = 0;

  // The desktop's clipboard, as plain text.
  virtual QString ClipboardText() = 0;
  virtual void SetClipboardText(const QString& text) = 0;

  // Values kept between runs, by key ("window/geometry", "files/recent").
  virtual QVariant Setting(const QString& key, const QVariant& fallback = {}) = 0;
  virtual void SetSetting(const QString& key, const QVariant& value) = 0;

  // Lines joined with CR LF, each line ended by CR LF.
  static QByteArray JoinCrLf(const QStringList& lines);
};

}  // namespace zph
