// What -o and --results may name. An ordinary file is replaced whole (its
// permissions kept; a link to it stays a link) and a new name is made; a
// device, a FIFO and a link to standard output are never renamed over:
// they keep their type and receive the bytes.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <future>

#include "tests/model/cli_test_support.h"

namespace kestrel::testing {
namespace {

class CliOutputTargetsTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    fs::copy_file(fs::path(EXAMPLES_DIR) / "sample.dat", dir_ / "sample.dat");
    report_ = Run("", dir_ / "sample.dat").out;
    ASSERT_EQ(Run("sample.dat -o - --results expected.json").status, 0);
    results_ = ReadBytes(dir_ / "expected.json");
    fs::remove(dir_ / "expected.json");
  }

  // Runs Kestrel ARGS in the scratch folder with standard output a pipe;
  // what came through it.
  std::string RunPiped(const std::string& args, int* status) const {
    const std::string command = "cd '" + dir_.string() + "' && '" + KESTREL_EXE + "' " + args;
    FILE* pipe = popen(command.c_str(), "r");
    std::string bytes;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) bytes.append(chunk, n);
    const int raw = pclose(pipe);
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return bytes;
  }

  // Everything written into the FIFO `name` while `run` runs.
  std::string ReadFifo(const std::string& name, const std::function<void()>& run) const {
    const fs::path fifo = dir_ / name;
    mkfifo(fifo.c_str(), 0600);
    auto reader = std::async(std::launch::async, [fifo] { return ReadBytes(fifo); });
    run();
    // A run that never opened the FIFO leaves the reader waiting for a writer: be one.
    if (reader.wait_for(std::chrono::seconds(1)) != std::future_status::ready) close(open(fifo.c_str(), O_WRONLY));
    return reader.get();
  }

  std::string report_, results_;
};

// The file a name leads to, through links, is of this type.
fs::file_type TypeOf(const fs::path& path) { return fs::status(path).type(); }
fs::file_type LinkType(const fs::path& path) { return fs::symlink_status(path).type(); }

TEST_F(CliOutputTargetsTest, OrdinaryFilesAreReplacedWholeAndNewNamesMade) {
  WriteBytes(dir_ / "old.out", "old report");
  WriteBytes(dir_ / "old.json", "old results");
  fs::permissions(dir_ / "old.out", fs::perms(0640));
  fs::create_symlink("old.json", dir_ / "link.json");
  const Outcome o = Run("sample.dat -o old.out --results link.json");
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(ReadBytes(dir_ / "old.out"), report_);
  EXPECT_EQ(fs::status(dir_ / "old.out").permissions(), fs::perms(0640));
  EXPECT_EQ(ReadBytes(dir_ / "old.json"), results_);  // the file behind the link is replaced
  EXPECT_EQ(LinkType(dir_ / "link.json"), fs::file_type::symlink);

  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(Run("sample.dat -o new.out --results new.json").status, 0);
  EXPECT_EQ(ReadBytes(dir_ / "new.out"), report_);
  EXPECT_EQ(ReadBytes(dir_ / "new.json"), results_);
  EXPECT_EQ(fs::status(dir_ / "new.out").permissions(), fs::perms(0666 & ~mask));
  EXPECT_EQ(Contents(), (std::vector<std::string>{"link.json", "new.json", "new.out", "old.json", "old.out", "sample.dat"}));
}

TEST_F(CliOutputTargetsTest, AFifoKeepsItsTypeAndItsReaderGetsTheBytes) {
  const struct {
    std::string args, fifo;
    const std::string* expected;
  } cases[] = {
      {"sample.dat -o report.fifo", "report.fifo", &report_},
      {"sample.dat -o - --results results.json", "results.json", &results_},
      {"sample.dat -o - --results a-link.json", "results.json", &results_},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    if (c.args.find("a-link") != std::string::npos) fs::create_symlink(c.fifo, dir_ / "a-link.json");
    int status = -1;
    const std::string received = ReadFifo(c.fifo, [&] { status = Run(c.args).status; });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(received == *c.expected);
    EXPECT_EQ(TypeOf(dir_ / c.fifo), fs::file_type::fifo);
    for (const std::string& name : Contents()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    fs::remove(dir_ / c.fifo);
    fs::remove(dir_ / "a-link.json");
  }
}

TEST_F(CliOutputTargetsTest, ALinkToStandardOutputWritesThere) {
  fs::create_symlink("/proc/self/fd/1", dir_ / "stdout.out");
  int status = -1;
  EXPECT_TRUE(RunPiped("sample.dat -o stdout.out", &status) == report_);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(LinkType(dir_ / "stdout.out"), fs::file_type::symlink);
  EXPECT_EQ(Contents(), (std::vector<std::string>{"sample.dat", "stdout.out"}));
}

// Standard output closed (`>&-`): the first file the run makes would take
// its number, and the report would be written into the results.
TEST_F(CliOutputTargetsTest, AClosedStandardOutputIsNoFileOfTheRun) {
  for (const char* name : {"ring_road.dat", "week.sfc"})
    fs::copy_file(fs::path(EXAMPLES_DIR) / "year" / name, dir_ / name);
  const struct {
    std::string args, message;
  } cases[] = {
      {"sample.dat --results r.json", "Kestrel: cannot write the report to standard output\n"},
      {"year ring_road.dat --met week.sfc --results r.json",
       "Kestrel year: cannot write the summary to standard output\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    WriteBytes(dir_ / "r.json", "earlier results");
    const std::string command = "cd '" + dir_.string() + "' && '" + KESTREL_EXE + "' " + c.args + " >&- 2> err.txt";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2) << raw;
    EXPECT_EQ(ReadBytes(dir_ / "err.txt"), c.message);
    EXPECT_EQ(ReadBytes(dir_ / "r.json"), "earlier results");
    for (const std::string& name : Contents()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
  }
}

TEST_F(CliOutputTargetsTest, ACharacterDeviceKeepsItsType) {
  if (geteuid() != 0) GTEST_SKIP() << "making a device needs root";
  // The null device, made anew in the scratch folder: the system's own is never named.
  ASSERT_EQ(mknod((dir_ / "null.json").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  for (const std::string args : {"sample.dat -o null.json", "sample.dat -o - --results null.json"}) {
    SCOPED_TRACE(args);
    const Outcome o = Run(args);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(TypeOf(dir_ / "null.json"), fs::file_type::character);
    EXPECT_EQ(Contents(), (std::vector<std::string>{"null.json", "sample.dat"}));
  }
}

}  // namespace
}  // namespace kestrel::testing
