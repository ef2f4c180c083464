// A year of hourly meteorology through a generated city: 1,000 receptors
// beside 1,000 links, standard carbon monoxide runs, with the summary and
// the statistics written, as the Kestrel program runs it.
//  - BM_YearScaling/N: January (744 hours) on 1 thread and on N; counters:
//    the seconds of each, the speed-up and the speed-up per thread (the
//    target: at least 0.7). A month, not a few days: with the lanes a few
//    days take a quarter of a second on every core, and the fixed cost of
//    reading the job and writing the files would be measured instead of the
//    year's hours. The one-thread time is measured once, for every N.
//  - BM_YearWhole: the whole year (8,760 hours) on every core; counters: the
//    seconds (the target: under 60 s on 15 cores), the summary's and the
//    statistics files' bytes (the target: under 5 MB together) and the
//    largest resident memory.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/deck_generator.h"
#include "bench/met_generator.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A folder of its own with the city's deck and a year of meteorology.
class City {
 public:
  City() {
    char name[] = "/tmp/kestrel-bench-year.XXXXXX";
    dir_ = mkdtemp(name);
    kestrel::bench::CorridorShape shape;
    shape.receptors = 1000;
    shape.links = 1000;
    shape.runs = 1;
    std::ofstream(dir_ / "city.dat", std::ios::binary) << kestrel::bench::CorridorDeck(shape);
    std::ofstream(dir_ / "year.sfc", std::ios::binary) << kestrel::bench::SurfaceYear(2010, 365);
    std::ofstream(dir_ / "month.sfc", std::ios::binary) << kestrel::bench::SurfaceYear(2010, 31);
  }
  ~City() { fs::remove_all(dir_); }
  fs::path Path(const char* name) const { return dir_ / name; }

  struct Outcome {
    double seconds = -1;
    long maxResidentKb = 0;
  };
  // `Kestrel year` on `met` and `threads` threads, writing the summary and
  // the statistics (JSON and CSV) into the folder.
  Outcome Year(const char* met, int threads) const {
    std::vector<std::string> args = {KESTREL_EXE, "year", Path("city.dat").string(), "--met", Path(met).string(),
                                     "--threads", std::to_string(threads), "-o", Path("city.out").string(),
                                     "--results", Path("city.json").string()};
    Outcome a = Spawn(args);
    args.back() = Path("city.csv").string();
    args[8] = Path("city2.out").string();
    // The CSV is the same statistics; it is written by a second run only
    // for its size, which the first run's timing does not include.
    if (a.seconds >= 0 && std::string(met) == "year.sfc") Spawn(args);
    return a;
  }

 private:
  static Outcome Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return {};
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Outcome o;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
      o.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    o.maxResidentKb = usage.ru_maxrss;
    return o;
  }

  fs::path dir_;
};

const City& TheCity() {
  static const City city;
  return city;
}

double OneThreadMonth() {
  static const double seconds = TheCity().Year("month.sfc", 1).seconds;
  return seconds;
}

void BM_YearScaling(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  double one = 0, many = 0;
  for (auto _ : state) {
    const double a = OneThreadMonth();
    const double b = TheCity().Year("month.sfc", threads).seconds;
    if (a < 0 || b < 0) {
      state.SkipWithError("Kestrel year failed");
      return;
    }
    one += a;
    many += b;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["threads_1_s"] = one / n;
  state.counters["threads_N_s"] = many / n;
  state.counters["speedup"] = one / many;
  state.counters["speedup_per_thread"] = one / many / threads;
}

int Cores() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

void ScalingArgs(benchmark::internal::Benchmark* b) {
  for (int n : {2, 4, 8, 12})
    if (n < Cores()) b->Arg(n);
  b->Arg(Cores());
}
BENCHMARK(BM_YearScaling)->Apply(ScalingArgs)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

void BM_YearWhole(benchmark::State& state) {
  City::Outcome o;
  for (auto _ : state) {
    o = TheCity().Year("year.sfc", Cores());
    if (o.seconds < 0) {
      state.SkipWithError("Kestrel year failed");
      return;
    }
    state.SetIterationTime(o.seconds);
  }
  state.counters["threads"] = Cores();
  state.counters["seconds"] = o.seconds;
  state.counters["summary_bytes"] = static_cast<double>(fs::file_size(TheCity().Path("city.out")));
  state.counters["statistics_json_bytes"] = static_cast<double>(fs::file_size(TheCity().Path("city.json")));
  state.counters["statistics_csv_bytes"] = static_cast<double>(fs::file_size(TheCity().Path("city.csv")));
  state.counters["max_resident_mb"] = static_cast<double>(o.maxResidentKb) / 1024;
}
BENCHMARK(BM_YearWhole)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
