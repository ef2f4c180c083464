/*
 * Pushes a file's bytes, or a folder's entries, out of the system's cache by opening the path anew
 * and flushing that handle.
 */
#include "editor/platform/disk_sync.h"

#include <QFile>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace zph::fileops {

bool SyncFileToDisk(const QString& path) {
  QFile file(path);
  // ReadWrite keeps the contents; WriteOnly would empty the file first.
  if (!file.open(QIODevice::ReadWrite)) return false;
#ifdef _WIN32
  return _commit(file.handle()) == 0;
#else
  return ::fsync(file.handle()) == 0;
#endif
}

bool SyncFolderToDisk(const QString& folder) {
#ifdef _WIN32
  (void)folder;  // a folder's entries reach the disk with the rename itself
  return true;
#else
  // O_DIRECTORY refuses a path that is not a folder.
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
#endif
}

}  // namespace zph::fileops
