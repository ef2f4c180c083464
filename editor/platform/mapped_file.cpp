/*
 * Maps a whole file for reading and shares it through a shared_ptr. Open() sets data_ and size_
 * only once the map succeeds, so the other methods can tell by them whether there is anything to
 * release.
 */
#include "editor/platform/mapped_file.h"

#include <QFile>
#include <QFileInfo>

#include "editor/platform/file_ops.h"

#ifdef Q_OS_UNIX
#include <sys/mman.h>
#endif

namespace zph {

void MappedFile::DropResident() const {
#ifdef Q_OS_UNIX
  if (data_ && size_ > 0) {
    // The map starts on a page boundary; a read-only file map loses nothing.
    madvise(const_cast<char*>(data_), size_, MADV_DONTNEED);
  }
#endif
}

MappedFile::~MappedFile() {
  if (file_ && data_ && size_ > 0) file_->unmap(reinterpret_cast<uchar*>(const_cast<char*>(data_)));
}

std::shared_ptr<const MappedFile> MappedFile::Open(const QString& path, FileError* error) {
  // The constructor is private, so std::make_shared could not call it.
  std::shared_ptr<MappedFile> mapped(new MappedFile);
  mapped->path_ = path;
  mapped->file_ = std::make_unique<QFile>(path);
  QFile& file = *mapped->file_;
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
    fileops::FailOpen(error, path, fileops::Access::Read, QStringLiteral("read"));
    return nullptr;
  }
  const qint64 size = file.size();
  // A map of zero length would fail, so an empty file succeeds here with an empty Bytes().
  if (size == 0) return mapped;  // nothing to map: no bytes
  uchar* data = file.map(0, size);
  if (!data) {
    fileops::FailIo(error, path, file.error(), QStringLiteral("read"));
    return nullptr;
  }
  mapped->data_ = reinterpret_cast<const char*>(data);
  mapped->size_ = static_cast<std::size_t>(size);
  return mapped;
}

}  // namespace zph
