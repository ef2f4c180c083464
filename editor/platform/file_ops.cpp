/*
 * Does the disk and process work for the platforms, turning Qt's failures into numbered errors.
 * Files are read whole, and both CopyFileTo and WriteTextFile replace a target through the same
 * temporary-file route. When an open fails FailOpen finds the number from the path; when a
 * transfer fails FailIo finds it from the device's code. The current folder is shared by the whole
 * process: SetCurrentFolder changes what relative paths mean here and where RunAndWait starts its
 * program.
 */
#include "editor/platform/file_ops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

namespace zph::fileops {
namespace {

// The numbers follow the classic run-time error table users know from the
// original desktop tools, so an error box reads the same on every platform.
void Fail(FileError* error, int number, const QString& description) {
  // A null `error` means the caller wants no details; the return value still reports the failure.
  if (error) *error = FileError{number, description};
}

bool FolderOf(const QString& path, QString* folder) {
  *folder = QFileInfo(path).absolutePath();
  return QFileInfo(*folder).isDir();
}

// Looks from the outside in: a missing folder gives 76 even though the file is missing too, then a
// missing file 53, and whatever remains 75. Writing skips 53, since a new file need not exist.
void FailOpen(FileError* error, const QString& path, bool forWriting) {
  QString folder;
  if (!FolderOf(path, &folder)) return Fail(error, 76, QStringLiteral("Path not found"));
  if (!forWriting && !QFileInfo::exists(path)) return Fail(error, 53, QStringLiteral("File not found"));
  Fail(error, 75, QStringLiteral("Path/File access error"));
}

void FailIo(FileError* error, QFileDevice::FileError code) {
  if (code == QFileDevice::ResourceError) return Fail(error, 61, QStringLiteral("Disk full"));
  Fail(error, 57, QStringLiteral("Device I/O error"));
}

}  // namespace

bool SetCurrentFolder(const QString& folder) { return QDir::setCurrent(folder); }

QString CurrentFolder() { return QDir::currentPath(); }

bool FileExists(const QString& path) {
  QFileInfo info(path);
  return info.exists() && !info.isDir();
}

bool CopyFileTo(const QString& from, const QString& to, FileError* error) {
  QFile source(from);
  if (!source.open(QIODevice::ReadOnly)) {
    FailOpen(error, from, false);
    return false;
  }
  const QByteArray bytes = source.readAll();
  // readAll cannot report failure itself and may return part of the file, so the error is asked
  // for separately.
  if (source.error() != QFileDevice::NoError) {
    FailIo(error, source.error());
    return false;
  }
  return WriteTextFile(to, bytes, error);
}

bool RemoveFile(const QString& path, FileError* error) {
  // Tested first so that a missing file gives 53 or 76 rather than the general 75.
  if (!QFileInfo::exists(path)) {
    FailOpen(error, path, false);
    return false;
  }
  if (!QFile::remove(path)) {
    Fail(error, 75, QStringLiteral("Path/File access error"));
    return false;
  }
  return true;
}

QStringList SplitLines(const QByteArray& bytes) {
  QStringList lines;
  qsizetype start = 0;
  // "a\r\n\nb" gives "a", "" and "b". After "a\n" start equals the size, which ends the loop
  // without an empty line.
  while (start < bytes.size()) {
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0) end = bytes.size();
    qsizetype stop = end;
    // The first test keeps an empty line at the start of the data from reading index -1.
    if (stop > start && bytes[stop - 1] == '\r') --stop;
    lines << QString::fromLatin1(bytes.constData() + start, stop - start);
    start = end + 1;
  }
  return lines;
}

TextLines ReadTextLines(const QString& path) {
  TextLines result;
  QFile file(path);
  // A folder is refused before opening; as its path exists, FailOpen reports 75.
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
    FailOpen(&result.error, path, false);
    return result;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    FailIo(&result.error, file.error());
    return result;
  }
  result.lines = SplitLines(bytes);
  result.ok = true;
  return result;
}

bool WriteTextFile(const QString& path, const QByteArray& bytes, FileError* error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    FailOpen(error, path, true);
    return false;
  }
  // The bytes are buffered: a write refused by the disk shows only when they
  // are flushed, and commit() would still rename the short file over the old.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    FailIo(error, file.error());
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    FailIo(error, file.error());
    return false;
  }
  return true;
}

std::optional<QByteArray> ReadFileBytes(const QString& path, FileError* error) {
  QFile file(path);
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
    FailOpen(error, path, false);
    return std::nullopt;
  }
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    FailIo(error, file.error());
    return std::nullopt;
  }
  return bytes;
}

std::optional<QString> MakeRunFolder(FileError* error) {
  // QTemporaryDir makes the folder with owner-only access and a random name.
  QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("zph-run-XXXXXX")));
  if (!folder.isValid()) {
    Fail(error, 75, QStringLiteral("Path/File access error"));
    return std::nullopt;
  }
  // Otherwise the folder would be deleted when this function returns. The caller now has to pass
  // it to RemoveFolder.
  folder.setAutoRemove(false);
  return folder.path();
}

void RemoveFolder(const QString& folder) {
  // An empty path makes QDir mean the current folder, which would then be deleted with its
  // contents.
  if (!folder.isEmpty()) QDir(folder).removeRecursively();
}

ProcessResult RunAndWait(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setWorkingDirectory(QDir::currentPath());
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.setInputChannelMode(QProcess::ForwardedInputChannel);
  process.start(program, arguments);
  ProcessResult result;
  // -1 waits without limit. If the start fails, the defaults go back: not started, exit code -1.
  if (!process.waitForStarted(-1)) return result;
  result.started = true;
  process.waitForFinished(-1);
  result.crashed = process.exitStatus() == QProcess::CrashExit;
  // QProcess gives a valid exit code only after a normal exit, so a crash is reported as -1.
  result.exitCode = result.crashed ? -1 : process.exitCode();
  return result;
}

}  // namespace zph::fileops
