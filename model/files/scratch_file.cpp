/*
 * Carries a temporary file from creation to its final name: Create opens it and attaches the
 * stream, Finish makes the bytes durable, MoveOver renames it. exists_ says there is a file to
 * remove and fd_ that it is still open; between Finish and MoveOver only exists_ holds. A failed
 * drain, sync, close or rename removes the file.
 */
#include "model/files/scratch_file.h"

#include <atomic>
#include <random>
#include <string>

#include "model/files/system_file.h"
#include "model/files/temporaries.h"

namespace kestrel::files {
namespace {

// Unique among the threads of this process and, through the random part,
// among processes writing to the same folder; exclusive creation settles
// what is left.
std::string TempSuffix() {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937_64 random{std::random_device{}()};
  // The counter's low 16 bits land in the top four of the sixteen hex digits.
  const unsigned long long value = random() ^ (static_cast<unsigned long long>(++counter) << 48);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = ".tmp";
  for (int shift = 60; shift >= 0; shift -= 4) text += kHex[(value >> shift) & 15];
  return text;
}

}  // namespace

bool ScratchFile::Create(const std::filesystem::path& beside, unsigned permissions, bool exact,
                         std::error_code* err) {
  Remove();
  const std::filesystem::path folder = beside.parent_path();
  const std::string name = "." + beside.filename().string();
  for (int attempt = 0; attempt < 16; ++attempt) {
    path_ = folder / (name + TempSuffix());
    // With `exact` the file starts open to its owner alone. The umask could strip bits here but
    // does not touch SetPermissions below: 0664 under umask 022 stays 0664.
    fd_ = CreateTemporary(path_, exact ? 0600 : permissions, err);
    // Only a name already taken is worth another suffix.
    if (fd_ >= 0 || *err != std::errc::file_exists) break;
  }
  if (fd_ < 0) return false;
  exists_ = true;
  out_.Attach(fd_);
  if (exact && !sys::SetPermissions(fd_, permissions, err)) {
    Remove();
    return false;
  }
  return true;
}

bool ScratchFile::Close(std::error_code* err) {
  // Forgotten before the close, so a failed close is not repeated on a number that may by then
  // belong to another file.
  const int fd = fd_;
  fd_ = -1;
  out_.Attach(-1);
  return fd < 0 || sys::CloseFile(fd, err);
}

bool ScratchFile::Finish(std::error_code* err) {
  if (!exists_) {
    *err = std::make_error_code(std::errc::bad_file_descriptor);
    return false;
  }
  // The order matters: a sync before the drain would miss the buffered bytes.
  if (!out_.Drain(err) || !sys::SyncFile(fd_, path_, err) || !Close(err)) {
    Remove();
    return false;
  }
  return true;
}

bool ScratchFile::MoveOver(const std::filesystem::path& target, std::error_code* err) {
  if (!exists_ || fd_ >= 0) {
    *err = std::make_error_code(std::errc::bad_file_descriptor);
    return false;
  }
  if (!sys::Replace(path_, target, err)) {
    Remove();
    return false;
  }
  ForgetTemporary(path_);
  exists_ = false;
  return true;
}

void ScratchFile::Remove() {
  std::error_code ignored;
  Close(&ignored);
  if (exists_) RemoveTemporary(path_);
  exists_ = false;
}

}  // namespace kestrel::files
