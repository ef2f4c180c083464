#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "model/cli/cli_main.h"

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
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  return kestrel::cli::Main(args, std::cin, std::cout, std::cerr);
}
