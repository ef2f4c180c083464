// A temporary file in the folder of the file it stands in for, named
// ".NAME.tmpXXXXXXXXXXXXXXXX": made exclusively (never an existing file),
// listed for removal on an interrupt, and removed when dropped unless it
// was renamed into place.
#pragma once

#include <filesystem>
#include <ostream>
#include <system_error>

#include "model/files/file_output.h"

namespace kestrel::files {

class ScratchFile {
 public:
  ScratchFile() = default;
  ~ScratchFile() { Remove(); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Makes the file beside `beside`. Its permissions: `permissions` less the
  // umask, or exactly `permissions` when `exact` (those of a file it replaces).
  bool Create(const std::filesystem::path& beside, unsigned permissions, bool exact, std::error_code* err);
  std::ostream& stream() { return out_; }
  const std::filesystem::path& path() const { return path_; }

  // Writes out what is buffered: false with the reason of the first write that failed.
  bool Drain(std::error_code* err) { return out_.Drain(err); }
  // Drains, flushes to the disk and closes: the bytes are durable.
  bool Finish(std::error_code* err);
  // After Finish: renames the file over `target`; it is no longer this one's.
  bool MoveOver(const std::filesystem::path& target, std::error_code* err);
  // Closes and removes the file; nothing when there is none.
  void Remove();

 private:
  bool Close(std::error_code* err);

  std::filesystem::path path_;
  int fd_ = -1;
  bool exists_ = false;
  FileOutput out_;
};

}  // namespace kestrel::files
