#include "model/results/results_file.h"

#include "model/files/atomic_file.h"
#include "model/results/writers.h"

namespace kestrel::results {

std::unique_ptr<ResultsFile> OpenResultsFile(const std::filesystem::path& path, std::string_view format,
                                             std::string_view deckBytes, std::string* error) {
  if (format == "csv") return OpenCsvResults(path, error);
  return OpenJsonResults(path, deckBytes, error);
}

void RemoveStale(const std::filesystem::path& path) { files::RemoveOrdinaryFile(path); }

}  // namespace kestrel::results
