// The job state holds nothing global: jobs computed at the same time in one
// process give the reports they give alone. Its tables behave as the fixed
// arrays they replace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "model/driver/kestrel.h"
#include "model/state/state.h"

namespace kestrel {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Report(const std::string& deck) {
  std::istringstream in(deck);
  std::ostringstream out, err;
  RunKestrel(in, out, err);
  return out.str();
}

TEST(JobState, JobsComputedTogetherGiveTheirOwnReports) {
  std::vector<std::string> decks;
  for (const auto& entry : std::filesystem::directory_iterator(EXAMPLES_DIR))
    if (entry.path().extension() == ".dat") decks.push_back(ReadFile(entry.path()));
  ASSERT_GE(decks.size(), 4u);
  std::vector<std::string> alone;
  for (const auto& d : decks) alone.push_back(Report(d));

  std::vector<std::string> together(decks.size());
  std::vector<std::thread> threads;
  for (std::size_t k = 0; k < decks.size(); ++k)
    threads.emplace_back([&, k] { together[k] = Report(decks[k]); });
  for (auto& t : threads) t.join();
  for (std::size_t k = 0; k < decks.size(); ++k) EXPECT_EQ(together[k], alone[k]) << k;
}

TEST(JobState, TablesActAsFixedArrays) {
  Table2<char> marks(2, 3);
  marks.fill('.');
  marks[1] = {'O'};  // a short list clears the rest of the row
  EXPECT_EQ(std::string(marks[0].begin(), marks[0].end()), "...");
  EXPECT_EQ(std::string(marks[1].begin(), marks[1].end()), std::string("O\0\0", 3));

  Table2<int> vph(2, 2);
  vph[0][1] = 7;
  vph[1][0] = 9;
  vph.ResizeColumns(5);  // a growing run group keeps the runs it holds
  EXPECT_EQ(vph[0][1], 7);
  EXPECT_EQ(vph[1][0], 9);
  EXPECT_EQ(vph[1][4], 0);
  EXPECT_EQ(vph.columns(), 5u);

  Table<float> a(3), b(3);
  b[2] = 1.5f;
  const float* storage = a.data();
  a = b;  // same length: copied in place
  EXPECT_EQ(a.data(), storage);
  EXPECT_EQ(a[2], 1.5f);
}

}  // namespace
}  // namespace kestrel
