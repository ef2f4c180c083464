// Relations any correct model keeps, checked on whole reports: the length
// unit of the deck does not change the concentrations, and the ambient value
// is added to every total and to nothing else.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/model/fixtures/decks.h"

namespace kestrel::testing {
namespace {

// Two links crossing at right angles and three receptors, in the length
// unit that `scale` names.
std::string CrossingJob(const char* scale, const std::vector<std::string>& geometry, const std::string& met) {
  std::vector<std::string> lines = {Padded("Crossing", 40), Padded("1Carbon Monoxide", 31),
                                    std::string("100.0 28.0 0.0 0.0 3 2 ") + scale + " 0 0 0.0"};
  for (const auto& g : geometry) lines.push_back(g);
  lines.push_back(Header("11101", "Hour 1"));
  lines.push_back("2000.0 1500.0 ");
  lines.push_back("12.0 9.0 ");
  lines.push_back(met);
  std::string deck;
  for (const auto& l : lines) deck += l + "\r\n";
  return deck;
}

// The rows of the results matrix: receptor label, total and link shares,
// none of which depends on the length unit.
std::vector<std::string> ResultRows(const std::string& report) {
  std::vector<std::string> rows;
  std::istringstream in(report);
  std::string line;
  bool inResults = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find("IV.  MODEL RESULTS") != std::string::npos) inResults = true;
    if (inResults && line.find(". RECPT ") != std::string::npos) rows.push_back(line);
  }
  return rows;
}

double Field(const std::string& row, int index) {  // index-th number after the first '*'
  std::istringstream in(row.substr(row.find('*') + 1));
  std::string token;
  int n = 0;
  while (in >> token) {
    if (token == "*") continue;
    if (n++ == index) return std::stod(token);
  }
  return -1;
}

const std::string kMet = "250.0 1.5 5 800.0 12.0 1.0 15.0";

TEST(ModelRelations, TheSameJobInFeetGivesTheSameConcentrations) {
  // 30.48 m = 100 ft, 15.24 m = 50 ft, 12.192 m = 40 ft.
  const std::string metres = CrossingJob(
      "1.0",
      {"30.48 15.24 1.8", "-15.24 30.48 1.8", "60.96 -30.48 3.048", "1 -304.8 0.0 304.8 0.0 0.0 12.192 0.0 0.0 0",
       "1 0.0 -304.8 0.0 304.8 0.0 12.192 0.0 0.0 0"},
      kMet);
  const std::string feet = CrossingJob(
      "0.3048",
      {"100.0 50.0 5.9", "-50.0 100.0 5.9", "200.0 -100.0 10.0", "1 -1000.0 0.0 1000.0 0.0 0.0 40.0 0.0 0.0 0",
       "1 0.0 -1000.0 0.0 1000.0 0.0 40.0 0.0 0.0 0"},
      kMet);
  const Outcome m = RunDeck(metres), f = RunDeck(feet);
  ASSERT_EQ(m.status, 0);
  ASSERT_EQ(f.status, 0);
  const auto rm = ResultRows(m.out), rf = ResultRows(f.out);
  ASSERT_EQ(rm.size(), 3u);
  EXPECT_EQ(rm, rf);
  EXPECT_NE(m.out.find("(M) "), std::string::npos);
  EXPECT_NE(f.out.find("(FT)"), std::string::npos);
}

TEST(ModelRelations, AmbientIsAddedToEveryTotalAndToNoLinkShare) {
  const std::vector<std::string> geometry = {"30.0 15.0 1.8", "-15.0 30.0 1.8", "60.0 -30.0 3.0",
                                             "1 -300.0 0.0 300.0 0.0 0.0 12.0 0.0 0.0 0",
                                             "1 0.0 -300.0 0.0 300.0 0.0 12.0 0.0 0.0 0"};
  const Outcome low = RunDeck(CrossingJob("1.0", geometry, "250.0 1.5 5 800.0 12.0 1.0 15.0"));
  const Outcome high = RunDeck(CrossingJob("1.0", geometry, "250.0 1.5 5 800.0 12.0 3.5 15.0"));
  const auto a = ResultRows(low.out), b = ResultRows(high.out);
  ASSERT_EQ(a.size(), 3u);
  ASSERT_EQ(b.size(), 3u);
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_NEAR(Field(b[i], 0) - Field(a[i], 0), 2.5, 1e-9) << a[i] << "\n" << b[i];
    EXPECT_EQ(a[i].substr(a[i].rfind('*')), b[i].substr(b[i].rfind('*'))) << "link shares must not move";
    EXPECT_GT(Field(a[i], 0), 1.0) << "every receptor gets something from the roads";
  }
}

}  // namespace
}  // namespace kestrel::testing
