// A batch of decks through the whole program, as a user runs it:
// `Kestrel --out-dir DIR -j N DECK...`, in decks per second on one core and
// on all. The batch is the example decks (small everyday jobs) and the heavy
// standard deck, ten copies of each, and a mix with the heavy worst-case deck.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Batch {
  fs::path folder;
  std::string decks;  // the command-line arguments
  int count = 0;
};

Batch MakeBatch(const std::string& name, const std::vector<fs::path>& sources, int copies) {
  Batch b;
  b.folder = fs::temp_directory_path() / ("kestrel_bench_batch_" + name);
  fs::remove_all(b.folder);
  fs::create_directories(b.folder / "decks");
  for (int c = 0; c < copies; ++c)
    for (const fs::path& source : sources) {
      const fs::path deck = b.folder / "decks" / (source.stem().string() + "_" + std::to_string(c) + ".dat");
      fs::copy_file(source, deck);
      b.decks += " '" + deck.string() + "'";
      ++b.count;
    }
  return b;
}

std::vector<fs::path> ExampleDecks() {
  std::vector<fs::path> decks;
  for (const auto& e : fs::directory_iterator(fs::path(BENCH_DIR) / ".." / "examples"))
    if (e.path().extension() == ".dat") decks.push_back(e.path());
  decks.push_back(fs::path(BENCH_DIR) / "decks" / "heavy_standard.dat");
  return decks;
}

void RunBatch(benchmark::State& state, const Batch& batch) {
  const int jobs = static_cast<int>(state.range(0));
  const std::string command = "'" + std::string(KESTREL_EXE) + "' --out-dir '" + (batch.folder / "out").string() +
                              "' --results-format json -j " + std::to_string(jobs) + batch.decks + " 2>/dev/null";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("the batch failed");
  state.counters["decks_per_second"] =
      benchmark::Counter(static_cast<double>(batch.count) * state.iterations(), benchmark::Counter::kIsRate);
  state.counters["jobs"] = jobs;
}

void BM_BatchOfSmallDecks(benchmark::State& state) {
  static const Batch batch = MakeBatch("small", ExampleDecks(), 10);
  RunBatch(state, batch);
}

void BM_BatchWithWorstCaseDecks(benchmark::State& state) {
  std::vector<fs::path> decks = ExampleDecks();
  decks.push_back(fs::path(BENCH_DIR) / "decks" / "heavy_worst_case.dat");
  static const Batch batch = MakeBatch("mixed", decks, 4);
  RunBatch(state, batch);
}

int Cores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

BENCHMARK(BM_BatchOfSmallDecks)->Arg(1)->Arg(Cores())->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BatchWithWorstCaseDecks)->Arg(1)->Arg(Cores())->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
