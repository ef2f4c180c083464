// Timing of standard runs: the whole program on a heavy deck (20 links,
// 20 receptors, 24 standard runs), and the computation alone for one run of
// that job on the scalar path and on each vector target the processor has
// (the label names it). Both report element contributions per second.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bench/simd_choice.h"
#include "model/deck/deck_reader.h"
#include "model/dispersion/dispersion.h"
#include "model/dispersion/element_contribution.h"
#include "model/driver/job_reader.h"
#include "model/driver/kestrel.h"
#include "model/report/record_writer.h"

namespace {

std::string ReadDeck() {
  std::ifstream in(BENCH_DIR "/decks/heavy_standard.dat", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void SetContributionRate(benchmark::State& state, std::uint64_t contributions) {
  state.counters["contributions"] =
      benchmark::Counter(static_cast<double>(contributions), benchmark::Counter::kIsRate);
}

void BM_HeavyDeck(benchmark::State& state) {
  const std::string deck = ReadDeck();
  const std::uint64_t before = kestrel::ElementContributionCount();
  for (auto _ : state) {
    std::istringstream in(deck);
    std::ostringstream out, err;
    benchmark::DoNotOptimize(kestrel::RunKestrel(in, out, err));
  }
  SetContributionRate(state, kestrel::ElementContributionCount() - before);
}
BENCHMARK(BM_HeavyDeck)->Unit(benchmark::kMillisecond);

// One hour of the heavy job for a range of wind bearings, on the target
// given as the argument (0 the scalar path, 1 SSE4, 2 AVX2, 3 AVX-512).
void BM_StandardRun(benchmark::State& state) {
  if (!kestrel::bench::ChooseTarget(state)) return;
  std::istringstream in(ReadDeck());
  std::ostringstream sink;
  kestrel::DeckReader deck(in);
  kestrel::RecordWriter out(sink);
  static kestrel::Job job;
  kestrel::ReadJob(deck, out, job);
  kestrel::Run run;
  run.RTYP = 1;
  run.U = 2;
  run.CLAS = 4;
  run.MIXH = 1000;
  run.SIGTH = 15;
  run.TEMP = 15;
  run.VPHL.fill(1000);
  run.EFL.fill(8);
  static kestrel::Results results;
  const std::uint64_t before = kestrel::ElementContributionCount();
  float brg = 0;
  for (auto _ : state) {
    run.BRG = brg;
    brg = brg >= 350 ? 0 : brg + 10;
    results.C.fill(0);
    benchmark::DoNotOptimize(kestrel::ComputeStandardRun(job, run, results));
    benchmark::ClobberMemory();
  }
  SetContributionRate(state, kestrel::ElementContributionCount() - before);
  kestrel::bench::ChooseWidestTarget();
}
BENCHMARK(BM_StandardRun)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
