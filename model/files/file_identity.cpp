#include "model/files/file_identity.h"

#include <cerrno>
#include <system_error>

#include "model/files/system_file.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace kestrel::files {
namespace {

namespace fs = std::filesystem;

// Windows compares names with their letters in one case.
std::string FoldedCase(std::string name) {
#ifdef _WIN32
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
#endif
  return name;
}

// The key of a file or folder that exists; none for anything else, with
// `missing` telling a name that does not exist.
std::optional<FileKey> KeyOfExisting(const fs::path& path, bool* missing) {
#ifdef _WIN32
  // No inode numbers: the full name.
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  *missing = !fs::exists(status);
  if (*missing || !(fs::is_regular_file(status) || fs::is_directory(status))) return std::nullopt;
  return FileKey{0, 0, FoldedCase(fs::weakly_canonical(fs::absolute(path, ec), ec).generic_string())};
#else
  struct stat st;
  *missing = stat(path.empty() ? "." : path.c_str(), &st) != 0 && errno == ENOENT;
  if (*missing || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) return std::nullopt;
  return FileKey{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), ""};
#endif
}

}  // namespace

std::optional<FileKey> KeyOf(const fs::path& path) {
  bool missing = false;
  if (std::optional<FileKey> key = KeyOfExisting(path, &missing); key || !missing) return key;
  // Up from where the links end to the first folder that exists.
  fs::path folder = sys::EndOfLinks(path).lexically_normal();
  if (!folder.has_filename()) folder = folder.parent_path();  // "out/" is "out"
  fs::path rest;
  while (missing && folder.has_filename()) {
    rest = rest.empty() ? folder.filename() : folder.filename() / rest;
    folder = folder.parent_path();
    std::optional<FileKey> key = KeyOfExisting(folder.empty() ? fs::path(".") : folder, &missing);
    if (key) {
      // On Windows the folder's key is its name: the rest goes below it.
      key->rest = (fs::path(key->rest) / FoldedCase(rest.lexically_normal().generic_string())).generic_string();
      return key;
    }
  }
  return std::nullopt;
}

bool IsStandardInput(const fs::path& path) {
#ifdef _WIN32
  (void)path;
  return false;
#else
  struct stat st;
  if (fstat(0, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return KeyOf(path) == FileKey{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), ""};
#endif
}

bool SameFile(const fs::path& a, const fs::path& b) {
  const std::optional<FileKey> ka = KeyOf(a);
  return ka && ka == KeyOf(b);
}

}  // namespace kestrel::files
