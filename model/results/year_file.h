// A file a year writes (statistics, hourly table, deck of the hours): a
// YearSink writing to a temporary file beside its target, which Prepare
// puts on the disk and Publish under its name after the year's normal end.
// Drop removes the temporary file and keeps an earlier file of that name (a
// file that cannot be written); Discard leaves no file of that name, an
// earlier one removed too (a refused input).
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
  bool Prepare(std::string* error) { return file_.Prepare(error); }
  bool Publish(std::string* error) { return file_.Publish(error); }
  void Drop() { file_.Discard(); }
  void Discard();

 protected:
  std::ostream& out() { return file_.stream(); }

 private:
  files::AtomicFile file_;
};

}  // namespace kestrel::results
