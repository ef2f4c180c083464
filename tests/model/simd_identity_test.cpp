// The computation on the vector lanes against the scalar computation: every
// regression deck, every example, examples with their receptors moved, and
// generated corridors of every run type give the same report and results
// files, byte for byte, on every vector target this processor has, on one
// thread and on several.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/deck_generator.h"
#include "model/cli/cli_main.h"
#include "model/dispersion/contribution_counter.h"
#include "model/dispersion/simd_target.h"
#include "tests/model/cli_test_support.h"

namespace kestrel {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;
namespace fs = std::filesystem;

// Decks come from files, from moved copies of files and from the corridor generator. The fixture
// puts each through the command line in this process, first with the lanes off and then once per
// available target, and compares what came out. Its runs share one set of scratch files, so they
// go one after another and each output is read into memory before the next run. The chosen target
// outlives a run, so tests that change it end by asking for the widest again.
struct Deck {
  std::string name, text;
  bool large = false;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // getline drops the newline but keeps a carriage return, so untouched lines of a deck with CRLF
  // endings come back as they were.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The example with every receptor moved by up to 30 m each way: the same
// kinds of link and run, other distances and angles.
std::string MovedReceptors(const std::string& text, unsigned seed) {
  std::vector<std::string> lines = Lines(text);
  // The third line holds the counts. links and linkNames are read only to reach the fields behind
  // them.
  std::istringstream site(lines.at(2));
  double skip;
  int receptors = 0, links = 0, linkNames = 0, receptorNames = 0;
  for (int k = 0; k < 4; ++k) site >> skip;
  site >> receptors >> links >> skip >> linkNames >> receptorNames;
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> shift(-300, 300);  // decimetres
  // Receptor names, when flagged, take one line each before the coordinates: 5 named receptors
  // have their coordinates at indices 8 to 12, unnamed ones at 3 to 7.
  const std::size_t first = 3 + (receptorNames ? static_cast<std::size_t>(receptors) : 0);
  for (std::size_t r = first; r < first + static_cast<std::size_t>(receptors); ++r) {
    std::istringstream fields(lines.at(r));
    double x, y, z;
    fields >> x >> y >> z;
    std::ostringstream moved;
    // The stream writes six significant digits, so 12345.67 becomes 12345.7. The comparison is
    // unaffected, since the scalar and lane runs read the same text. The height stays as it was.
    moved << x + shift(rng) / 10.0 << ' ' << y + shift(rng) / 10.0 << ' ' << z;
    lines[r] = moved.str();
  }
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

std::vector<Deck> ExampleDecks(bool moved) {
  std::vector<Deck> decks;
  for (const fs::path& path : testing::ExampleDeckPaths()) {
    const std::string text = ReadBytes(path);
    if (!moved) {
      decks.push_back({path.stem().string(), text});
      continue;
    }
    for (unsigned seed = 1; seed <= 4; ++seed)
      decks.push_back({path.stem().string() + " moved " + std::to_string(seed), MovedReceptors(text, seed)});
  }
  return decks;
}

std::vector<Deck> RegressionDecks() {
  std::vector<Deck> decks;
#ifdef REGRESSION_DECKS
  // Without the macro the list stays empty and the test that uses it is skipped.
  for (const auto& entry : fs::directory_iterator(REGRESSION_DECKS))
    if (entry.path().extension() == ".dat") decks.push_back({entry.path().stem().string(), ReadBytes(entry.path())});
#endif
  return decks;
}

std::vector<Deck> CorridorDecks() {
  std::vector<Deck> decks;
  // Sizes run from a single receptor and link to 90 by 40. Odd counts such as 7, 3 and 1 are no
  // multiple of a vector width.
  const bench::CorridorShape shapes[] = {
      {20, 20, 3, 1, 1}, {20, 20, 3, 2, 2}, {20, 20, 2, 3, 3}, {20, 20, 2, 4, 4}, {7, 3, 2, 3, 5},
      {90, 40, 2, 1, 6}, {60, 25, 2, 3, 8}, {30, 12, 4, 4, 9},  {3, 2, 2, 3, 10}, {1, 1, 3, 1, 11},
  };
  for (const bench::CorridorShape& s : shapes)
    decks.push_back({"corridor " + std::to_string(s.receptors) + "x" + std::to_string(s.links) + "x" +
                         std::to_string(s.runs) + " type " + std::to_string(s.runType),
                     bench::CorridorDeck(s), true});
  return decks;
}

class SimdIdentity : public testing::ScratchFolderTest {
 protected:
  struct Files {
    int status = 0;
    std::string report, results, err;
  };

  Files RunDeck(const Deck& deck, const std::string& simd, int threads) const {
    const fs::path in = dir_ / "deck.dat", report = dir_ / "deck.out", results = dir_ / "deck.json";
    WriteBytes(in, deck.text);
    // Files left by the run before must go first: a run that wrote nothing would otherwise be
    // compared by its predecessor's bytes and pass.
    fs::remove(report);
    fs::remove(results);
    std::vector<std::string> args = {in.string(), "-o", report.string(), "--results", results.string(),
                                     "--simd", simd, "--threads", std::to_string(threads)};
    if (deck.large) args.push_back("--large");
    std::istringstream none;
    std::ostringstream out, err;
    Files f;
    f.status = cli::Main(args, none, out, err);
    f.report = ReadBytes(report);
    // A run may end without a results file. It then counts as empty, and the lanes must leave it
    // out too.
    f.results = fs::exists(results) ? ReadBytes(results) : "";
    f.err = err.str();
    return f;
  }

  void ExpectSameOnEveryTarget(const std::vector<Deck>& decks) const {
    const std::vector<SimdTarget> targets = AvailableSimdTargets();
    // With no target the loops below would compare nothing and pass. A failed ASSERT here leaves
    // only this helper, not the calling test.
    ASSERT_FALSE(targets.empty()) << "no vector target on this processor";
    for (const Deck& deck : decks) {
      for (int threads : {1, 4}) {
        // The scalar run is repeated for each thread count, so a difference found below comes from
        // the lanes and not from the threads.
        const Files scalar = RunDeck(deck, "off", threads);
        // Two empty reports would compare equal. The status need not be 0, only the same as the
        // scalar one.
        ASSERT_FALSE(scalar.report.empty()) << deck.name << ": " << scalar.err;
        for (SimdTarget t : targets) {
          const Files lanes = RunDeck(deck, SimdTargetName(t), threads);
          const std::string what = deck.name + ", " + SimdTargetName(t) + ", " + std::to_string(threads) + " threads";
          EXPECT_EQ(lanes.status, scalar.status) << what;
          // Comparing inside EXPECT_TRUE keeps a mismatch from printing both files whole.
          EXPECT_TRUE(lanes.report == scalar.report) << what << ": the reports differ";
          EXPECT_TRUE(lanes.results == scalar.results) << what << ": the results files differ";
          EXPECT_EQ(lanes.err, scalar.err) << what;
        }
      }
    }
    // Asking for the widest target settles on the widest AVX unit present, or on off where there
    // is none.
    SetSimdTarget(SimdTarget::kAvx512);
  }
};

TEST_F(SimdIdentity, RegressionDecks) {
  const std::vector<Deck> decks = RegressionDecks();
  if (decks.empty()) GTEST_SKIP() << "no regression decks beside the repository";
  ExpectSameOnEveryTarget(decks);
}
TEST_F(SimdIdentity, ExampleDecks) { ExpectSameOnEveryTarget(ExampleDecks(false)); }
TEST_F(SimdIdentity, ExampleDecksWithTheirReceptorsMoved) { ExpectSameOnEveryTarget(ExampleDecks(true)); }
TEST_F(SimdIdentity, CorridorsOfEveryRunType) { ExpectSameOnEveryTarget(CorridorDecks()); }

// The lanes count every element contribution the scalar walk counts, no
// more: the benchmarks' rates compare the same work.
TEST_F(SimdIdentity, TheLanesCountTheSameElementContributions) {
  // The list copies each deck, so the temporary vectors they are picked from may go.
  for (const Deck& deck : {CorridorDecks()[2], CorridorDecks()[5], ExampleDecks(false)[0]}) {
    // The count runs on from one run to the next, so a run's own share is the difference around
    // it.
    const std::uint64_t before = ElementContributionCount();
    RunDeck(deck, "off", 1);
    const std::uint64_t scalar = ElementContributionCount() - before;
    // Guards against a counter that stands still, where 0 would equal 0 for every target.
    EXPECT_GT(scalar, 0u) << deck.name;
    for (SimdTarget t : AvailableSimdTargets()) {
      const std::uint64_t start = ElementContributionCount();
      RunDeck(deck, SimdTargetName(t), 1);
      EXPECT_EQ(ElementContributionCount() - start, scalar) << deck.name << ", " << SimdTargetName(t);
    }
  }
  SetSimdTarget(SimdTarget::kAvx512);
}

TEST(SimdTarget, ChoiceByNameAndTheWidestBelowAnUnavailableOne) {
  // Starts at a value neither accepted name gives, so a parse that leaves it unwritten shows.
  SimdTarget t = SimdTarget::kAvx2;
  EXPECT_TRUE(ParseSimdTarget("off", t));
  EXPECT_EQ(t, SimdTarget::kOff);
  EXPECT_TRUE(ParseSimdTarget("sse4", t));
  EXPECT_EQ(t, SimdTarget::kSse4);
  EXPECT_FALSE(ParseSimdTarget("avx", t));
  EXPECT_FALSE(ParseSimdTarget("", t));
  const std::vector<SimdTarget> available = AvailableSimdTargets();
  SetSimdTarget(SimdTarget::kOff);
  EXPECT_EQ(ActiveSimdTarget(), SimdTarget::kOff);
  SetSimdTarget(SimdTarget::kAvx512);
  // The list is taken to run from narrowest to widest. With SSE4 and AVX2 present, asking for
  // AVX-512 gives AVX2; with SSE4 alone it gives off.
  const bool wide = !available.empty() && available.back() != SimdTarget::kSse4;
  EXPECT_EQ(ActiveSimdTarget(), wide ? available.back() : SimdTarget::kOff);
  // SSE4 by name only: "on" or a wider unit the processor lacks never falls to it.
  SetSimdTarget(SimdTarget::kSse4);
  const bool sse4 = !available.empty() && available.front() == SimdTarget::kSse4;
  EXPECT_EQ(ActiveSimdTarget(), sse4 ? SimdTarget::kSse4 : SimdTarget::kOff);
  SetSimdTarget(SimdTarget::kAvx512);
}

}  // namespace
}  // namespace kestrel
