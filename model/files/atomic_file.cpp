/*
 * Writes go to a hidden sibling of the target and reach the target's name only through a rename.
 * Open picks the sibling's name and opens the stream, the caller writes through stream(), and
 * Commit flushes, closes and renames. open_ is true from a successful Open until Commit or Discard
 * ends the attempt, so the destructor's Discard does nothing after a commit.
 */
#include "model/files/atomic_file.h"

#include <atomic>
#include <cerrno>
#include <random>
#include <system_error>

namespace kestrel::files {
namespace {

// Unique among the threads of this process and, through the random part,
// among processes writing to the same folder.
std::string TempSuffix() {
  static std::atomic<unsigned> counter{0};
  thread_local std::mt19937_64 random{std::random_device{}()};
  // The shift lays the counter's low 16 bits over the top four of the sixteen hex digits written
  // below, highest digit first.
  const unsigned long long value = random() ^ (static_cast<unsigned long long>(++counter) << 48);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = ".tmp";
  for (int shift = 60; shift >= 0; shift -= 4) text += kHex[(value >> shift) & 15];
  return text;
}

}  // namespace

std::string QuotedPath(const std::filesystem::path& path) { return std::string(1, '\'').append(path.string()).append("'"); }

std::string WriteError(const std::filesystem::path& path, int errnoValue) {
  const std::string reason =
      errnoValue != 0 ? std::generic_category().message(errnoValue) : std::string("the write failed");
  return "cannot write " + QuotedPath(path) + ": " + reason;
}

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Open(std::string* error) {
  const std::filesystem::path folder = target_.parent_path();
  std::error_code ec;
  // A rename onto a folder would fail only in Commit, after all the output was written, so it is
  // refused here.
  if (std::filesystem::is_directory(target_, ec)) {
    *error = "cannot write " + QuotedPath(target_) + ": it is a folder";
    return false;
  }
  for (int attempt = 0; attempt < 8; ++attempt) {
    temp_ = folder / std::string(".").append(target_.filename().string()).append(TempSuffix());
    if (!std::filesystem::exists(temp_, ec)) break;
  }
  // Cleared so that a failure does not report an older call's errno; if it stays 0, WriteError
  // says "the write failed".
  errno = 0;
  out_.open(temp_, std::ios::binary | std::ios::trunc);
  if (!out_) {
    *error = WriteError(target_, errno);
    return false;
  }
  open_ = true;
  return true;
}

bool AtomicFile::Commit(std::string* error) {
  if (!open_) {
    *error = WriteError(target_, 0);
    return false;
  }
  errno = 0;
  out_.flush();
  const bool written = static_cast<bool>(out_);
  // Closed before the rename because Windows does not rename a file this stream still holds open.
  // Closing can fail too, so the stream is tested again.
  out_.close();
  if (!written || out_.fail()) {
    *error = WriteError(target_, errno);
    Discard();
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp_, target_, ec);
  if (ec) {
    *error = "cannot write " + QuotedPath(target_) + ": " + ec.message();
    Discard();
    return false;
  }
  open_ = false;
  return true;
}

void AtomicFile::Discard() {
  if (!open_) return;
  if (out_.is_open()) out_.close();
  std::error_code ec;
  std::filesystem::remove(temp_, ec);
  open_ = false;
}

}  // namespace kestrel::files
