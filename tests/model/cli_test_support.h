// Running the Kestrel program as a user does, in a scratch folder of its
// own, and reading what it left there.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace kestrel::testing {

namespace fs = std::filesystem;

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::vector<fs::path> ExampleDeckPaths() {
  std::vector<fs::path> decks;
  for (const auto& entry : fs::directory_iterator(EXAMPLES_DIR))
    if (entry.path().extension() == ".dat") decks.push_back(entry.path());
  std::sort(decks.begin(), decks.end());
  return decks;
}

inline fs::path CliFixture(const std::string& name) { return fs::path(MODEL_FIXTURES) / "cli" / name; }

// Every file name in a folder, sorted (temporary files included).
inline std::vector<std::string> FolderContents(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A fresh folder per test, removed afterwards.
class ScratchFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = fs::temp_directory_path() / ("kestrel_cli_" + name + "_" + std::to_string(std::random_device{}()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  struct Outcome {
    int status = -1;
    std::string out, err;
  };

  // Runs `Kestrel ARGS < stdinFile` in the scratch folder; stdin is empty when none is named.
  Outcome Run(const std::string& args, const fs::path& stdinFile = {}) const {
    const fs::path out = dir_ / ".stdout", err = dir_ / ".stderr";
    const std::string input = stdinFile.empty() ? std::string("/dev/null") : stdinFile.string();
    const std::string command = "cd '" + dir_.string() + "' && '" + std::string(KESTREL_EXE) + "' " + args +
                                " < '" + input + "' > '" + out.string() + "' 2> '" + err.string() + "'";
    const int raw = std::system(command.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.out = ReadBytes(out);
    o.err = ReadBytes(err);
    fs::remove(out);
    fs::remove(err);
    return o;
  }

  std::vector<std::string> Contents() const { return FolderContents(dir_); }

  fs::path dir_;
};

}  // namespace kestrel::testing
