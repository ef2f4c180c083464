/*
 * Discards the temporary file, then removes an earlier file of the target's name.
 */
#include "model/results/year_file.h"

#include "model/results/results_file.h"

namespace kestrel::results {

void YearFile::Discard() {
  file_.Discard();
  RemoveStale(file_.target());
}

}  // namespace kestrel::results
