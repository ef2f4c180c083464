// A run ended from outside keeps every earlier file and leaves no
// temporary file: interrupted (SIGINT, SIGTERM) it removes its temporary
// files and ends as the signal ends a program; on a full disk it says which
// file could not be written, with both earlier files as they were.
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

  // Starts Kestrel ARGS in the scratch folder; its process id.
  pid_t Start(const std::string& args) const {
    const std::string command = "cd '" + dir_.string() + "' && exec '" + KESTREL_EXE + "' " + args +
                                " > .stdout 2> .stderr < slow.dat";
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    pid_t pid = -1;
    posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ);
    return pid;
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
  for (const int signal : {SIGTERM, SIGINT}) {
    for (const std::string form : {"--large --threads 1 slow.dat -o r.out --results r.json",
                                   "--large --threads 1 - -o r.out --results r.json"}) {
      SCOPED_TRACE(std::to_string(signal) + ": " + form);
      const pid_t pid = Start(form);
      ASSERT_GT(pid, 0);
      ASSERT_TRUE(AwaitTemporary());
      std::this_thread::sleep_for(std::chrono::milliseconds(100));  // into the computation
      kill(pid, signal);
      int raw = 0;
      waitpid(pid, &raw, 0);
      EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == signal) << raw;
      EXPECT_EQ(Contents(), (std::vector<std::string>{".stderr", ".stdout", "r.json", "r.out", "slow.dat"}));
      EXPECT_EQ(ReadBytes(dir_ / "r.out"), "old report");
      EXPECT_EQ(ReadBytes(dir_ / "r.json"), "old results");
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

}  // namespace
}  // namespace kestrel::testing
