// Whether a standard stream is a terminal (for the typing hint and the
// progress bar).
#pragma once

namespace kestrel::cli {

bool StdinIsTerminal();
bool StderrIsTerminal();

}  // namespace kestrel::cli
