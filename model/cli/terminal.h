// Whether a standard stream is a terminal (for the typing hint and the
// progress bars).
#pragma once

namespace kestrel::cli {

bool StdinIsTerminal();
bool StdoutIsTerminal();
bool StderrIsTerminal();

}  // namespace kestrel::cli
