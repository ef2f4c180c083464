// Whole-process and computation timings on several threads, each measured
// side by side with one thread, in turn, in the same benchmark run:
//  - the Kestrel program on the 20 x 20 x 24 worst-case deck, --threads 1
//    against --threads 8 (the speed-up counter is their ratio), on a quiet
//    machine and beside 8 busy processes of the benchmark's own;
//  - generated corridor decks (200 x 50 x 4 worst case, 1000 x 100 x 24
//    standard) through the library, 1 thread against N;
// and the 200 x 50 x 4 corridor on one thread on the scalar path and on
// each vector target the processor has.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <sstream>
#include <string>
#include <vector>

#include "bench/deck_generator.h"
#include "model/dispersion/contribution_counter.h"
#include "bench/simd_choice.h"
#include "model/driver/kestrel.h"
#include "model/state/run_options.h"

// Times the same job on one thread and on several within each iteration and sums the two
// separately, so each speedup is a ratio of totals. One path spawns the program and waits for it;
// the other calls RunKestrel in this process on string streams. Both helpers return seconds, or -1
// on failure, which their callers test before adding to the sums.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Runs the program with `args`, standard output to /dev/null; seconds taken.
double RunProcess(const std::vector<std::string>& args) {
  // The pointers borrow the strings in args, which outlive the call. The first string is the
  // program's path, and the list must end with a null pointer.
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Applies to descriptor 1 of the child only; its standard error stays that of the benchmark.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const auto start = Clock::now();
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // Read after waitpid, so the time covers process start, the whole run and exit.
  const double s = Seconds(start);
  posix_spawn_file_actions_destroy(&actions);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

// Busy processes beside the benchmark, ended when it ends (each also ends
// by itself after ten minutes).
class BackgroundLoad {
 public:
  explicit BackgroundLoad(int processes) {
    for (int k = 0; k < processes; ++k) {
      const pid_t pid = fork();
      if (pid == 0) {
        alarm(600);
        volatile unsigned long spin = 0;
        for (;;) spin = spin + 1;
      }
      if (pid > 0) children_.push_back(pid);
    }
  }
  ~BackgroundLoad() {
    for (pid_t pid : children_) kill(pid, SIGKILL);
    for (pid_t pid : children_) waitpid(pid, nullptr, 0);
  }

 private:
  std::vector<pid_t> children_;
};

void WorstCaseDeckProcess(benchmark::State& state) {
  const int threads = static_cast<int>(state.range(0));
  const std::string deck = BENCH_DIR "/decks/heavy_worst_case.dat";
  double one = 0, many = 0;
  for (auto _ : state) {
    const double a = RunProcess({KESTREL_EXE, "--threads", "1", deck});
    const double b = RunProcess({KESTREL_EXE, "--threads", std::to_string(threads), deck});
    if (a < 0 || b < 0) {
      state.SkipWithError("Kestrel failed");
      return;
    }
    one += a;
    many += b;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["threads_1_ms"] = 1000 * one / n;
  state.counters["threads_N_ms"] = 1000 * many / n;
  state.counters["speedup"] = one / many;
}

void BM_WorstCaseDeckProcess(benchmark::State& state) { WorstCaseDeckProcess(state); }
BENCHMARK(BM_WorstCaseDeckProcess)->Arg(8)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

void BM_WorstCaseDeckProcessBesideEightBusy(benchmark::State& state) {
  const BackgroundLoad load(8);
  WorstCaseDeckProcess(state);
}
BENCHMARK(BM_WorstCaseDeckProcessBesideEightBusy)->Arg(8)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The deck is copied into its stream before the clock starts, but the copy made by out.str() falls
// inside the measured time.
double RunLibrary(const std::string& deck, int threads, bool large) {
  std::istringstream in(deck);
  std::ostringstream out, err;
  kestrel::RunOptions opts;
  opts.large = large;
  opts.threads = threads;
  const auto start = Clock::now();
  const int status = kestrel::RunKestrel(in, out, err, opts);
  benchmark::DoNotOptimize(out.str().size());
  return status == 0 ? Seconds(start) : -1;
}

void SideBySide(benchmark::State& state, const kestrel::bench::CorridorShape& shape) {
  const int threads = static_cast<int>(state.range(0));
  const std::string deck = kestrel::bench::CorridorDeck(shape);
  double one = 0, many = 0;
  const std::uint64_t before = kestrel::ElementContributionCount();
  for (auto _ : state) {
    const double a = RunLibrary(deck, 1, true);
    const double b = RunLibrary(deck, threads, true);
    if (a < 0 || b < 0) {
      state.SkipWithError("the deck was refused");
      return;
    }
    one += a;
    many += b;
  }
  const double n = static_cast<double>(state.iterations());
  // Each iteration computes the deck twice, once per thread setting: 3 iterations make 6 runs to
  // divide by.
  const double perRun = static_cast<double>(kestrel::ElementContributionCount() - before) / (2 * n);
  state.counters["threads_1_ms"] = 1000 * one / n;
  state.counters["threads_N_ms"] = 1000 * many / n;
  state.counters["speedup"] = one / many;
  // With 12 s against 2 s on 8 threads, the speedup is 6 and this is 0.75.
  state.counters["speedup_per_thread"] = one / many / threads;
  state.counters["contributions_per_s_1"] = perRun / (one / n);
}

// The braces fill CorridorShape by position: receptors, links, runs, run type, seed.
void BM_Corridor200x50x4WorstCase(benchmark::State& state) { SideBySide(state, {200, 50, 4, 3, 12}); }
BENCHMARK(BM_Corridor200x50x4WorstCase)->DenseRange(2, 8, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Corridor1000x100x24Standard(benchmark::State& state) { SideBySide(state, {1000, 100, 24, 1, 12}); }
// One thread, the target as the argument (0 the scalar path, 1 SSE4, 2 AVX2,
// 3 AVX-512): element contributions per second.
void BM_Corridor200x50x4WorstCaseOneThread(benchmark::State& state) {
  if (!kestrel::bench::ChooseTarget(state)) return;
  const std::string deck = kestrel::bench::CorridorDeck({200, 50, 4, 3, 12});
  const std::uint64_t before = kestrel::ElementContributionCount();
  for (auto _ : state)
    if (RunLibrary(deck, 1, true) < 0) state.SkipWithError("the deck was refused");
  state.counters["contributions"] = benchmark::Counter(
      static_cast<double>(kestrel::ElementContributionCount() - before), benchmark::Counter::kIsRate);
  kestrel::bench::ChooseWidestTarget();
}
BENCHMARK(BM_Corridor200x50x4WorstCaseOneThread)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_Corridor1000x100x24Standard)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
