// The system's file calls behind the files module, alike on every platform:
// descriptors, exclusive creation, durable writes, renames. A call that
// fails returns false (or -1) and puts the system's reason in *err.
#pragma once

#include <cstddef>
#include <filesystem>
#include <system_error>

namespace kestrel::files::sys {

enum class Kind {
  kMissing,  // no such file (a dangling link included)
  kRegular,
  kFolder,
  kOther,  // a device, a FIFO, a socket
};

struct FileStatus {
  Kind kind = Kind::kMissing;
  unsigned permissions = 0;  // a regular file's permission bits
};

// What `path` names, through any links. False with *err when the system
// cannot tell (no permission to look, a loop of links); a missing file is
// no error.
bool StatusOf(const std::filesystem::path& path, FileStatus* status, std::error_code* err);
// Whether `path` itself (not what it names) is a symbolic link.
bool IsLink(const std::filesystem::path& path);
// Where the links from `path` end: `path` itself when it is no link. A
// missing name, or a link that leads nowhere yet, makes its file there.
std::filesystem::path EndOfLinks(std::filesystem::path path);

// A new file, write only, never an existing one (EEXIST then). Its
// permissions are `permissions` less the process's umask.
int CreateExclusive(const std::filesystem::path& path, unsigned permissions, std::error_code* err);
// An existing file that is not a regular one (a device, a FIFO), write only.
int OpenExisting(const std::filesystem::path& path, std::error_code* err);
bool WriteAll(int fd, const char* data, std::size_t size, std::error_code* err);
bool SetPermissions(int fd, unsigned permissions, std::error_code* err);
// The file's data on the disk; `path` names it for the hook below.
bool SyncFile(int fd, const std::filesystem::path& path, std::error_code* err);
bool CloseFile(int fd, std::error_code* err);
// Renames `from` over `to` (an existing `to` is replaced).
bool Replace(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code* err);
// The folder's entries on the disk (a rename in it made durable); true where
// the system has no such call.
bool SyncFolder(const std::filesystem::path& folder, std::error_code* err);
// Removes a file; quietly does nothing when it cannot.
void RemoveFile(const std::filesystem::path& path);

// Opens the null device, for reading only, on each of descriptors 0, 1 and 2
// that is closed (`Kestrel ... >&-`), so that no file the program makes
// takes that number: a report for a closed standard output would otherwise
// be written into the results file. A write to it still fails. Call from
// main, first.
void KeepStandardDescriptors();

// For tests: a hook called before each durable step, which fails the step
// with the errno value it returns when that is not 0. nullptr (the default) for none.
enum class Step { kSyncFile, kReplace, kSyncFolder };
using StepHook = int (*)(Step step, const std::filesystem::path& path);
void SetStepHook(StepHook hook);

}  // namespace kestrel::files::sys
