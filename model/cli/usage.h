// The texts of --help, --version and the hint shown when the deck is to be
// typed on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace kestrel::cli {

std::string UsageText();
// "Kestrel 1.2.0 (commit 0123456789ab)\n", "(commit …, with local changes)"
// when the tracked files differed from the commit, or "Kestrel 1.2.0\n"
// without a commit.
std::string VersionLine(std::string_view version, std::string_view commit, bool modified);
// The version line of this program.
std::string VersionText();
std::string TerminalHint();

}  // namespace kestrel::cli
