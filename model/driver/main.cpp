#include <iostream>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "model/driver/kestrel.h"

int main() {
#ifdef _WIN32
  // The report writer writes its own CR LF line ends; a text-mode stream
  // would turn each into CR CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  std::ios::sync_with_stdio(false);
  return kestrel::RunKestrel(std::cin, std::cout, std::cerr);
}
