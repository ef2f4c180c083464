/*
 * Reads a deck or a stream to its end in binary, and turns failures on a named file into one
 * message with the path and the system's reason.
 */
#include "model/cli/deck_file.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "model/files/atomic_file.h"

namespace kestrel::cli {

bool ReadDeckFile(const std::string& path, std::string* bytes, std::string* error) {
  const auto fail = [&](const std::string& reason) {
    *error = "cannot read deck " + files::QuotedPath(path) + ": " + reason;
    return false;
  };
  std::error_code ec;
  // Some systems open a folder without complaint and fail only on reading.
  if (std::filesystem::is_directory(path, ec)) return fail("it is a folder");
  // Cleared so that an older error is not reported; if the stream leaves it at zero, ENOENT or EIO
  // stands in.
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(std::generic_category().message(errno != 0 ? errno : ENOENT));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return fail(std::generic_category().message(errno != 0 ? errno : EIO));
  *bytes = std::move(text).str();
  return true;
}

std::string ReadAll(std::istream& in) {
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace kestrel::cli
