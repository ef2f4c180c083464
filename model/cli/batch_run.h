// Many decks in one call: NAME.out (and NAME.json or NAME.csv) for each deck,
// in the output folder or beside the deck, decks run side by side.
#pragma once

#include <ostream>

#include "model/cli/command_line.h"

namespace kestrel::cli {

int RunBatch(const CommandLine& line, std::ostream& err);

}  // namespace kestrel::cli
