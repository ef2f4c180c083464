// Writes a corridor deck to standard output:
//   make_corridor_deck RECEPTORS LINKS RUNS [RUN_TYPE [SEED]]
#include <cstdlib>
#include <iostream>
#include <string>

#include "bench/deck_generator.h"

// Overlays the arguments on the CorridorShape defaults, checks them and prints the deck. Text that
// is not a number reads as 0, which the check refuses for the counts and run type but which is
// accepted as a seed. Wrong usage and refused values both return 2.
int main(int argc, char** argv) {
  if (argc < 4 || argc > 6) {
    std::cerr << "usage: make_corridor_deck RECEPTORS LINKS RUNS [RUN_TYPE 1-4 [SEED]]\n";
    return 2;
  }
  kestrel::bench::CorridorShape shape;
  shape.receptors = std::atoi(argv[1]);
  shape.links = std::atoi(argv[2]);
  shape.runs = std::atoi(argv[3]);
  if (argc > 4) shape.runType = std::atoi(argv[4]);
  if (argc > 5) shape.seed = static_cast<std::uint32_t>(std::strtoul(argv[5], nullptr, 10));
  if (shape.receptors < 1 || shape.links < 1 || shape.runs < 1 || shape.runType < 1 || shape.runType > 4) {
    std::cerr << "make_corridor_deck: counts must be at least 1 and the run type 1 to 4\n";
    return 2;
  }
  std::cout << kestrel::bench::CorridorDeck(shape);
  return 0;
}
