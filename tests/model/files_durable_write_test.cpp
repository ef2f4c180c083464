// How a report and a results file reach the disk: each written to a
// temporary file, flushed to the disk, renamed, its folder flushed; both
// flushed before either is renamed, so that a failure at any step before
// the renames keeps both earlier files, and no temporary file is left.
#include <cerrno>
#include <regex>
#include <sstream>

#include "model/cli/cli_main.h"
#include "model/files/system_file.h"
#include "tests/model/cli_test_support.h"

namespace kestrel::testing {
namespace {

using files::sys::Step;

// What the hook saw, with each temporary file's random part as '*'; and
// the step to fail, matched by the start of the file's name.
std::vector<std::string> steps;
Step failStep = Step::kSyncFile;
std::string failName;

int Observe(Step step, const fs::path& path) {
  static const char* const kNames[] = {"sync", "rename to", "sync folder"};
  const std::string name = step == Step::kSyncFolder ? "" : " " + path.filename().string();
  steps.push_back(kNames[static_cast<int>(step)] + std::regex_replace(name, std::regex("tmp[0-9a-f]{16}$"), "tmp*"));
  const bool fail = !failName.empty() && step == failStep && path.filename().string().rfind(failName, 0) == 0;
  return fail ? EIO : 0;
}

class DurableWriteTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    fs::copy_file(fs::path(EXAMPLES_DIR) / "sample.dat", dir_ / "sample.dat");
    WriteBytes(dir_ / "r.out", "old report");
    WriteBytes(dir_ / "r.json", "old results");
    steps.clear();
    failName.clear();
    files::sys::SetStepHook(Observe);
  }
  void TearDown() override {
    files::sys::SetStepHook(nullptr);
    ScratchFolderTest::TearDown();
  }

  // Kestrel sample.dat -o r.out --results r.json, in this process.
  int RunSample(std::string* error) {
    const std::vector<std::string> args = {(dir_ / "sample.dat").string(), "-o", (dir_ / "r.out").string(),
                                           "--results", (dir_ / "r.json").string()};
    std::istringstream in;
    std::ostringstream out, err;
    const int status = cli::Main(args, in, out, err);
    *error = err.str();
    return status;
  }
};

TEST_F(DurableWriteTest, BothFilesReachTheDiskBeforeEitherIsRenamed) {
  std::string error;
  ASSERT_EQ(RunSample(&error), 0) << error;
  EXPECT_EQ(steps, (std::vector<std::string>{"sync .r.out.tmp*", "sync .r.json.tmp*", "rename to r.out", "sync folder",
                                             "rename to r.json", "sync folder"}));
  EXPECT_NE(ReadBytes(dir_ / "r.out"), "old report");
  EXPECT_NE(ReadBytes(dir_ / "r.json"), "old results");
  EXPECT_EQ(Contents(), (std::vector<std::string>{"r.json", "r.out", "sample.dat"}));
}

TEST_F(DurableWriteTest, AFailureBeforeTheRenamesKeepsBothEarlierFiles) {
  const struct {
    Step step;
    std::string name, file;
  } cases[] = {
      {Step::kSyncFile, ".r.out.tmp", "r.out"},
      {Step::kSyncFile, ".r.json.tmp", "r.json"},
      {Step::kReplace, "r.out", "r.out"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    failStep = c.step;
    failName = c.name;
    std::string error;
    EXPECT_EQ(RunSample(&error), 2);
    EXPECT_EQ(error, "Kestrel: cannot write '" + (dir_ / c.file).string() + "': Input/output error\n");
    EXPECT_EQ(ReadBytes(dir_ / "r.out"), "old report");
    EXPECT_EQ(ReadBytes(dir_ / "r.json"), "old results");
    EXPECT_EQ(Contents(), (std::vector<std::string>{"r.json", "r.out", "sample.dat"}));
  }
}

}  // namespace
}  // namespace kestrel::testing
