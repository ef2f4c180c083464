// Timing of the worst-case search: a deck of 20 links, 20 receptors and 24
// worst-case runs read, computed and reported end to end. Reports the time
// per run and the element contributions evaluated per second.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "model/dispersion/element_contribution.h"
#include "model/driver/kestrel.h"

namespace {

constexpr int kRunsInDeck = 24;

std::string ReadDeck() {
  std::ifstream in(BENCH_DIR "/decks/heavy_worst_case.dat", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_HeavyWorstCaseDeck(benchmark::State& state) {
  const std::string deck = ReadDeck();
  if (deck.empty()) {
    state.SkipWithError("heavy_worst_case.dat not found");
    return;
  }
  const std::uint64_t elementsBefore = kestrel::ElementContributionCount();
  for (auto _ : state) {
    std::istringstream in(deck);
    std::ostringstream out, err;
    const int status = kestrel::RunKestrel(in, out, err);
    benchmark::DoNotOptimize(status);
    benchmark::DoNotOptimize(out.str().size());
  }
  const double elements = static_cast<double>(kestrel::ElementContributionCount() - elementsBefore);
  const double runs = static_cast<double>(state.iterations()) * kRunsInDeck;
  state.counters["time_per_run"] = benchmark::Counter(runs, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["elements_per_s"] = benchmark::Counter(elements, benchmark::Counter::kIsRate);
  state.counters["elements_per_run"] = benchmark::Counter(elements / runs);
}
BENCHMARK(BM_HeavyWorstCaseDeck)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
