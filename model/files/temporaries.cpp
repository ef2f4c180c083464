#include "model/files/temporaries.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

#include "model/files/system_file.h"

#ifndef _WIN32
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace kestrel::files {
namespace {

struct Listed {
  std::mutex mutex;
  std::multiset<std::filesystem::path> paths;
};

Listed& Temporaries() {
  static Listed* listed = new Listed;  // never destroyed: an interrupt may come during exit
  return *listed;
}

// Removes every listed file and keeps the list locked: no new temporary
// file is made while the program ends.
void RemoveAllAndHold() {
  Listed& listed = Temporaries();
  listed.mutex.lock();
  for (const std::filesystem::path& path : listed.paths) sys::RemoveFile(path);
  listed.paths.clear();
}

#ifdef _WIN32

// Windows runs a console's Ctrl+C handler on a thread of its own.
void OnInterrupt(int signal) {
  RemoveAllAndHold();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

#else

// The signals that end a program from outside, taken by the watching thread.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXCPU};
// The signals a write raises in the thread that wrote: a pipe with no reader
// (`Kestrel ... | head`), a file past the size limit (ulimit -f). The
// writing thread hands them to the watching thread, which ends the program
// with them once the temporary files are gone.
constexpr int kWriteSignals[] = {SIGPIPE, SIGXFSZ};

std::atomic<int> handedOn{0};  // the write signal being handed on, or 0
int wakeSignal = 0;            // one of the watched signals, to wake the watcher

void OnWriteSignal(int signal) {
  int none = 0;
  if (handedOn.compare_exchange_strong(none, signal)) kill(getpid(), wakeSignal);
  for (;;) pause();  // the watcher ends the program
}

[[noreturn]] void WatchForInterrupts(sigset_t set) {
  int signal = 0;
  while (sigwait(&set, &signal) != 0) {
  }
  if (const int write = handedOn.load(); write != 0) signal = write;
  RemoveAllAndHold();
  // The end the signal itself gives: its default action, raised here, the
  // one thread that does not block it.
  std::signal(signal, SIG_DFL);
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, signal);
  pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
  raise(signal);
  _exit(128 + signal);
}

bool Ignored(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

#endif

}  // namespace

int CreateTemporary(const std::filesystem::path& path, unsigned permissions, std::error_code* err) {
  Listed& listed = Temporaries();
  const std::lock_guard<std::mutex> lock(listed.mutex);
  const int fd = sys::CreateExclusive(path, permissions, err);
  if (fd >= 0) listed.paths.insert(path);
  return fd;
}

void RemoveTemporary(const std::filesystem::path& path) {
  Listed& listed = Temporaries();
  const std::lock_guard<std::mutex> lock(listed.mutex);
  sys::RemoveFile(path);
  if (const auto it = listed.paths.find(path); it != listed.paths.end()) listed.paths.erase(it);
}

void ForgetTemporary(const std::filesystem::path& path) {
  Listed& listed = Temporaries();
  const std::lock_guard<std::mutex> lock(listed.mutex);
  if (const auto it = listed.paths.find(path); it != listed.paths.end()) listed.paths.erase(it);
}

void RemoveTemporariesOnInterrupt() {
#ifdef _WIN32
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
#else
  // A signal ignored when the program started (nohup) stays ignored.
  sigset_t set;
  sigemptyset(&set);
  for (int s : kSignals)
    if (!Ignored(s) && sigaddset(&set, s) == 0 && wakeSignal == 0) wakeSignal = s;
  if (wakeSignal == 0) return;
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread(WatchForInterrupts, set).detach();
  for (int s : kWriteSignals) {
    if (Ignored(s)) continue;  // a write then fails with its error, as any other
    struct sigaction action {};
    action.sa_handler = OnWriteSignal;
    sigfillset(&action.sa_mask);
    sigaction(s, &action, nullptr);
  }
#endif
}

}  // namespace kestrel::files
