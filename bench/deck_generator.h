// Large decks for benchmarks and tests: a corridor of chained at-grade links
// running east with a gentle meander, and receptors standing on both sides
// of it at varying setbacks, with any counts and any run type. The same
// arguments give the same deck bytes on every machine: the numbers come
// from a fixed-seed generator and are printed with fixed decimals.
#pragma once

#include <cstdint>
#include <string>

namespace kestrel::bench {

struct CorridorShape {
  int receptors = 20;
  int links = 20;
  int runs = 24;
  // 1 standard, 2 run group, 3 worst case, 4 worst-case run group: a group
  // takes every run of the deck, the last one closing it.
  int runType = 1;
  std::uint32_t seed = 12;
};

std::string CorridorDeck(const CorridorShape& shape);

}  // namespace kestrel::bench
