// The texts of --help, --version and the hint shown when the deck is to be
// typed on a terminal.
#pragma once

#include <string>

namespace kestrel::cli {

std::string UsageText();
std::string VersionText();
std::string TerminalHint();

}  // namespace kestrel::cli
