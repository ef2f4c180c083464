/*
 * Wraps the file calls of Windows and POSIX in one set of functions that turn errno into an
 * error_code. StatusOf and EndOfLinks settle what a name stands for; CreateExclusive or
 * OpenExisting gives the descriptor that WriteAll, SyncFile and CloseFile then work on. Replace
 * changes the name, and SyncFolder makes that change last. Those last two and SyncFile first ask
 * the hook in stepHook, the one piece of shared state, which can fail them before the system is
 * called.
 */
#include "model/files/system_file.h"

#include <atomic>
#include <cerrno>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kestrel::files::sys {
namespace {

std::atomic<StepHook> stepHook{nullptr};

// Returns false so that callers can write `call == 0 || Fail(err, errno)`.
bool Fail(std::error_code* err, int errnoValue) {
  *err = std::error_code(errnoValue, std::generic_category());
  return false;
}

// The hook's verdict on a step: true to go on.
bool HookAllows(Step step, const std::filesystem::path& path, std::error_code* err) {
  // Loaded once, so a hook reset by another thread between the test and the call cannot leave a
  // null pointer to call.
  const StepHook hook = stepHook.load();
  const int failure = hook ? hook(step, path) : 0;
  return failure == 0 || Fail(err, failure);
}

}  // namespace

void SetStepHook(StepHook hook) { stepHook.store(hook); }

bool IsLink(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec));
}

// A relative link counts from the folder holding it: `out/a` leading to `b` gives `out/b`. The
// walk stops after 40 hops, so a loop of links ends too, with a path that is still a link.
std::filesystem::path EndOfLinks(std::filesystem::path path) {
  for (int hop = 0; hop < 40 && IsLink(path); ++hop) {
    std::error_code ec;
    const std::filesystem::path next = std::filesystem::read_symlink(path, ec);
    if (ec) break;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path;
}

void RemoveFile(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}

#ifdef _WIN32

bool StatusOf(const std::filesystem::path& path, FileStatus* status, std::error_code* err) {
  struct _stat64 st;
  *status = FileStatus{};
  // ENOENT succeeds with the default status, kMissing; other reasons are errors.
  if (_wstat64(path.c_str(), &st) != 0) return errno == ENOENT || Fail(err, errno);
  const unsigned type = st.st_mode & _S_IFMT;
  status->kind = type == _S_IFREG ? Kind::kRegular : type == _S_IFDIR ? Kind::kFolder : Kind::kOther;
  status->permissions = st.st_mode & 0777;
  return true;
}

int CreateExclusive(const std::filesystem::path& path, unsigned, std::error_code* err) {
  // _O_BINARY keeps the C runtime from turning each "\n" into "\r\n".
  const int fd = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  if (fd < 0) Fail(err, errno);
  return fd;
}

int OpenExisting(const std::filesystem::path& path, std::error_code* err) {
  const int fd = _wopen(path.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
  if (fd < 0) Fail(err, errno);
  return fd;
}

bool WriteAll(int fd, const char* data, std::size_t size, std::error_code* err) {
  while (size > 0) {
    // _write counts in unsigned but returns an int, so a chunk stays at 1 GiB: 2.5 GiB goes out as
    // 1, 1 and 0.5.
    const unsigned chunk = size > (1u << 30) ? (1u << 30) : static_cast<unsigned>(size);
    const int n = _write(fd, data, chunk);
    if (n < 0) return Fail(err, errno);
    if (n == 0) return Fail(err, ENOSPC);
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The permissions are not carried over here; success lets the caller go on.
bool SetPermissions(int, unsigned, std::error_code*) { return true; }

bool SyncFile(int fd, const std::filesystem::path& path, std::error_code* err) {
  if (!HookAllows(Step::kSyncFile, path, err)) return false;
  return _commit(fd) == 0 || Fail(err, errno);
}

bool CloseFile(int fd, std::error_code* err) { return _close(fd) == 0 || Fail(err, errno); }

bool Replace(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code* err) {
  if (!HookAllows(Step::kReplace, to, err)) return false;
  std::filesystem::rename(from, to, *err);
  return !*err;
}

// Only the hook can make this fail.
bool SyncFolder(const std::filesystem::path& folder, std::error_code* err) {
  return HookAllows(Step::kSyncFolder, folder, err);
}

void KeepStandardDescriptors() {}

#else

bool StatusOf(const std::filesystem::path& path, FileStatus* status, std::error_code* err) {
  struct stat st;
  *status = FileStatus{};
  // A name below something that is no folder gives ENOTDIR, not ENOENT, and so is an error rather
  // than a missing file.
  if (stat(path.c_str(), &st) != 0) return errno == ENOENT || Fail(err, errno);
  status->kind = S_ISREG(st.st_mode) ? Kind::kRegular : S_ISDIR(st.st_mode) ? Kind::kFolder : Kind::kOther;
  // Keeps the set-user-ID, set-group-ID and sticky bits along with the nine ordinary ones.
  status->permissions = st.st_mode & 07777;
  return true;
}

int CreateExclusive(const std::filesystem::path& path, unsigned permissions, std::error_code* err) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
  if (fd < 0) Fail(err, errno);
  return fd;
}

int OpenExisting(const std::filesystem::path& path, std::error_code* err) {
  // No O_CREAT: a device or FIFO that vanished is not made a file.
  const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) Fail(err, errno);
  return fd;
}

bool WriteAll(int fd, const char* data, std::size_t size, std::error_code* err) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    // A signal came before any byte was written: the same range is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(err, errno);
    // Without this a write that takes nothing would loop forever.
    if (n == 0) return Fail(err, ENOSPC);
    // A write may take only part: after 4096 of 10000 bytes the next one starts at 4096 with 5904
    // left.
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool SetPermissions(int fd, unsigned permissions, std::error_code* err) {
  // fchmod ignores the umask, unlike the permissions given to open.
  return fchmod(fd, permissions) == 0 || Fail(err, errno);
}

bool SyncFile(int fd, const std::filesystem::path& path, std::error_code* err) {
  if (!HookAllows(Step::kSyncFile, path, err)) return false;
  while (fsync(fd) != 0)
    if (errno != EINTR) return Fail(err, errno);
  return true;
}

bool CloseFile(int fd, std::error_code* err) {
  // After a failed close the descriptor is gone all the same: never retried.
  return close(fd) == 0 || errno == EINTR || Fail(err, errno);
}

bool Replace(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code* err) {
  // The hook is shown the target's name, not the temporary one.
  if (!HookAllows(Step::kReplace, to, err)) return false;
  // rename swaps the name in one step but cannot cross file systems, so both paths must lie on the
  // same one.
  return rename(from.c_str(), to.c_str()) == 0 || Fail(err, errno);
}

bool SyncFolder(const std::filesystem::path& folder, std::error_code* err) {
  if (!HookAllows(Step::kSyncFolder, folder, err)) return false;
  // A folder one may write in but not read cannot be opened to be flushed;
  // some file systems cannot flush a folder at all. Neither is a failure.
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  int result = 0;
  while ((result = fsync(fd)) != 0 && errno == EINTR) {
  }
  // Saved first, since close may change errno.
  const int reason = errno;
  close(fd);
  if (result == 0 || reason == EINVAL || reason == ENOTSUP || reason == EROFS) return true;
  return Fail(err, reason);
}

void KeepStandardDescriptors() {
  // Going upwards matters: open returns the lowest free number, so with everything below fd in use
  // it normally lands on fd itself and needs no dup2.
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int null = open("/dev/null", O_RDONLY);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
}

#endif

}  // namespace kestrel::files::sys
