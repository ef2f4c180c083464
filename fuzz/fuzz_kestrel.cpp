// Fuzz target: Kestrel's whole path, deck bytes in, report out. Any deck,
// however broken, must end with a report or a message and a defined exit
// status; the report of one deck is bounded by the deck limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "model/driver/kestrel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::ostringstream out, err;
  const int status = kestrel::RunKestrel(in, out, err);
  if (status != 0 && status != 1) std::abort();
  // 24 runs of at most a few pages each: a report beyond this is runaway output.
  if (out.str().size() > 4u * 1024 * 1024) std::abort();
  return 0;
}
