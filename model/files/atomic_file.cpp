/*
 * Writes a file beside its final name and moves it over the target once complete, so a failure
 * before the move leaves the old content alone. Open chooses the way by what the target is,
 * stream() takes the bytes, Prepare finishes them and Publish moves the file; Commit does the last
 * two in order. A target that is neither a regular file nor a folder is written directly, without
 * a move.
 */
#include "model/files/atomic_file.h"

#include "model/files/system_file.h"

namespace kestrel::files {
namespace {

namespace fs = std::filesystem;

constexpr unsigned kNewFilePermissions = 0666;  // less the umask, as any program makes a file

}  // namespace

std::string QuotedPath(const fs::path& path) { return std::string(1, '\'').append(path.string()).append("'"); }

std::string WriteError(const fs::path& path, int errnoValue) {
  return WriteError(path, std::error_code(errnoValue, std::generic_category()));
}

std::string WriteError(const fs::path& path, const std::error_code& reason) {
  // An empty code means there is no system reason, as when Fail is called with {}.
  return "cannot write " + QuotedPath(path) + ": " + (reason ? reason.message() : std::string("the write failed"));
}

void RemoveOrdinaryFile(const fs::path& path) {
  sys::FileStatus status;
  std::error_code ec;
  // Folders, devices and paths whose status cannot be read are left alone, and a failed removal is
  // not reported.
  if (sys::StatusOf(path, &status, &ec) && status.kind == sys::Kind::kRegular) sys::RemoveFile(path);
}

AtomicFile::AtomicFile(fs::path target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() { Discard(); }

std::ostream& AtomicFile::stream() { return direct() ? static_cast<std::ostream&>(directOut_) : temp_.stream(); }

bool AtomicFile::Open(std::string* error) {
  // Opening again drops whatever an earlier Open left unpublished.
  Discard();
  sys::FileStatus status;
  std::error_code ec;
  if (!sys::StatusOf(target_, &status, &ec)) {
    *error = WriteError(target_, ec);
    return false;
  }
  bool created = false;
  switch (status.kind) {
    case sys::Kind::kFolder:
      *error = "cannot write " + QuotedPath(target_) + ": it is a folder";
      return false;
    case sys::Kind::kOther:
      return OpenDirect(error);
    case sys::Kind::kRegular:
      // Resolving links first means the file behind a link is replaced and the link itself stays.
      // If that fails, Create is skipped and ec keeps the reason.
      replaced_ = fs::canonical(target_, ec);
      created = !ec && temp_.Create(replaced_, status.permissions, true, &ec);
      break;
    case sys::Kind::kMissing:
      // canonical needs an existing path, so a missing target is resolved another way.
      replaced_ = sys::EndOfLinks(target_);
      created = temp_.Create(replaced_, kNewFilePermissions, false, &ec);
      break;
  }
  if (!created) {
    *error = WriteError(target_, ec);
    return false;
  }
  open_ = true;
  return true;
}

bool AtomicFile::OpenDirect(std::string* error) {
  std::error_code ec;
  direct_ = sys::OpenExisting(target_, &ec);
  if (direct_ < 0) {
    *error = WriteError(target_, ec);
    return false;
  }
  directOut_.Attach(direct_);
  open_ = true;
  return true;
}

bool AtomicFile::Commit(std::string* error) { return Prepare(error) && Publish(error); }

bool AtomicFile::Fail(const std::error_code& reason, std::string* error) {
  *error = WriteError(target_, reason);
  Discard();
  return false;
}

bool AtomicFile::Prepare(std::string* error) {
  // Calling this before Open, or twice, fails and discards the pending output.
  if (!open_ || prepared_) return Fail({}, error);
  std::error_code ec;
  // The bytes on the disk before the name points at them.
  if (direct() ? !directOut_.Drain(&ec) : !temp_.Finish(&ec)) return Fail(ec, error);
  prepared_ = true;
  return true;
}

bool AtomicFile::Publish(std::string* error) {
  if (!prepared_) return Fail({}, error);
  std::error_code ec;
  if (direct()) {
    // The descriptor is given up before it is closed, so the Discard inside Fail cannot close it a
    // second time.
    const int fd = direct_;
    direct_ = -1;
    directOut_.Attach(-1);
    open_ = prepared_ = false;
    return sys::CloseFile(fd, &ec) || Fail(ec, error);
  }
  open_ = prepared_ = false;
  // The name on the disk before the file counts as written.
  if (!temp_.MoveOver(replaced_, &ec) || !sys::SyncFolder(replaced_.parent_path(), &ec)) return Fail(ec, error);
  return true;
}

void AtomicFile::Discard() {
  temp_.Remove();
  prepared_ = false;
  if (direct_ >= 0) {
    std::error_code ignored;
    sys::CloseFile(direct_, &ignored);
    // Detached so that the stream keeps no descriptor number the system may hand to another file.
    directOut_.Attach(-1);
    direct_ = -1;
  }
  open_ = false;
}

}  // namespace kestrel::files
