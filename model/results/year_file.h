// A file a year writes (statistics, hourly table, deck of the hours): a
// YearSink writing to a temporary file beside its target, which Commit puts
// under its name after the year's normal end and Discard removes, leaving no
// file of that name (an earlier one is removed too).
#pragma once

#include <filesystem>
#include <string>

#include "model/files/atomic_file.h"
#include "model/year/year_sink.h"

namespace kestrel::results {

class YearFile : public year::YearSink {
 public:
  explicit YearFile(const std::filesystem::path& path) : file_(path) {}
  bool Open(std::string* error) { return file_.Open(error); }
  bool Commit(std::string* error) { return file_.Commit(error); }
  void Discard();

 protected:
  std::ostream& out() { return file_.stream(); }

 private:
  files::AtomicFile file_;
};

}  // namespace kestrel::results
