// Which file a name means, whatever its spelling: "./a", an absolute path,
// a symbolic link and a hard link to a file all give its key. A name yet to
// be made is keyed by the nearest folder that exists on its way and the
// rest of the name below it. Devices and FIFOs have no key: writing to one
// name of them overwrites nothing.
#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace kestrel::files {

struct FileKey {
  std::uint64_t device = 0, inode = 0;  // of the file, or of the nearest folder that exists
  std::string rest;                     // the part of the name yet to be made; "" when the file exists
  auto operator<=>(const FileKey&) const = default;
};

// No key for a device or FIFO, or when the system cannot tell.
std::optional<FileKey> KeyOf(const std::filesystem::path& path);
// Whether two names are one ordinary file, existing or to be made.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);
// Whether `path` names the ordinary file standard input reads (`< deck.dat`).
bool IsStandardInput(const std::filesystem::path& path);

}  // namespace kestrel::files
