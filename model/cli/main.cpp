#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "model/cli/cli_main.h"
#include "model/files/system_file.h"
#include "model/files/temporaries.h"

int main(int argc, char** argv) {
#ifdef _WIN32
  // The report writer writes its own CR LF line ends; a text-mode stream
  // would turn each into CR CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
  // A deck on standard input gives the same bytes, and the same fingerprint
  // in its results, as on every other system. The classic form reads it as
  // it always has.
  if (argc > 1) _setmode(_fileno(stdin), _O_BINARY);
#endif
  // Before any file is made: none takes a closed standard stream's number.
  kestrel::files::sys::KeepStandardDescriptors();
  // Before any thread starts: an interrupt leaves no temporary file.
  kestrel::files::RemoveTemporariesOnInterrupt();
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  try {
    return kestrel::cli::Main(args, std::cin, std::cout, std::cerr);
  } catch (const std::exception& e) {
    // Out of memory and the like: the files being written are dropped on the way here.
    std::cerr << "Kestrel: cannot go on: " << e.what() << '\n';
    return 2;
  }
}
