/*
 * Carries out the editor's requests on the desktop through Qt: message boxes, file dialogs, edit
 * keys, files, child processes, printing, timers, the clipboard and settings. Dialog calls
 * translate the program's filters and button sets into Qt's form and the answers back into its own
 * types, while most file calls go straight to fileops. PrintText lays out its sheets with
 * FillPrintDocument; PrintPage gives the caller a painter instead. The object itself holds little
 * state: the platform names, an optional text viewer and the busy pointer flag.
 */
#include "editor/platform/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QSettings>
#include <QStandardPaths>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include "editor/platform/fixed_font.h"
#include "editor/platform/child_process.h"
#include "editor/platform/file_ops.h"
#include "editor/platform/mapped_file.h"

namespace zph {
namespace {

QMessageBox::StandardButtons ButtonsOf(MsgButtons b) {
  switch (b) {
    case MsgButtons::OK: return QMessageBox::Ok;
    case MsgButtons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore:
      return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
  }
  // Reached only by a value outside the enum. As the switch has no default, a compiler can warn
  // when a new button set is not handled.
  return QMessageBox::Ok;
}

// Takes the int that exec() returns. The set matters only when that is none of the known buttons.
MsgResult ResultOf(int button, MsgButtons set) {
  switch (button) {
    case QMessageBox::Ok: return MsgResult::OK;
    case QMessageBox::Cancel: return MsgResult::Cancel;
    case QMessageBox::Yes: return MsgResult::Yes;
    case QMessageBox::No: return MsgResult::No;
    case QMessageBox::Abort: return MsgResult::Abort;
    case QMessageBox::Retry: return MsgResult::Retry;
    case QMessageBox::Ignore: return MsgResult::Ignore;
  }
  // Closed with Escape or the title bar: the set's way out.
  switch (set) {
    case MsgButtons::OK: return MsgResult::OK;
    case MsgButtons::OKCancel:
    case MsgButtons::YesNoCancel: return MsgResult::Cancel;
    case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
  }
  return MsgResult::Cancel;
}

// filePath leaves an absolute name unchanged, so a full path in name wins over folder.
QString InitialPath(const QString& folder, const QString& name) {
  if (folder.isEmpty()) return name;
  return QDir(folder).filePath(name);
}

}  // namespace

QtPlatform::QtPlatform() : names_(PlatformNames::Native()) {}

// "Label (*.Dat)|*.dat|..." becomes Qt's "Label (patterns);;...". Some native
// dialogs match patterns case-sensitively, so a file extension is offered in
// its usual spellings, and "*.*" becomes "*" so names without a dot show too.
// The lower-case spelling comes first: a save dialog gives a name the first
// pattern's extension (junction.png, not junction.Png).
QString QtPlatform::QtFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList entries;
  // Labels and patterns come in pairs; a last label without patterns is dropped.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString label = parts[i];
    // Only the last bracket is cut, so "Data (old) (*.Dat)" keeps "Data (old)". A label that
    // starts with its only bracket stays whole.
    const qsizetype open = label.lastIndexOf(QLatin1Char('('));
    if (open > 0) label = label.left(open).trimmed();
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
      if (p == QStringLiteral("*.*")) {
        patterns << QStringLiteral("*");
        continue;
      }
      // Without a dot the index is -1, which makes the stem empty and the whole pattern the
      // extension.
      const qsizetype dot = p.lastIndexOf(QLatin1Char('.'));
      const QString stem = p.left(dot + 1), ext = p.mid(dot + 1);
      // "*.Dat" gives "*.dat *.Dat *.DAT". An extension without letters, as in "*.001", gives the
      // same text three times and is kept once.
      for (const QString& e : {ext.toLower(), ext.left(1).toUpper() + ext.mid(1).toLower(), ext.toUpper()})
        if (!patterns.contains(stem + e)) patterns << stem + e;
    }
    entries << label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
  }
  return entries.join(QStringLiteral(";;"));
}

MsgResult QtPlatform::MsgBox(const QString& text, const QString& title, MsgButtons buttons,
                             MsgIcon icon) {
  // With no active window the parent is null and the box stands on its own. exec() then runs its
  // own event loop, so timers and other events still fire while the box is open.
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(title);
  box.setTextFormat(Qt::PlainText);  // a file name may hold "<"
  // Callers break lines with CR LF, as the job file does; a label wants LF.
  box.setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  box.setStandardButtons(ButtonsOf(buttons));
  box.setIcon(icon == MsgIcon::Exclamation   ? QMessageBox::Warning
              : icon == MsgIcon::Information ? QMessageBox::Information
                                             : QMessageBox::NoIcon);
  return ResultOf(box.exec(), buttons);
}

std::optional<QString> QtPlatform::OpenFileDialog(const QString& folder, const QString& filter,
                                                  const QString& initialName) {
  const QString qtFilter = QtFilter(filter);
  QString selected = qtFilter.section(QStringLiteral(";;"), 0, 0);
  // The open dialog of this editor also names files that do not exist yet: a
  // new job is created by typing its name.
  QFileDialog dialog(QApplication::activeWindow(), QString(), InitialPath(folder, initialName),
                     qtFilter);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.selectNameFilter(selected);
  if (!initialName.isEmpty()) dialog.selectFile(initialName);
  // Cancel and an empty selection both give nullopt, so a returned path is one the user accepted.
  // It need not exist yet.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

std::optional<QString> QtPlatform::SaveFileDialog(const QString& folder, const QString& filter,
                                                  const QString& initialName) {
  const QString qtFilter = QtFilter(filter);
  QString selected = qtFilter.section(QStringLiteral(";;"), 0, 0);
  // Saving over an existing job file is what the user chose it for: no question.
  QString path = QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(),
                                              InitialPath(folder, initialName), qtFilter, &selected,
                                              QFileDialog::DontConfirmOverwrite);
  // Cancel gives an empty path. As the dialog does not ask about overwriting, a returned path may
  // name an existing file, and a caller that cares has to check.
  if (path.isEmpty()) return std::nullopt;
  return path;
}

// Handlers run inside this call, so they may re-enter the code that made it; callers should have
// their state in order first.
void QtPlatform::ProcessEvents() { QCoreApplication::processEvents(); }

void QtPlatform::SetBusyPointer(bool on) {
  // Qt keeps override cursors on a stack, and each push needs its own pop. The flag lets repeated
  // calls push once: on, on, off leaves the normal pointer. Calls therefore do not nest, and the
  // first off ends the busy state.
  if (on == busy_) return;
  busy_ = on;
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void QtPlatform::Beep() { QApplication::beep(); }

void QtPlatform::SendEditKeystroke(EditKey key) {
  QWidget* focus = QApplication::focusWidget();
  // The edit classes share no base class with cut, copy and paste, so a generic lambda is compiled
  // for each type.
  auto apply = [key](auto* edit) {
    switch (key) {
      case EditKey::Cut: edit->cut(); break;
      case EditKey::Copy: edit->copy(); break;
      case EditKey::Paste: edit->paste(); break;
    }
  };
  // qobject_cast of null gives null, so with no focus, or focus on some other widget, nothing
  // happens. A combo box counts only when editable, as otherwise it has no line edit.
  if (auto* line = qobject_cast<QLineEdit*>(focus)) return apply(line);
  if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->lineEdit())
    return apply(combo->lineEdit());
  if (auto* text = qobject_cast<QTextEdit*>(focus)) return apply(text);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) return apply(plain);
}

QString QtPlatform::ProgramFolder() { return QCoreApplication::applicationDirPath(); }
bool QtPlatform::SetCurrentFolder(const QString& folder) { return fileops::SetCurrentFolder(folder); }
QString QtPlatform::CurrentFolder() { return fileops::CurrentFolder(); }
bool QtPlatform::FileExists(const QString& path) { return fileops::FileExists(path); }
bool QtPlatform::CopyFileTo(const QString& from, const QString& to, FileError* error) {
  return fileops::CopyFileTo(from, to, error);
}
bool QtPlatform::RemoveFile(const QString& path, FileError* error) {
  return fileops::RemoveFile(path, error);
}
TextLines QtPlatform::ReadTextLines(const QString& path) { return fileops::ReadTextLines(path); }
bool QtPlatform::WriteTextFile(const QString& path, const QByteArray& bytes, FileError* error) {
  return fileops::WriteTextFile(path, bytes, error);
}
std::optional<QByteArray> QtPlatform::ReadFileBytes(const QString& path, FileError* error) {
  return fileops::ReadFileBytes(path, error);
}
std::optional<QString> QtPlatform::MakeRunFolder(FileError* error) { return fileops::MakeRunFolder(error); }
void QtPlatform::RemoveFolder(const QString& folder) { fileops::RemoveFolder(folder); }

QString QtPlatform::UserDataFolder() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
  // Used when Qt can name no writable place for the program's data.
  if (folder.isEmpty()) folder = QDir::home().filePath(QStringLiteral(".zph"));
  // mkpath also makes missing parents and succeeds when the folder is already there, so it can run
  // on each call.
  QDir().mkpath(folder);
  return folder;
}

QString QtPlatform::DocumentsFolder() { return fileops::DocumentsFolder(); }

std::shared_ptr<const MappedFile> QtPlatform::MapFile(const QString& path, FileError* error) {
  return MappedFile::Open(path, error);
}

std::unique_ptr<ChildProcess> QtPlatform::StartChild(const QString& program, const QStringList& arguments,
                                                     const QString& folder) {
  return std::make_unique<QtChildProcess>(program, arguments, folder);
}

void QtPlatform::OpenTextViewer(const QString& path) {
  // An installed viewer comes first on every system, Windows included.
  if (viewer_) return viewer_(path);
#ifdef Q_OS_WIN
  // The path is passed as one list item, so spaces in it do not split it. The viewer runs
  // detached: the editor does not wait for it, and it may outlive the editor.
  QProcess::startDetached(QStringLiteral("NOTEPAD.EXE"), {path});
#else
  // A file URL needs an absolute path, so a relative one is completed from the current folder.
  QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::current().absoluteFilePath(path)));
#endif
}

bool QtPlatform::PrintText(const QString& documentName, const QString& text) {
  QPrinter printer;
  printer.setDocName(documentName);
  // No dialog is shown: the job goes to the default printer, and false means there is none to use.
  // True means only that the document was handed over, since print() returns no result.
  if (!printer.isValid()) return false;
  QTextDocument document;
  FillPrintDocument(text, &document);
  document.print(&printer);
  return true;
}

bool QtPlatform::PrintPage(const QString& documentName,
                           const std::function<void(QPainter&, const QRectF& page)>& draw) {
  QPrinter printer;
  printer.setDocName(documentName);
  if (!printer.isValid()) return false;
  QPainter painter;
  // Checked before draw runs, so the callback always gets an active painter.
  if (!painter.begin(&printer)) return false;
  // The painter's origin is already the corner of the printable area, while paintRectPixels counts
  // from the paper's edge. Moving the rectangle back by its own corner stops the margin counting
  // twice: one at (100, 100) becomes (0, 0) with its size unchanged.
  draw(painter, QRectF(printer.pageLayout().paintRectPixels(printer.resolution()).translated(
                           -printer.pageLayout().paintRectPixels(printer.resolution()).topLeft())));
  return painter.end();
}

void QtPlatform::FillPrintDocument(const QString& text, QTextDocument* document) {
  document->clear();
  document->setDefaultFont(FixedPitchFont());
  QStringList pages = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                          .split(QLatin1Char('\f'));
  // A form feed that opens or closes the text makes no empty sheet.
  if (pages.size() > 1 && pages.back().isEmpty()) pages.removeLast();
  if (pages.size() > 1 && pages.front().isEmpty()) pages.removeFirst();
  QTextCursor cursor(document);
  QTextBlockFormat line;
  QTextBlockFormat firstOfPage;
  firstOfPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  for (qsizetype p = 0; p < pages.size(); ++p) {
    QString page = pages[p];
    // The line end before a form feed ends the page's last line only.
    if (p + 1 < pages.size() && page.endsWith(QLatin1Char('\n'))) page.chop(1);
    const QStringList lines = page.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
      // A cleared document already holds one empty block, which takes the first line; inserting
      // another would print a blank line on top. Later lines pass the plain format explicitly,
      // because insertBlock without one copies the current block's format, page break included.
      // "a\nb\n\fc" gives blocks a, b and c, with the break before c.
      if (p > 0 || i > 0) cursor.insertBlock(i == 0 ? firstOfPage : line);
      cursor.insertText(lines[i]);
    }
  }
}

void QtPlatform::SingleShot(int msec, QObject* context, std::function<void()> callback) {
  // With a context the callback is dropped if that object is destroyed before the time is up.
  // Without one it runs regardless, so whatever it captures must live until then.
  if (context) {
    QTimer::singleShot(msec, context, std::move(callback));
  } else {
    QTimer::singleShot(msec, std::move(callback));
  }
}

}  // namespace zph

namespace zph {

QString QtPlatform::ClipboardText() { return QGuiApplication::clipboard()->text(); }
void QtPlatform::SetClipboardText(const QString& text) { QGuiApplication::clipboard()->setText(text); }

// The desktop's own place for a program's settings (the registry on Windows,
// an INI file under ~/.config elsewhere).
QVariant QtPlatform::Setting(const QString& key, const QVariant& fallback) {
  // A short-lived QSettings serves each call. Reading and writing must use the same pair of names,
  // or stored values are not found. An INI file keeps plain values as text, so a number or bool
  // may come back as a string, and callers should convert the QVariant rather than test its type.
  return QSettings(QStringLiteral("Kestrel"), QStringLiteral("ZPH")).value(key, fallback);
}
void QtPlatform::SetSetting(const QString& key, const QVariant& value) {
  QSettings(QStringLiteral("Kestrel"), QStringLiteral("ZPH")).setValue(key, value);
}

}  // namespace zph
