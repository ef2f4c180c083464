// Decks for the shard tests: receptors on a grid around a few roads, and a
// sequence of runs written as tokens: "1" standard, "2" multi-run, "3" worst
// case, "4" hybrid, "9" closing a group; a "d" after the type drops the run
// with a class A wind of 5 m/s, a "c" makes it a calm of 0.3 m/s (computed
// with a warning), an "r" repeats the previous traffic, emissions and
// weather (a header with no new records).
#pragma once

#include <sstream>
#include <string>

namespace kestrel::testing {

inline std::string ShardDeck(const std::string& runs, int receptors, int links, const std::string& title = "Shard test") {
  std::ostringstream d;
  auto line = [&d](const std::string& text) { d << text << "\r\n"; };
  line(title);
  line("1Carbon Monoxide");
  line("50.0 28.0 0.0 0.0 " + std::to_string(receptors) + " " + std::to_string(links) + " 1.0 0 0 100.0");
  for (int i = 0; i < receptors; ++i)
    line(std::to_string(i % 5 * 35 - 70) + " " + std::to_string(i / 5 * 25 - 50) + ".5 1.8");
  for (int j = 0; j < links; ++j) {
    const int x = j * 45 - 100;
    // Alternately north-south and east-west roads of several types.
    line(std::to_string(1 + j % 4) + (j % 2 ? " -300 " + std::to_string(x) + " 300 " + std::to_string(x)
                                            : " " + std::to_string(x) + " -300 " + std::to_string(x) + " 300") +
         " " + std::to_string(j % 3) + " " + std::to_string(10 + 2 * j) + " 0 0 0");
  }
  std::istringstream tokens(runs);
  std::string t;
  for (int k = 1; tokens >> t; ++k) {
    const bool dropped = t.find('d') != std::string::npos, repeat = t.find('r') != std::string::npos;
    const bool calm = t.find('c') != std::string::npos;
    std::string name = "Run " + std::to_string(k);
    name.resize(12, ' ');
    line(t.substr(0, 1) + (repeat ? "0000" : "1101") + name);
    if (repeat) continue;
    std::string traffic, factors;
    for (int j = 0; j < links; ++j) {
      traffic += std::to_string(500 + 131 * ((j + 3 * k) % 11)) + " ";
      factors += std::to_string(6 + (j + k) % 7) + ".5 ";
    }
    line(traffic);
    line(factors);
    const int bearing = (17 + 41 * k) % 360;
    line(std::to_string(bearing) + " " + (dropped ? "5.0 1" : (calm ? std::string("0.3") : std::to_string(1 + k % 3) + ".0") + " " + std::to_string(3 + k % 4)) +
         " 1000.0 " + std::to_string(8 + k % 9) + " " + std::to_string(k % 4) + ".0 12.0");
  }
  return d.str();
}

}  // namespace kestrel::testing
