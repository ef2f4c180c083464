// Writes a generated surface file of hourly meteorology to standard output:
//   make_surface_year YEAR DAYS [SEED]
#include <cstdlib>
#include <iostream>

#include "bench/met_generator.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || std::atoi(argv[2]) < 1) {
    std::cerr << "usage: make_surface_year YEAR DAYS [SEED]\n";
    return 2;
  }
  const auto seed = argc > 3 ? static_cast<std::uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 7u;
  std::cout << kestrel::bench::SurfaceYear(std::atoi(argv[1]), std::atoi(argv[2]), seed);
  return 0;
}
