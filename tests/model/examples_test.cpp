// Every example deck a new user may run must give a complete report.
#include "model/driver/kestrel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kestrel {
namespace {

// Looks only at the top level of EXAMPLES_DIR, and in no fixed order, since directory_iterator
// promises none.
std::vector<std::filesystem::path> ExampleDecks() {
  std::vector<std::filesystem::path> decks;
  for (const auto& entry : std::filesystem::directory_iterator(EXAMPLES_DIR))
    if (entry.path().extension() == ".dat") decks.push_back(entry.path());
  return decks;
}

TEST(ExamplesTest, EveryDeckRunsToAResult) {
  const auto decks = ExampleDecks();
  // With no decks the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(decks.empty());
  for (const auto& deck : decks) {
    SCOPED_TRACE(deck.filename().string());
    // Binary mode hands the deck's line endings to the program unchanged on every platform.
    std::ifstream in(deck, std::ios::binary);
    ASSERT_TRUE(in);
    std::ostringstream out, err;
    EXPECT_EQ(RunKestrel(in, out, err), 0);
    EXPECT_EQ(err.str(), "");
    const std::string report = out.str();
    // The report text is searched too, so either message fails the deck even with status 0 and no
    // error text.
    EXPECT_EQ(report.find("Stop - Program terminated."), std::string::npos);
    EXPECT_EQ(report.find("NOT COMPATIBLE"), std::string::npos);
    EXPECT_NE(report.find("PAGE   1"), std::string::npos);
    // Either heading will do, but a report with neither fails.
    const bool results = report.find("MODEL RESULTS") != std::string::npos ||
                         report.find("AVERAGE CONCENTRATIONS") != std::string::npos;
    EXPECT_TRUE(results);
  }
}

}  // namespace
}  // namespace kestrel
