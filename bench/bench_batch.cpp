// A batch of decks through the whole program, as a user runs it:
// `Kestrel --out-dir DIR -j N DECK...`, in decks per second on one core and
// on all. The batch is the example decks (small everyday jobs) and the heavy
// standard deck, ten copies of each, and a mix with the heavy worst-case deck.
// Beside it, 200 small decks (the examples in turn) each run as a program of
// its own, `Kestrel DECK -o -`, with the default thread count and with
// --threads 1: the processor time of each.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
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

double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The processor time of 200 small decks, each its own process, on `threads`
// ("" for the default).
double SmallDecksCpuSeconds(const std::vector<fs::path>& examples, const std::string& threads) {
  const double before = ChildrenCpuSeconds();
  for (int k = 0; k < 200; ++k) {
    const std::string command = "'" + std::string(KESTREL_EXE) + "' " + threads + " '" +
                                examples[static_cast<std::size_t>(k) % examples.size()].string() +
                                "' -o - > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return -1;
  }
  return ChildrenCpuSeconds() - before;
}

void BM_TwoHundredSmallDecksAsPrograms(benchmark::State& state) {
  std::vector<fs::path> examples;
  for (const auto& e : fs::directory_iterator(fs::path(BENCH_DIR) / ".." / "examples"))
    if (e.path().extension() == ".dat") examples.push_back(e.path());
  std::sort(examples.begin(), examples.end());
  double byDefault = 0, one = 0;
  for (auto _ : state) {
    const double a = SmallDecksCpuSeconds(examples, "");
    const double b = SmallDecksCpuSeconds(examples, "--threads 1");
    if (a < 0 || b < 0) {
      state.SkipWithError("a deck failed");
      return;
    }
    byDefault += a;
    one += b;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["cpu_s_default_threads"] = byDefault / n;
  state.counters["cpu_s_threads_1"] = one / n;
  state.counters["cpu_ratio"] = byDefault / one;
}
BENCHMARK(BM_TwoHundredSmallDecksAsPrograms)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int Cores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

BENCHMARK(BM_BatchOfSmallDecks)->Arg(1)->Arg(Cores())->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BatchWithWorstCaseDecks)->Arg(1)->Arg(Cores())->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
