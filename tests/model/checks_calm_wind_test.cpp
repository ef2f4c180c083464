// A wind below 0.5 m/s is computed (the concentration goes as 1/U) with a
// warning on standard error and in the results file; the report keeps its
// bytes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/model/cli_test_support.h"
#include "tests/model/fixtures/decks.h"

namespace kestrel::testing {
namespace {

std::string Warning(int run, const std::string& name, const std::string& u) {
  return "WARNING IN RUN " + std::to_string(run) + " (" + name + "): U= " + u +
         " M/S IS BELOW 0.5 M/S, WHERE THE CONCENTRATION (AS 1/U) IS NOT RELIABLE.";
}

std::string Met(const std::string& u) { return "270.0 " + u + " 7 1000.0 5.0 0.0 10.0"; }

class CalmWindTest : public ScratchFolderTest {};

TEST_F(CalmWindTest, RunsWithAWarningOnStandardErrorAndInTheResults) {
  // A run that repeats a calm hour's weather is calm too; 0.5 itself is no
  // calm; each hour of a group is warned of on its own.
  const std::string deck = SampleJob() + SampleRun("Calm", Met("0.3")) + Deck({Header("10000", "Same")}) +
                           SampleRun("Light", Met("0.5")) + SampleRun("Group 1", Met("0.49"), "21101") +
                           SampleRun("Group 2", Met("2.0"), "91101");
  WriteBytes(dir_ / "deck.dat", deck);
  const Outcome o = Run("deck.dat -o deck.out --results deck.json");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "Kestrel: " + Warning(1, "Calm", "0.3") + "\nKestrel: " + Warning(2, "Same", "0.3") +
                       "\nKestrel: " + Warning(4, "Group 1", "0.49") + "\n");

  // The report is the classic program's, which warns on standard error alone.
  const ::kestrel::testing::Outcome classic = RunDeck(deck);
  EXPECT_EQ(classic.status, 0);
  EXPECT_EQ(ReadBytes(dir_ / "deck.out"), classic.out);
  EXPECT_EQ(classic.err, o.err);
  EXPECT_EQ(classic.out.find("WARNING"), std::string::npos);

  const auto warned = [](int run, const char* name, const char* u) {
    return nlohmann::json{{"run", run}, {"name", name},
                          {"warning", std::string("U= ") + u +
                                          " M/S IS BELOW 0.5 M/S, WHERE THE CONCENTRATION (AS 1/U) IS NOT RELIABLE."}};
  };
  const auto json = nlohmann::json::parse(ReadBytes(dir_ / "deck.json"));
  EXPECT_EQ(json.at("warnings"), nlohmann::json::array({warned(1, "Calm", "0.3"), warned(2, "Same", "0.3"),
                                                        warned(4, "Group 1", "0.49")}));
}

TEST_F(CalmWindTest, StandardErrorShowsTenAndCountsTheRest) {
  std::string deck = SampleJob();
  for (int k = 1; k <= 13; ++k) deck += SampleRun("Hour " + std::to_string(k), Met("0.4"));
  WriteBytes(dir_ / "deck.dat", deck);
  const Outcome o = Run("deck.dat -o - --results deck.json");
  EXPECT_EQ(o.status, 0);
  std::string expected;
  for (int k = 1; k <= 10; ++k) expected += "Kestrel: " + Warning(k, "Hour " + std::to_string(k), "0.4") + "\n";
  expected += "Kestrel: WARNING: 3 MORE RUNS WITH A WIND BELOW 0.5 M/S.\n";
  EXPECT_EQ(o.err, expected);
  EXPECT_EQ(nlohmann::json::parse(ReadBytes(dir_ / "deck.json")).at("warnings").size(), 13u);
}

}  // namespace
}  // namespace kestrel::testing
