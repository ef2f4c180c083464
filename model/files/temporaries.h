// The temporary files the process holds, so that an interrupt (SIGINT,
// SIGTERM, SIGHUP, SIGQUIT, SIGXCPU) or a write that raises a signal
// (SIGPIPE: a pipe without a reader; SIGXFSZ: past the file size limit)
// removes them before the program ends as the signal would have ended it. A temporary file is listed from the moment it is made to
// the moment it is removed or renamed into place. Thread-safe.
#pragma once

#include <filesystem>
#include <system_error>

namespace kestrel::files {

// Makes a new file (never an existing one) and lists it, both or neither
// before an interrupt; its descriptor, or -1 with *err.
int CreateTemporary(const std::filesystem::path& path, unsigned permissions, std::error_code* err);
// Removes a listed file.
void RemoveTemporary(const std::filesystem::path& path);
// A listed file that was renamed into place: off the list, not removed.
void ForgetTemporary(const std::filesystem::path& path);

// Installs the removal. Call once, from main, before any other thread
// starts: the signals are then taken by a thread of their own.
void RemoveTemporariesOnInterrupt();

}  // namespace kestrel::files
