/*
 * Gathers a whole input in memory in pieces of 1 MiB, holding it to a byte limit as it grows. The
 * path form first turns away folders and files whose known size is too large, then hands the open
 * stream to the same loop that serves standard input, and puts the file's kind and path before
 * whatever reason comes back.
 */
#include "model/cli/deck_file.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "model/files/atomic_file.h"

namespace kestrel::cli {
namespace {

std::string TooLarge(std::size_t limit) {
  return "it holds more than " + std::to_string(limit) + " bytes, more than the largest deck a large job can hold";
}

// The same limit for a file that is no deck, which has no size of its own.
std::string TooLarge(std::size_t limit, const char* what) {
  if (std::string_view(what) == "deck") return TooLarge(limit);
  return "it holds more than " + std::to_string(limit) + " bytes, the most Kestrel reads of one input file";
}

}  // namespace

bool ReadDeckStream(std::istream& in, std::size_t limit, std::string* bytes, std::string* error) {
  constexpr std::size_t kChunk = 1 << 20;
  bytes->clear();
  for (;;) {
    const std::size_t size = bytes->size();
    // Asks for up to one byte past the limit, so that too long differs from exactly full: with a
    // limit of 10, an 11th byte refuses and 10 bytes pass. Size never exceeds the limit here, so
    // the subtraction cannot wrap.
    const std::size_t want = std::min(kChunk, limit + 1 - size);
    bytes->resize(size + want);
    in.read(bytes->data() + size, static_cast<std::streamsize>(want));
    bytes->resize(size + static_cast<std::size_t>(in.gcount()));
    if (bytes->size() > limit) {
      bytes->clear();
      *error = TooLarge(limit);
      return false;
    }
    // A read cut short by the end of input also sets failbit; the bytes it did bring are already
    // kept.
    if (!in) break;
  }
  if (in.bad()) {
    *error = std::generic_category().message(errno != 0 ? errno : EIO);
    return false;
  }
  return true;
}

bool ReadDeckFile(const std::string& path, std::string* bytes, std::string* error) {
  return ReadInputFile(path, "deck", bytes, error);
}

bool ReadInputFile(const std::string& path, const char* what, std::string* bytes, std::string* error) {
  const auto fail = [&](const std::string& reason) {
    *error = std::string("cannot read ") + what + " " + files::QuotedPath(path) + ": " + reason;
    return false;
  };
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return fail("it is a folder");
  // An ordinary file too large is refused before a byte of it is read.
  const auto size = std::filesystem::file_size(path, ec);
  if (!ec && size > kMaxDeckBytes) return fail(TooLarge(kMaxDeckBytes, what));
  // Without a known size the loop's own limit is the only guard.
  if (!ec) bytes->reserve(static_cast<std::size_t>(size) + 1);
  // Cleared so that an older failure's code is not reported for this open.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(std::generic_category().message(errno != 0 ? errno : ENOENT));
  std::string reason;
  // The loop words its limit for a deck; the matching text is swapped for the wording that suits
  // `what`.
  if (!ReadDeckStream(in, kMaxDeckBytes, bytes, &reason))
    return fail(reason == TooLarge(kMaxDeckBytes) ? TooLarge(kMaxDeckBytes, what) : reason);
  return true;
}

}  // namespace kestrel::cli
