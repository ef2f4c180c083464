// A file that appears under its name only when complete: written to a
// temporary file in the same folder, renamed over the target by Commit (an
// existing file of that name is replaced, on every platform). Until then the
// target keeps its old contents; a file never committed leaves nothing.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace kestrel::files {

class AtomicFile {
 public:
  explicit AtomicFile(std::filesystem::path target);
  ~AtomicFile();  // removes the temporary file unless committed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file; false with `error` naming the target and the reason.
  bool Open(std::string* error);
  std::ostream& stream() { return out_; }
  // Flushes, closes and renames over the target.
  bool Commit(std::string* error);
  // Drops what was written; the target is left as it was.
  void Discard();
  const std::filesystem::path& target() const { return target_; }
  const std::filesystem::path& temp() const { return temp_; }

 private:
  std::filesystem::path target_, temp_;
  std::ofstream out_;
  bool open_ = false;
};

// "cannot write 'PATH': REASON", the reason from errno when it has one.
std::string WriteError(const std::filesystem::path& path, int errnoValue);
std::string QuotedPath(const std::filesystem::path& path);

}  // namespace kestrel::files
