// The two writers behind OpenResultsFile. Internal to the results module.
#pragma once

#include "model/results/results_file.h"

namespace kestrel::results {

std::unique_ptr<ResultsFile> OpenJsonResults(const std::filesystem::path& path, std::string_view deckBytes,
                                             std::string* error);
std::unique_ptr<ResultsFile> OpenCsvResults(const std::filesystem::path& path, std::string* error);

}  // namespace kestrel::results
