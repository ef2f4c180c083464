// A run ended from outside keeps every earlier file and leaves no
// temporary file: interrupted (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXCPU),
// or stopped by a write to a pipe without a reader (SIGPIPE) or past the
// file size limit (SIGXFSZ), it removes its temporary files and ends as the
// signal ends a program; with such a signal ignored, or on a full disk, it
// says which file could not be written, with every earlier file as it was.
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/model/cli_test_support.h"
#include "tests/model/shard_decks.h"

extern char** environ;

namespace kestrel::testing {
namespace {

bool HoldsTemporary(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (name.find(".tmp") != std::string::npos) return true;
  return false;
}

class CliInterruptTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    // Some seconds of computation on one thread: 60 runs of 2000 receptors and 30 links.
    std::string runs;
    for (int k = 0; k < 60; ++k) runs += "1 ";
    WriteBytes(dir_ / "slow.dat", ShardDeck(runs, 2000, 30));
    WriteBytes(dir_ / "r.out", "old report");
    WriteBytes(dir_ / "r.json", "old results");
  }

  // Starts `SHELL_PREFIX Kestrel ARGS` in the scratch folder, standard
  // output to .stdout or, given one, to the descriptor `out`; its process id.
  pid_t Start(const std::string& args, const std::string& shellPrefix = "", int out = -1) const {
    const std::string command = "cd '" + dir_.string() + "' && ulimit -c 0 && " + shellPrefix + " exec '" +
                                KESTREL_EXE + "' " + args + (out < 0 ? " > .stdout" : "") +
                                " 2> .stderr < slow.dat";
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (out >= 0) posix_spawn_file_actions_adddup2(&actions, out, 1);
    pid_t pid = -1;
    posix_spawn(&pid, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

  static int Wait(pid_t pid) {
    int raw = 0;
    waitpid(pid, &raw, 0);
    return raw;
  }

  void ExpectEarlierFiles(const std::vector<std::string>& more = {}) const {
    std::vector<std::string> expected = {".stderr", "r.json", "r.out", "slow.dat"};
    expected.insert(expected.end(), more.begin(), more.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Contents(), expected);
    EXPECT_EQ(ReadBytes(dir_ / "r.out"), "old report");
    EXPECT_EQ(ReadBytes(dir_ / "r.json"), "old results");
  }

  // Waits until the run has made a temporary file; false after ten seconds.
  bool AwaitTemporary() const {
    for (int i = 0; i < 1000; ++i) {
      if (HoldsTemporary(Contents())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
};

TEST_F(CliInterruptTest, ASignalMidRunLeavesNoTemporaryAndEveryEarlierFile) {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGXCPU}) {
    for (const std::string form : {"--large --threads 1 slow.dat -o r.out --results r.json",
                                   "--large --threads 1 - -o r.out --results r.json"}) {
      SCOPED_TRACE(std::to_string(signal) + ": " + form);
      const pid_t pid = Start(form);
      ASSERT_GT(pid, 0);
      ASSERT_TRUE(AwaitTemporary());
      std::this_thread::sleep_for(std::chrono::milliseconds(100));  // into the computation
      kill(pid, signal);
      const int raw = Wait(pid);
      EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == signal) << raw;
      ExpectEarlierFiles({".stdout"});
    }
  }
}

// The report to a pipe whose reader is gone, or past a file size limit of
// 4 KB (512-byte blocks), while the results are being written.
TEST_F(CliInterruptTest, AWriteThatRaisesASignalLeavesNoTemporaryAndEveryEarlierFile) {
  struct Case {
    int signal;
    const char* prefix;  // of the shell command
    const char* args;
    bool toPipe;
  };
  for (const Case& c : {Case{SIGPIPE, "", "--large --threads 1 slow.dat --results r.json", true},
                        Case{SIGXFSZ, "ulimit -f 8 &&", "--large --threads 1 slow.dat -o r.out --results r.json", false}}) {
    for (const bool ignored : {false, true}) {
      SCOPED_TRACE(std::to_string(c.signal) + (ignored ? " ignored" : ""));
      int ends[2] = {-1, -1};
      ASSERT_EQ(pipe(ends), 0);
      close(ends[0]);  // no reader
      const std::string trap = ignored ? "trap '' " + std::to_string(c.signal) + " &&" : "";
      const pid_t pid = Start(c.args, trap + c.prefix, c.toPipe ? ends[1] : -1);
      close(ends[1]);
      ASSERT_GT(pid, 0);
      const int raw = Wait(pid);
      if (ignored) {
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2) << raw;
        EXPECT_NE(ReadBytes(dir_ / ".stderr").find("cannot write"), std::string::npos) << ReadBytes(dir_ / ".stderr");
      } else {
        EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == c.signal) << raw;
      }
      fs::remove(dir_ / ".stdout");
      ExpectEarlierFiles();
    }
  }
}

// A small file system of its own, filled up; root only.
class CliFullDiskTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    disk_ = dir_ / "disk";
    fs::create_directory(disk_);
    if (geteuid() != 0 || mount("kestrel-test", disk_.c_str(), "tmpfs", 0, "size=64k") != 0)
      GTEST_SKIP() << "mounting a small file system needs root";
    mounted_ = true;
    fs::copy_file(fs::path(EXAMPLES_DIR) / "sample.dat", dir_ / "sample.dat");
  }
  void TearDown() override {
    if (mounted_) umount(disk_.c_str());
    ScratchFolderTest::TearDown();
  }

  // Fills the disk but for about `free` bytes.
  void Fill(std::size_t free) const {
    std::ofstream filler(disk_ / "filler", std::ios::binary);
    const std::string page(4096, 'x');
    while (filler << page && filler.flush()) {
    }
    filler.close();
    fs::resize_file(disk_ / "filler", fs::file_size(disk_ / "filler") - free);
  }

  fs::path disk_;
  bool mounted_ = false;
};

TEST_F(CliFullDiskTest, AFullDiskKeepsBothEarlierFiles) {
  // No room at all, and room for the report but not the results.
  for (const std::size_t free : {std::size_t{0}, std::size_t{4096}}) {
    SCOPED_TRACE(free);
    WriteBytes(disk_ / "r.out", "old report");
    WriteBytes(disk_ / "r.json", "old results");
    Fill(free);
    const Outcome o = Run("sample.dat -o disk/r.out --results disk/r.json");
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("No space left on device"), std::string::npos) << o.err;
    EXPECT_EQ(ReadBytes(disk_ / "r.out"), "old report");
    EXPECT_EQ(ReadBytes(disk_ / "r.json"), "old results");
    EXPECT_EQ(FolderContents(disk_), (std::vector<std::string>{"filler", "r.json", "r.out"}));
    fs::remove(disk_ / "filler");
  }
}

// A year's four outputs: whichever cannot be written, none is renamed into
// place and no earlier one is removed.
TEST_F(CliFullDiskTest, AFullDiskKeepsEveryEarlierFileOfAYear) {
  for (const char* name : {"ring_road.dat", "week.sfc"})
    fs::copy_file(fs::path(EXAMPLES_DIR) / "year" / name, dir_ / name);
  const std::vector<std::string> outputs = {"y.out", "y.csv", "h.csv", "w.dat"};
  for (const std::size_t free : {std::size_t{0}, std::size_t{8192}, std::size_t{24576}}) {
    SCOPED_TRACE(free);
    for (const std::string& name : outputs) WriteBytes(disk_ / name, "old " + name);
    Fill(free);
    const Outcome o = Run("year ring_road.dat --met week.sfc -o disk/y.out --results disk/y.csv --hourly disk/h.csv "
                          "--write-deck disk/w.dat");
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("No space left on device"), std::string::npos) << o.err;
    for (const std::string& name : outputs) EXPECT_EQ(ReadBytes(disk_ / name), "old " + name);
    EXPECT_EQ(FolderContents(disk_), (std::vector<std::string>{"filler", "h.csv", "w.dat", "y.csv", "y.out"}));
    fs::remove(disk_ / "filler");
  }
}

}  // namespace
}  // namespace kestrel::testing
