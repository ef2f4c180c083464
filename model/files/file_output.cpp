/*
 * Collects a stream's characters in a 64 KiB buffer and passes them to the attached descriptor
 * when the buffer is full, flushed or drained. Every path to the descriptor goes through
 * Buffer::Write, which refuses once an error is stored, so the first reason survives until the
 * next Attach. Attach also drops whatever was still buffered.
 */
#include "model/files/file_output.h"

#include <cerrno>

#include "model/files/system_file.h"

namespace kestrel::files {
namespace {

constexpr std::size_t kRoom = 1 << 16;

}  // namespace

FileOutput::Buffer::Buffer() : room_(kRoom) { setp(room_.data(), room_.data() + room_.size()); }

void FileOutput::Buffer::Attach(int fd) {
  fd_ = fd;
  error_.clear();
  setp(room_.data(), room_.data() + room_.size());
}

bool FileOutput::Buffer::Write(const char* data, std::size_t size) {
  if (error_) return false;
  if (fd_ < 0) {
    error_ = std::make_error_code(std::errc::bad_file_descriptor);
    return false;
  }
  return sys::WriteAll(fd_, data, size, &error_);
}

bool FileOutput::Buffer::Drain() {
  const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
  // Only the pointers are reset; the bytes stay in room_ for the write below. If that fails they
  // are not retried.
  setp(room_.data(), room_.data() + room_.size());
  return pending == 0 ? !error_ : Write(room_.data(), pending);
}

FileOutput::Buffer::int_type FileOutput::Buffer::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize FileOutput::Buffer::xsputn(const char* data, std::streamsize count) {
  const std::size_t size = static_cast<std::size_t>(count);
  // With 60000 bytes buffered, 5536 are free: 5000 more are copied in, but 10000 more drain the
  // buffer and go straight out.
  if (size <= static_cast<std::size_t>(epptr() - pptr())) {
    traits_type::copy(pptr(), data, size);
    pbump(static_cast<int>(size));
    return count;
  }
  // Longer than the room left: what is buffered, then these bytes, unbuffered.
  if (!Drain() || !Write(data, size)) return 0;
  return count;
}

int FileOutput::Buffer::sync() { return Drain() ? 0 : -1; }

// buffer_ is built after the base class, so the base starts with none; rdbuf then also clears the
// badbit this caused.
FileOutput::FileOutput() : std::ostream(nullptr) { rdbuf(&buffer_); }

void FileOutput::Attach(int fd) {
  buffer_.Attach(fd);
  clear();
}

bool FileOutput::Drain(std::error_code* err) {
  const bool drained = buffer_.Drain();
  if (!drained) {
    setstate(std::ios::badbit);
    *err = buffer_.error();
  }
  return drained;
}

}  // namespace kestrel::files
