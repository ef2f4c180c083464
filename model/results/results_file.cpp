/*
 * Picks the writer for a results file by format and removes an earlier file.
 */
#include "model/results/results_file.h"

#include <system_error>

#include "model/results/writers.h"

namespace kestrel::results {

std::unique_ptr<ResultsFile> OpenResultsFile(const std::filesystem::path& path, std::string_view format,
                                             std::string_view deckBytes, std::string* error) {
  if (format == "csv") return OpenCsvResults(path, error);
  return OpenJsonResults(path, deckBytes, error);
}

void RemoveStale(const std::filesystem::path& path) {
  std::error_code ec;
  // is_regular_file follows links; the second test also catches a dangling link. Errors land in
  // `ec` and are not reported.
  if (std::filesystem::is_regular_file(path, ec) || std::filesystem::is_symlink(path, ec))
    std::filesystem::remove(path, ec);
}

}  // namespace kestrel::results
