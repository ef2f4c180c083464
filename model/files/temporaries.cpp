#include "model/files/temporaries.h"

#include <csignal>
#include <cstdlib>
#include <mutex>
#include <set>
#include <thread>

#include "model/files/system_file.h"

#ifndef _WIN32
#include <pthread.h>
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

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

[[noreturn]] void WatchForInterrupts(sigset_t set) {
  int signal = 0;
  while (sigwait(&set, &signal) != 0) {
  }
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
  int taken = 0;
  for (int s : kSignals) {
    struct sigaction current {};
    if (sigaction(s, nullptr, &current) == 0 && current.sa_handler != SIG_IGN) taken += sigaddset(&set, s) == 0;
  }
  if (taken == 0) return;
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread(WatchForInterrupts, set).detach();
#endif
}

}  // namespace kestrel::files
