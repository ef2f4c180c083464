// A file's bytes mapped into memory: the operating system reads a page when
// it is first touched and may drop it again, so a file far larger than what
// the editor looks at costs little. Read-only; the bytes stay valid while the
// object lives, even if the file is removed meanwhile.
#pragma once

#include <QString>

#include <memory>
#include <string_view>

class QFile;

namespace zph {

struct FileError;

class MappedFile {
 public:
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  // nullptr, with `error` filled, when the file cannot be opened or mapped.
  static std::shared_ptr<const MappedFile> Open(const QString& path, FileError* error);

  std::string_view Bytes() const { return {data_, size_}; }
  // Lets the system take back the pages read so far (after a pass over the
  // whole file): they stay in its file cache and are read again, unseen,
  // when next touched, but no longer count as this program's memory.
  void DropResident() const;
  const QString& Path() const { return path_; }

 private:
  MappedFile() = default;
  std::unique_ptr<QFile> file_;
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  QString path_;
};

}  // namespace zph
