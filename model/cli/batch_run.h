// Many decks in one call: NAME.out (and NAME.json or NAME.csv) for each deck,
// in the output folder or beside the deck, decks run side by side, each with
// a job state of its own. Progress on standard error: a bar on a terminal,
// one line per finished deck otherwise; at the end a summary naming every
// refused deck with its first message. Returns 0 when every deck ran, 1 when
// a deck was refused, 2 when a file could not be read or written (before
// anything runs, when the decks and targets are checked, or on the way).
#pragma once

#include <ostream>

#include "model/cli/command_line.h"

namespace kestrel::cli {

int RunBatch(const CommandLine& line, std::ostream& err);

}  // namespace kestrel::cli
