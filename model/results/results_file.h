// A results file being written while the job runs: a ResultsSink that writes
// its format (formats.h) to a temporary file beside its target. Commit, after the
// job's normal end, puts it under its name; Discard, after a refused deck,
// leaves no file of that name at all (an earlier one is removed too). A file
// dropped without either (a failure elsewhere) leaves an earlier one as it was.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "model/driver/results_sink.h"

namespace kestrel::results {

class ResultsFile : public ResultsSink {
 public:
  // The whole file written out and flushed to the disk, its name not yet
  // changed; after a failure the earlier file stays.
  virtual bool Prepare(std::string* error) = 0;
  // After Prepare: the file under its name.
  virtual bool Publish(std::string* error) = 0;
  bool Commit(std::string* error) { return Prepare(error) && Publish(error); }
  virtual void Discard() = 0;
};

// Removes `path` when it is an ordinary file (or a link to one); a folder,
// device or FIFO of that name is left alone.
void RemoveStale(const std::filesystem::path& path);

}  // namespace kestrel::results
