/*
 * Builds a deck as one string, appended in reading order: two heading lines, the line of counts,
 * then receptors, links and runs. The sections share one Numbers generator by reference, so
 * adding, dropping or reordering a draw changes the values that follow it.
 */
#include "bench/deck_generator.h"

#include <cstdio>
#include <string>

namespace kestrel::bench {
namespace {

// Park and Miller's minimal standard generator: portable and fixed.
class Numbers {
 public:
  // Maps the seed into 1 to 2147483646. A state of 0 would stay 0 at every multiplication.
  explicit Numbers(std::uint32_t seed) : state_(seed % 2147483646u + 1) {}
  // Uniform in [lo, hi], in steps of 1/1000 of the range.
  double Between(double lo, double hi) {
    // The product needs 64 bits before the remainder is taken. Seed 12 starts at state 13, so the
    // first draw gives 627523, whose remainder by 1001 is 897; Between(-20, 20) then returns
    // 15.88.
    state_ = static_cast<std::uint32_t>(static_cast<std::uint64_t>(state_) * 48271u % 2147483647u);
    return lo + (hi - lo) * static_cast<double>(state_ % 1001u) / 1000.0;
  }
  // Both ends are included, and hi must not be below lo: Whole(3, 6) adds a remainder of 0 to 3 to
  // 3.
  int Whole(int lo, int hi) {
    state_ = static_cast<std::uint32_t>(static_cast<std::uint64_t>(state_) * 48271u % 2147483647u);
    return lo + static_cast<int>(state_ % static_cast<std::uint32_t>(hi - lo + 1));
  }

 private:
  std::uint32_t state_;
};

constexpr double kLinkLength = 200.0;  // metres along the corridor

// The format must take exactly one double; text beyond 63 characters is cut.
void Append(std::string& deck, const char* format, double a) {
  char text[64];
  std::snprintf(text, sizeof text, format, a);
  deck += text;
}

void AppendLine(std::string& deck, const std::string& line) {
  deck += line;
  deck += '\n';
}

// Also shortens text longer than the width, so the result has exactly that many characters.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

void Receptors(std::string& deck, const CorridorShape& shape, Numbers& n) {
  const double corridor = kLinkLength * shape.links;
  // Rounded up for odd counts: 5 receptors make 3 stations.
  const int perSide = (shape.receptors + 1) / 2;
  for (int i = 0; i < shape.receptors; ++i) {
    // The integer division puts receptors 0 and 1 at the same station, on opposite sides, each
    // with its own shift.
    const double x = (i / 2 + 0.5) * corridor / perSide + n.Between(-20, 20);
    const double side = i % 2 == 0 ? 1 : -1;
    Append(deck, "%.1f ", x);
    Append(deck, "%.1f ", side * n.Between(15, 150));
    Append(deck, "%.1f\n", n.Between(1.5, 3.0));
  }
}

void Links(std::string& deck, const CorridorShape& shape, Numbers& n) {
  double y = 0;
  for (int j = 0; j < shape.links; ++j) {
    const double next = n.Between(-12, 12);
    // Chained: each link starts where the one before ends.
    const bool chained = j > 0;
    const bool continues = j + 1 < shape.links;
    deck += "1 ";
    // Only the first link writes its start point; the final 1 or 0 on each line says whether
    // another link follows. Three links end in 1, 1, 0.
    if (!chained) {
      Append(deck, "%.1f ", 0.0);
      Append(deck, "%.1f ", y);
    }
    Append(deck, "%.1f ", kLinkLength * (j + 1));
    Append(deck, "%.1f ", next);
    Append(deck, "%.1f ", 0.0);
    Append(deck, "%.1f ", n.Between(12, 30));
    deck += continues ? "0.0 0.0 1\n" : "0.0 0.0 0\n";
    y = next;
  }
}

void Runs(std::string& deck, const CorridorShape& shape, Numbers& n) {
  for (int k = 0; k < shape.runs; ++k) {
    const bool group = shape.runType == 2 || shape.runType == 4;
    // Three runs of type 2 are written as 2, 2, 9; a group of one run is just 9.
    const int type = group && k + 1 == shape.runs ? 9 : shape.runType;
    AppendLine(deck, std::to_string(type) + "1101" + Padded("HOUR " + std::to_string(k + 1), 12));
    for (int j = 0; j < shape.links; ++j) Append(deck, j + 1 < shape.links ? "%.0f " : "%.0f\n", n.Between(300, 4000));
    for (int j = 0; j < shape.links; ++j) Append(deck, j + 1 < shape.links ? "%.1f " : "%.1f\n", n.Between(5, 15));
    // Worst-case types make no draw here, so with the same seed their later values differ from
    // those of types 1 and 2.
    const double bearing = shape.runType >= 3 ? 0.0 : n.Between(0, 359);
    Append(deck, "%.0f ", bearing);
    Append(deck, "%.1f ", n.Between(1, 4));
    deck += std::to_string(n.Whole(3, 6)) + " ";
    Append(deck, "%.0f ", n.Between(300, 1500));
    Append(deck, "%.1f ", n.Between(8, 30));
    Append(deck, "%.1f ", n.Between(0, 2));
    Append(deck, "%.1f\n", n.Between(-5, 30));
  }
}

}  // namespace

std::string CorridorDeck(const CorridorShape& shape) {
  Numbers n(shape.seed);
  std::string deck;
  AppendLine(deck, Padded("Corridor: " + std::to_string(shape.links) + " links, " +
                              std::to_string(shape.receptors) + " receptors",
                          40));
  AppendLine(deck, Padded("1Carbon Monoxide", 31));
  // These counts must match the number of receptor and link lines written below.
  AppendLine(deck, "50.0 28.0 0.0 0.0 " + std::to_string(shape.receptors) + " " + std::to_string(shape.links) +
                       " 1.0 0 0 100.0");
  Receptors(deck, shape, n);
  Links(deck, shape, n);
  Runs(deck, shape, n);
  return deck;
}

}  // namespace kestrel::bench
