// Writes a corridor deck to standard output:
//   make_corridor_deck RECEPTORS LINKS RUNS [RUN_TYPE [SEED]]
#include <cstdlib>
#include <iostream>
#include <string>

#include "bench/deck_generator.h"

int main(int argc, char** argv) {
  if (argc < 4 || argc > 6) {
    std::cerr << "usage: make_corridor_deck RECEPTORS LINKS RUNS [RUN_TYPE 1-4 [SEED]]\n";
    return 2;
  }
  kestrel::bench::CorridorSpec spec;
  spec.receptors = std::atoi(argv[1]);
  spec.links = std::atoi(argv[2]);
  spec.runs = std::atoi(argv[3]);
  if (argc > 4) spec.runType = std::atoi(argv[4]);
  if (argc > 5) spec.seed = static_cast<std::uint32_t>(std::strtoul(argv[5], nullptr, 10));
  if (spec.receptors < 1 || spec.links < 1 || spec.runs < 1 || spec.runType < 1 || spec.runType > 4) {
    std::cerr << "make_corridor_deck: counts must be at least 1 and the run type 1 to 4\n";
    return 2;
  }
  std::cout << kestrel::bench::CorridorDeck(spec);
  return 0;
}
