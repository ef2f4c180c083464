/*
 * Passes the removal of a stale results file on to files::RemoveOrdinaryFile.
 */
#include "model/results/results_file.h"

#include "model/files/atomic_file.h"

namespace kestrel::results {

void RemoveStale(const std::filesystem::path& path) { files::RemoveOrdinaryFile(path); }

}  // namespace kestrel::results
