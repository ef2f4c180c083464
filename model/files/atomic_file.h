// A file that appears under its name only when complete. An ordinary file
// (or a new name) is written to a temporary file beside it, and Commit
// flushes that to the disk, renames it over the target and flushes the
// folder: after a crash or a power loss the name holds the old file or the
// new one, whole. The old file's permissions stay. A link is followed: the
// file it names is replaced, the link stays. What is not an ordinary file
// (a device, a FIFO, a link to one) is never renamed over: it is written
// directly. Until Commit, and after any failure, the target keeps its old
// contents; a file never committed leaves nothing.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

#include "model/files/file_output.h"
#include "model/files/scratch_file.h"

namespace kestrel::files {

class AtomicFile {
 public:
  explicit AtomicFile(std::filesystem::path target);
  ~AtomicFile();  // removes the temporary file unless committed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file (or opens the device); false with `error`
  // naming the target and the reason.
  bool Open(std::string* error);
  std::ostream& stream();
  // Prepare, then Publish.
  bool Commit(std::string* error);
  // The bytes written out and flushed to the disk; the target is unchanged.
  // A failure drops the temporary file.
  bool Prepare(std::string* error);
  // After Prepare: renames over the target and flushes the folder.
  bool Publish(std::string* error);
  // Drops what was written; the target is left as it was.
  void Discard();
  const std::filesystem::path& target() const { return target_; }
  // Whether the bytes go straight to a device or FIFO.
  bool direct() const { return direct_ >= 0; }

 private:
  bool OpenDirect(std::string* error);
  bool Fail(const std::error_code& reason, std::string* error);

  std::filesystem::path target_;
  std::filesystem::path replaced_;  // the file the temporary goes over: the target, or where its link leads
  ScratchFile temp_;
  int direct_ = -1;
  FileOutput directOut_;
  bool open_ = false, prepared_ = false;
};

// "cannot write 'PATH': REASON", the reason from errno when it has one.
std::string WriteError(const std::filesystem::path& path, int errnoValue);
std::string WriteError(const std::filesystem::path& path, const std::error_code& reason);
std::string QuotedPath(const std::filesystem::path& path);

// Removes `path` when it names an ordinary file (or a link to one); a
// folder, device or FIFO of that name is left alone.
void RemoveOrdinaryFile(const std::filesystem::path& path);

}  // namespace kestrel::files
