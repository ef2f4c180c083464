/*
 * Reads, writes, copies and removes files on the real disk and describes failures in a FileError.
 * The operations clear errno before the risky call and go straight to FailOpen() or FailIo() when
 * it fails, so no other system call should be put between. Those two choose a number with
 * NumberOf() and a text with Reason(), which examines the path again. New contents pass through
 * QSaveFile, so the old target stays until the commit.
 */
#include "editor/platform/file_ops.h"

#include "editor/platform/disk_sync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

namespace zph::fileops {
namespace {

// The error numbers stand for kinds of failure (FileError::number).
int NumberOf(int err) {
  // A file too large and a used-up quota count as no room, like a full disk. Errors not listed,
  // refused permission among them, become 75.
  switch (err) {
    case ENOENT: return 53;
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return 61;
    case EIO: return 57;
    case ENOTDIR: return 76;
    default: return 75;
  }
}

QString Folder(const QString& path) { return QFileInfo(path).absolutePath(); }

// What the system's text says, as a clause: "Permission denied" reads
// "permission denied".
QString SystemText(int err) {
  QString text = QString::fromLocal8Bit(std::strerror(err));
  // The second letter is tested so that a text opening with an abbreviation, such as "RPC", keeps
  // its capitals.
  if (text.size() > 1 && text[1].isLower()) text[0] = text[0].toLower();
  return text;
}

void Fill(FileError* error, int number, const QString& reason, const QString& path, const QString& action) {
  if (!error) return;
  error->number = number;
  error->description = reason;
  error->path = path;
  error->action = action;
}

}  // namespace

// Looks at the path before `err`, because the number alone is too coarse: a missing folder and a
// missing file can both give ENOENT but need different words. The folder is checked before the
// name inside it.
QString Reason(int err, const QString& path, Access access) {
  const QFileInfo file(path);
  const QFileInfo folder(Folder(path));
  if (!folder.exists()) return QStringLiteral("the folder does not exist");
  if (!folder.isDir()) return QStringLiteral("%1 is a file, not a folder").arg(folder.fileName());
  if (file.isDir()) return QStringLiteral("that name is a folder, not a file");
  if (access == Access::Read && !file.exists()) return QStringLiteral("there is no such file");
  switch (err) {
    case 0:
      break;
    case EACCES:
    case EPERM:
      if (access == Access::Read) return QStringLiteral("you may not read it");
      // The file is blamed only if it exists and is not writable; otherwise the folder, where a
      // new or replaced file needs an entry.
      if (file.exists() && !file.isWritable()) return QStringLiteral("the file is read-only");
      return QStringLiteral("the folder is read-only");
    case EROFS: return QStringLiteral("the disk is read-only");
    case ENOSPC: return QStringLiteral("the disk is full");
#ifdef EDQUOT
    case EDQUOT: return QStringLiteral("your share of the disk is used up");
#endif
    case EFBIG: return QStringLiteral("the file would be larger than this system allows");
    case EIO: return QStringLiteral("the disk reported a read or write failure");
    case ENAMETOOLONG: return QStringLiteral("the name is too long");
    case EMFILE:
    case ENFILE: return QStringLiteral("too many files are open");
    default: return SystemText(err);
  }
  // Reached only when `err` is 0: the permissions are then the only clue left.
  if (access == Access::Write && !folder.isWritable()) return QStringLiteral("the folder is read-only");
  if (access == Access::Write && file.exists() && !file.isWritable()) return QStringLiteral("the file is read-only");
  if (access == Access::Read && !file.isReadable()) return QStringLiteral("you may not read it");
  return QStringLiteral("the system refused it");
}

void FailOpen(FileError* error, const QString& path, Access access, const QString& action) {
  // Copied first, since the file queries below may change errno.
  const int err = errno;
  const QFileInfo folder(Folder(path));
  int number = NumberOf(err);
  // The state of the path outranks errno. A write that fails with ENOENT in an existing folder
  // would get 53, no such file, from NumberOf(), and is turned into 75 here.
  if (!folder.exists() || !folder.isDir()) number = 76;
  else if (access == Access::Read && !QFileInfo::exists(path)) number = 53;
  else if (err == 0 || err == ENOENT) number = 75;
  Fill(error, number, Reason(err, path, access), path, action);
}

void FailIo(FileError* error, const QString& path, QFileDevice::FileError code, const QString& action) {
  int err = errno;
  // Without an errno, a ResourceError is reported as a full disk (61) and other codes as an
  // input/output failure (57).
  if (err == 0 && code == QFileDevice::ResourceError) err = ENOSPC;
  if (err == 0) err = EIO;
  Fill(error, NumberOf(err), Reason(err, path, Access::Write), path, action);
}

bool SetCurrentFolder(const QString& folder) { return QDir::setCurrent(folder); }

QString CurrentFolder() { return QDir::currentPath(); }

bool FileExists(const QString& path) {
  QFileInfo info(path);
  return info.exists() && !info.isDir();
}

std::optional<QByteArray> ReadFileBytes(const QString& path, FileError* error) {
  QFile file(path);
  errno = 0;
  // A folder is caught before the open, and Reason() then says that the name is a folder.
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
    FailOpen(error, path, Access::Read, QStringLiteral("read"));
    return std::nullopt;
  }
  QByteArray bytes = file.readAll();
  // readAll() returns what it got even when it fails, so without this test a short read would pass
  // for the whole file.
  if (file.error() != QFileDevice::NoError) {
    FailIo(error, path, file.error(), QStringLiteral("read"));
    return std::nullopt;
  }
  return bytes;
}

// In pieces: a report of hundreds of megabytes never stands whole in memory.
bool CopyFileTo(const QString& from, const QString& to, FileError* error) {
  QFile source(from);
  errno = 0;
  if (QFileInfo(from).isDir() || !source.open(QIODevice::ReadOnly)) {
    FailOpen(error, from, Access::Read, QStringLiteral("copy"));
    return false;
  }
  QSaveFile target(to);
  errno = 0;
  if (!target.open(QIODevice::WriteOnly)) {
    FailOpen(error, to, Access::Write, QStringLiteral("save"));
    return false;
  }
  // A file of 2.5 MiB goes over in three pieces: 1, 1 and 0.5 MiB.
  constexpr qint64 kPiece = 1 << 20;
  while (!source.atEnd()) {
    errno = 0;
    const QByteArray piece = source.read(kPiece);
    if (source.error() != QFileDevice::NoError) {
      FailIo(error, from, source.error(), QStringLiteral("copy"));
      target.cancelWriting();
      return false;
    }
    errno = 0;
    if (target.write(piece) != piece.size()) {
      FailIo(error, to, target.error(), QStringLiteral("save"));
      target.cancelWriting();
      return false;
    }
  }
  errno = 0;
  // A failed flush skips the commit, so the old target is kept.
  if (!target.flush() || !target.commit()) {
    FailIo(error, to, target.error(), QStringLiteral("save"));
    return false;
  }
  // The result is ignored: the copy is already in place, and a refused folder flush does not make
  // it a failure.
  SyncFolderToDisk(QFileInfo(to).absolutePath());
  return true;
}

bool RemoveFile(const QString& path, FileError* error) {
  errno = 0;
  if (!QFileInfo::exists(path)) {
    // A missing file is a failure, not a silent success. Access::Read makes FailOpen() answer 53,
    // "there is no such file", when the folder exists.
    FailOpen(error, path, Access::Read, QStringLiteral("remove"));
    return false;
  }
  if (!QFile::remove(path)) {
    FailOpen(error, path, Access::Write, QStringLiteral("remove"));
    return false;
  }
  return true;
}

// "A\r\nB\n" has 5 bytes: the first line ends at 2 and loses its CR, the second runs from 3 to 4,
// and start becomes 5, which ends the loop with "A" and "B". Empty bytes give no lines.
QStringList SplitLines(const QByteArray& bytes) {
  QStringList lines;
  qsizetype start = 0;
  while (start < bytes.size()) {
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0) end = bytes.size();
    qsizetype stop = end;
    // The first test keeps an empty line from looking at the byte before it, which at the start of
    // the data would be index -1.
    if (stop > start && bytes[stop - 1] == '\r') --stop;
    lines << QString::fromLatin1(bytes.constData() + start, stop - start);
    start = end + 1;
  }
  return lines;
}

TextLines ReadTextLines(const QString& path) {
  TextLines result;
  std::optional<QByteArray> bytes = ReadFileBytes(path, &result.error);
  if (!bytes) return result;
  result.lines = SplitLines(*bytes);
  result.ok = true;
  return result;
}

bool WriteTextFile(const QString& path, const QByteArray& bytes, FileError* error) {
  QSaveFile file(path);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) {
    FailOpen(error, path, Access::Write, QStringLiteral("save"));
    return false;
  }
  // The bytes are buffered: a write refused by the disk shows only when they
  // are flushed, and commit() would still rename the short file over the old.
  errno = 0;
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    FailIo(error, path, file.error(), QStringLiteral("save"));
    file.cancelWriting();
    return false;
  }
  errno = 0;
  if (!file.commit()) {
    FailIo(error, path, file.error(), QStringLiteral("save"));
    return false;
  }
  SyncFolderToDisk(QFileInfo(path).absolutePath());  // the new name survives a power cut
  return true;
}

std::optional<QString> MakeRunFolder(FileError* error) {
  // QTemporaryDir makes the folder with owner-only access and a random name.
  const QString pattern = QDir(QDir::tempPath()).filePath(QStringLiteral("zph-run-XXXXXX"));
  errno = 0;
  QTemporaryDir folder(pattern);
  if (!folder.isValid()) {
    FailOpen(error, pattern, Access::Write, QStringLiteral("make the folder"));
    return std::nullopt;
  }
  // Otherwise the local object would delete the folder on return. From here the caller owns it and
  // removes it with RemoveFolder().
  folder.setAutoRemove(false);
  return folder.path();
}

void RemoveFolder(const QString& folder) {
  // An empty name must stop here, because QDir takes it as the current folder and would delete its
  // contents.
  if (!folder.isEmpty()) QDir(folder).removeRecursively();
}

QString DocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The system may name a documents folder that does not exist; the home folder is used then.
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

}  // namespace zph::fileops
