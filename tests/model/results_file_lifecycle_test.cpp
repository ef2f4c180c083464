// When results files exist and what they hold beyond the report's numbers:
// none after a refused deck (an earlier one is removed), dropped runs with
// their reason, the run positions of the deck, and numbers in the shortest
// text that reads back to the same 32-bit value.
#include <sys/wait.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>

#include "model/files/atomic_file.h"
#include "model/results/number_text.h"
#include "model/results/results_json.h"
#include "tests/model/cli_test_support.h"

namespace kestrel::testing {
namespace {

class ResultsLifecycleTest : public ScratchFolderTest {};

TEST_F(ResultsLifecycleTest, ARefusedDeckLeavesItsReportAndNoResults) {
  for (const std::string deck : {"bad_number.dat", "wide_link.dat"}) {
    for (const std::string results : {"r.json", "r.csv"}) {
      SCOPED_TRACE(deck + " " + results);
      // Plants a results file first, so that the folder check below proves its removal and not
      // just that none was written.
      WriteBytes(dir_ / results, "results of an earlier run");
      const Outcome classic = Run("", CliFixture(deck));
      const Outcome o = Run("'" + CliFixture(deck).string() + "' -o r.out --results " + results);
      EXPECT_EQ(o.status, 1);
      EXPECT_EQ(o.err, classic.err);
      EXPECT_EQ(ReadBytes(dir_ / "r.out"), classic.out);  // the report says why
      // The list must match exactly, so a leftover temporary file would fail here as well as a
      // stale results file.
      EXPECT_EQ(Contents(), std::vector<std::string>{"r.out"});
      // Both loops share one scratch folder; the report has to go before the next round's check of
      // its contents.
      fs::remove(dir_ / "r.out");
    }
  }
}

TEST_F(ResultsLifecycleTest, ResultsReplaceAnEarlierFileOnlyWhenComplete) {
  WriteBytes(dir_ / "r.csv", "old");
  const Outcome o = Run("'" + std::string(EXAMPLES_DIR) + "/sample.dat' --results r.csv");
  EXPECT_EQ(o.status, 0);
  // One receptor, one link: 30 m east of the road, as the report prints it.
  const std::string csv = ReadBytes(dir_ / "r.csv");
  // Compares only the start of the file: the text ends just before the concentration, whose value
  // is not pinned here.
  EXPECT_EQ(csv.rfind("report,kind,run_index,run,receptor_index,receptor,x,y,z,pollutant,unit,concentration,"
                      "ambient,bearing,share_1_link_a\r\n"
                      "1,standard,1,1 Hour 1,1,Recpt 1,30,0,1.8,Carbon Monoxide,PPM,",
                      0),
            0u);
  EXPECT_EQ(Contents(), std::vector<std::string>{"r.csv"});
}

TEST_F(ResultsLifecycleTest, AReportLostOnStandardOutputIsNoNormalEnd) {
  // A write to /dev/full fails as if the disk were full; systems without that device skip the
  // test.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no full device to write to";
  const fs::path err = dir_ / ".err";
  const std::string command = "cd '" + dir_.string() + "' && '" + std::string(KESTREL_EXE) + "' '" +
                              std::string(EXAMPLES_DIR) + "/sample.dat' --results r.json > /dev/full 2> '" +
                              err.string() + "'";
  // std::system gives back a wait status, not the exit code itself, so WEXITSTATUS has to unpack
  // it.
  const int raw = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  EXPECT_EQ(ReadBytes(err), "Kestrel: cannot write the report to standard output\n");
  // The captured messages lie in the scratch folder too and must go before the check that it is
  // empty.
  fs::remove(err);
  // The results file is absent although only the report failed to be written: results do not
  // outlive a lost report.
  EXPECT_EQ(Contents(), std::vector<std::string>{});
}

TEST_F(ResultsLifecycleTest, DroppedRunsAndRunPositionsFollowTheDeck) {
  // Hour 2 has a wind speed its class cannot have: it is dropped, and Hour 3
  // is still the deck's third run.
  const Outcome o = Run("'" + CliFixture("dropped_run.dat").string() + "' -o - --results r.json");
  ASSERT_EQ(o.status, 0);
  const auto j = nlohmann::ordered_json::parse(ReadBytes(dir_ / "r.json"));
  EXPECT_EQ(j["runs"], nlohmann::ordered_json::parse("[1, 3]"));
  EXPECT_EQ(j["dropped"], nlohmann::ordered_json::parse(R"([{"run": 2, "name": "Hour 2", "reason":
      "WIND SPEED OF  5.2 NOT COMPATIBLE WITH AMBIENT STABILITY CLASS  6 (F) IN RUN Hour 2      ."}])"));
  ASSERT_EQ(j["reports"].size(), 2u);
  EXPECT_EQ(j["reports"][0]["runs"], nlohmann::ordered_json::parse(R"([{"index": 1, "name": "Hour 1", "ambient": 0}])"));
  // The index counts runs in the deck and not reports: the second report carries run 3, because
  // the dropped run keeps its number 2.
  EXPECT_EQ(j["reports"][1]["runs"], nlohmann::ordered_json::parse(R"([{"index": 3, "name": "Hour 3", "ambient": 1}])"));
}

TEST(ResultsNumberTextTest, ShortestTextOfHandPickedValues) {
  struct Case {
    float value;
    std::string text;
  };
  // The shorter of the plain and the exponent form wins: 1e7 takes 5 characters as "1e+07" against
  // 8 in full, while 16777216 takes 8 in full against 13 as "1.6777216e+07". NaN and infinity give
  // an empty text.
  const std::vector<Case> cases = {
      {3.0f, "3"},           {0.1f, "0.1"},           {-2.5f, "-2.5"},       {0.0f, "0"},
      {-0.0f, "-0"},         {1.0f / 3.0f, "0.33333334"}, {4512345.5f, "4512345.5"},
      {1e-5f, "1e-05"},      {1e7f, "1e+07"},         {16777216.0f, "16777216"},
      {FLT_MAX, "3.4028235e+38"}, {FLT_TRUE_MIN, "1e-45"}, {std::nanf(""), ""},
      {INFINITY, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(results::NumberText(c.value), c.text) << c.value;
    // JSON: the same text, null where there is no number.
    const std::string json = results::Dump(results::Json(c.value));
    EXPECT_EQ(json, c.text.empty() ? "null" : c.text);
  }
  // Elements must keep 32-bit precision inside an array as well: 1.8f written as a double would
  // show digits such as 1.7999999523.
  EXPECT_EQ(results::Dump(results::Json::array({0.5f, 100.0f, 1.8f})), "[0.5,100,1.8]");
}

// The decimal with `digits` significant digits nearest to `value`, written
// both ways ("1.5e+20" and "150000000000000000000"); the shorter one.
std::string ShortestWriting(float value, int digits) {
  char sci[64];
  // The precision counts digits after the point, hence one less than the significant digits asked
  // for.
  std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
  std::string text = sci;
  const bool negative = text[0] == '-';
  // Takes the sign off so that the positions below count digits only; the return puts it back.
  if (negative) text.erase(0, 1);
  const auto e = text.find('e');
  int exponent = std::stoi(text.substr(e + 1));
  std::string mantissa;
  for (char c : text.substr(0, e))
    if (c != '.') mantissa += c;
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  // Scientific: d[.ddd]e+XX with at least two exponent digits, as C writes it.
  std::string scientific = mantissa.substr(0, 1) + (mantissa.size() > 1 ? "." + mantissa.substr(1) : "") + "e" +
                           (exponent < 0 ? "-" : "+") + (std::abs(exponent) < 10 ? "0" : "") +
                           std::to_string(std::abs(exponent));
  std::string fixed;
  // A number with exponent e has e + 1 digits before its point. 34089789440 at 7 digits has
  // mantissa 3408979 and exponent 10, so 11 - 7 = 4 zeros are appended, giving 34089790000. A
  // mantissa of exactly e + 1 digits needs neither zeros nor a point.
  if (exponent >= 0) {
    fixed = mantissa;
    if (static_cast<int>(fixed.size()) <= exponent) fixed.append(exponent + 1 - fixed.size(), '0');
    else if (static_cast<int>(fixed.size()) > exponent + 1) fixed.insert(exponent + 1, ".");
  } else {
    // Exponent -1 needs no zero after the point (0.125), exponent -5 needs four (0.00001).
    fixed = "0." + std::string(-exponent - 1, '0') + mantissa;
  }
  // On equal length the plain form wins, as for 0.001 against 1e-03.
  const std::string& shorter = fixed.size() <= scientific.size() ? fixed : scientific;
  return (negative ? "-" : "") + shorter;
}

TEST(ResultsNumberTextTest, EveryTextReadsBackAndNoShorterTextWould) {
  EXPECT_EQ(ShortestWriting(34089789440.0f, 7), "34089790000");
  EXPECT_EQ(ShortestWriting(1e-5f, 1), "1e-05");
  EXPECT_EQ(ShortestWriting(-0.125f, 3), "-0.125");
  std::mt19937 random(12345);
  for (int n = 0; n < 200000; ++n) {
    // Random bit patterns, not random numbers, reach every exponent, both signs and the
    // subnormals. The fixed seed repeats the same values on each run.
    const std::uint32_t bits = random();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // NaN and infinity have no text to read back; the two zeros are covered by the hand-picked
    // values.
    if (!std::isfinite(value) || value == 0) continue;
    const std::string text = results::NumberText(value);
    ASSERT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    std::size_t shortest = std::string::npos;
    // Nine significant digits are enough to bring back any 32-bit float, so at least one candidate
    // reads back and a shortest length is found.
    for (int digits = 1; digits <= 9; ++digits) {
      const std::string candidate = ShortestWriting(value, digits);
      if (std::strtof(candidate.c_str(), nullptr) == value) shortest = std::min(shortest, candidate.size());
    }
    // Compares lengths and not texts, because several texts of the same length can read back to
    // one value: 34089789440 and 34089790000 both have 11 characters and give the same float.
    ASSERT_EQ(text.size(), shortest) << text;
  }
}

class AtomicFileTest : public ScratchFolderTest {};

TEST_F(AtomicFileTest, TheTargetChangesOnlyAtCommit) {
  const fs::path target = dir_ / "report.out";
  WriteBytes(target, "old");
  {
    files::AtomicFile file(target);
    std::string error;
    ASSERT_TRUE(file.Open(&error)) << error;
    file.stream() << "new";
    // Read between the write and the commit: the new text must not show in the target yet.
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_EQ(Contents().size(), 2u);  // the target and the temporary file beside it
    ASSERT_TRUE(file.Commit(&error)) << error;
  }
  EXPECT_EQ(ReadBytes(target), "new");
  EXPECT_EQ(Contents(), std::vector<std::string>{"report.out"});
}

TEST_F(AtomicFileTest, AFileNeverCommittedLeavesNothing) {
  WriteBytes(dir_ / "kept.out", "old");
  // Covers both ways to give a file up: an explicit Discard, and simply leaving the scope without
  // a commit.
  for (bool discard : {true, false}) {
    {
      files::AtomicFile file(dir_ / "kept.out");
      std::string error;
      ASSERT_TRUE(file.Open(&error));
      file.stream() << "half a report";
      if (discard) file.Discard();
    }
    // Checked after the inner scope has closed, since on the second pass only the destructor can
    // have cleaned up.
    EXPECT_EQ(ReadBytes(dir_ / "kept.out"), "old");
    EXPECT_EQ(Contents(), std::vector<std::string>{"kept.out"});
  }
}

TEST_F(AtomicFileTest, AFolderThatVanishesFailsTheCommitWithItsReason) {
  fs::create_directory(dir_ / "sub");
  files::AtomicFile file(dir_ / "sub" / "r.out");
  std::string error;
  ASSERT_TRUE(file.Open(&error));
  file.stream() << "text";
  // Takes the temporary file away together with its folder, so the commit has nothing left to put
  // in place.
  fs::remove_all(dir_ / "sub");
  EXPECT_FALSE(file.Commit(&error));
  // The message names the target the caller asked for, not the temporary file, and ends with the
  // system's reason.
  EXPECT_EQ(error, "cannot write '" + (dir_ / "sub" / "r.out").string() + "': No such file or directory");
  EXPECT_EQ(Contents(), std::vector<std::string>{});
}

}  // namespace
}  // namespace kestrel::testing
