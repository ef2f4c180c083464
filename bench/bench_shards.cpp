// A job in shards through the whole program, as a cluster runs it: the
// whole job on one machine, the same job as 4 shards one after the other,
// and the merge of the 4 shards, on a corridor deck of 500 receptors x 100
// links x 24 standard hours (about 1.2 million receptor-link pairs). The
// pairs-per-second counter gives the core-hours of larger jobs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/deck_generator.h"

namespace {

namespace fs = std::filesystem;

constexpr int kReceptors = 500, kLinks = 100, kRuns = 24;

const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path f = fs::temp_directory_path() / "kestrel_bench_shards";
    fs::remove_all(f);
    fs::create_directories(f);
    kestrel::bench::CorridorShape shape;
    shape.receptors = kReceptors;
    shape.links = kLinks;
    shape.runs = kRuns;
    std::ofstream(f / "deck.dat", std::ios::binary) << kestrel::bench::CorridorDeck(shape);
    return f;
  }();
  return folder;
}

void Kestrel(benchmark::State& state, const std::string& args) {
  const std::string command = "cd '" + Folder().string() + "' && '" KESTREL_EXE "' " + args + " > /dev/null";
  if (std::system(command.c_str()) != 0) state.SkipWithError(("Kestrel " + args + " failed").c_str());
}

const char* kShards[4] = {"--runs 1-6", "--runs 7-12", "--runs 13-18", "--runs 19-24"};

void ComputeShards(benchmark::State& state) {
  for (int k = 0; k < 4; ++k)
    Kestrel(state, std::string("--large --threads 1 ") + kShards[k] + " deck.dat --results shard" +
                       std::to_string(k + 1) + ".json");
}

void SetPairs(benchmark::State& state) {
  state.counters["pairs/s"] = benchmark::Counter(static_cast<double>(kReceptors) * kLinks * kRuns * state.iterations(),
                                                 benchmark::Counter::kIsRate);
}

void BM_WholeJobOneThread(benchmark::State& state) {
  for (auto _ : state) Kestrel(state, "--large --threads 1 deck.dat -o - --results whole.json");
  SetPairs(state);
}
BENCHMARK(BM_WholeJobOneThread)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FourShardsOneThreadEach(benchmark::State& state) {
  for (auto _ : state) ComputeShards(state);
  SetPairs(state);
}
BENCHMARK(BM_FourShardsOneThreadEach)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MergeFourShards(benchmark::State& state) {
  ComputeShards(state);
  for (auto _ : state) Kestrel(state, "merge -o merged.json shard1.json shard2.json shard3.json shard4.json");
  state.counters["bytes/s"] = benchmark::Counter(
      static_cast<double>(fs::file_size(Folder() / "merged.json")) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MergeFourShards)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
