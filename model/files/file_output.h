// An output stream onto an open file descriptor, buffered. The first write
// that fails is kept with its reason and fails the stream for good. The
// stream never opens or closes the descriptor.
#pragma once

#include <ostream>
#include <streambuf>
#include <system_error>
#include <vector>

namespace kestrel::files {

class FileOutput : public std::ostream {
 public:
  FileOutput();
  FileOutput(const FileOutput&) = delete;
  FileOutput& operator=(const FileOutput&) = delete;

  // Where the bytes go from now on; -1 for nowhere (every write then fails).
  void Attach(int fd);
  // Writes out what is buffered: false with the reason when a write failed,
  // now or earlier.
  bool Drain(std::error_code* err);

 private:
  class Buffer : public std::streambuf {
   public:
    Buffer();
    void Attach(int fd);
    bool Drain();
    const std::error_code& error() const { return error_; }

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    int sync() override;

   private:
    bool Write(const char* data, std::size_t size);

    int fd_ = -1;
    std::vector<char> room_;
    std::error_code error_;
  };

  Buffer buffer_;
};

}  // namespace kestrel::files
