// Broken decks never crash or hang the model: every truncation of a valid
// deck and a fixed series of random byte changes end either normally (the
// final new page, status 0) or with a message and the stop line (status 1).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/model/fixtures/decks.h"

namespace kestrel {
namespace {

using testing::EndsWith;
using testing::kNewPage;
using testing::kStop;

void ExpectDefinedEnd(const std::string& deck) {
  const auto o = testing::RunDeck(deck);
  if (o.status == 0) {
    EXPECT_TRUE(EndsWith(o.out, kNewPage));
    EXPECT_EQ(o.err, "");
  } else {
    ASSERT_EQ(o.status, 1);
    EXPECT_TRUE(EndsWith(o.out, kStop));
    if (!o.err.empty()) {
      EXPECT_EQ(o.err.rfind("Kestrel: INPUT ERROR IN LINE ", 0), 0u) << o.err;
      EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
    }
  }
  if (::testing::Test::HasFailure()) ADD_FAILURE() << "deck:\n" << deck;
}

const char* const kDecks[] = {"sample.dat", "feet_highway.dat", "multi_run.dat", "intersection.dat",
                              "nitrogen_dioxide.dat"};

TEST(DriverRobustness, EveryTruncation) {
  for (const char* name : kDecks) {
    SCOPED_TRACE(name);
    const std::string deck = testing::ReadFile(std::string(EXAMPLES_DIR "/") + name);
    ASSERT_FALSE(deck.empty());
    for (std::size_t n = 0; n <= deck.size() && !HasFailure(); ++n) ExpectDefinedEnd(deck.substr(0, n));
  }
}

TEST(DriverRobustness, RandomByteChanges) {
  std::mt19937 random(20261222);
  const std::string likely = "0123456789 .-+,Ee\r\n\t/O";
  for (const char* name : kDecks) {
    SCOPED_TRACE(name);
    const std::string deck = testing::ReadFile(std::string(EXAMPLES_DIR "/") + name);
    ASSERT_FALSE(deck.empty());
    for (int trial = 0; trial < 400 && !HasFailure(); ++trial) {
      std::string broken = deck;
      const int changes = 1 + static_cast<int>(random() % 3);
      for (int c = 0; c < changes; ++c) {
        const std::size_t at = random() % broken.size();
        broken[at] = random() % 4 == 0 ? static_cast<char>(random() % 256) : likely[random() % likely.size()];
      }
      ExpectDefinedEnd(broken);
    }
  }
}

}  // namespace
}  // namespace kestrel
