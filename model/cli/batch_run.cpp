#include "model/cli/batch_run.h"

namespace kestrel::cli {

int RunBatch(const CommandLine&, std::ostream& err) {
  err << "Kestrel: several decks are not supported yet\n";
  return 2;
}

}  // namespace kestrel::cli
