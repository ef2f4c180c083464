// Kestrel year as a user runs it: the deck it writes of its hours, run
// through the classic program, computes every hour and receptor to the
// same concentration and link shares, bit for bit, for every form of
// meteorology file and every kind of job; a profile's factor reaches its
// link exactly; the thread count changes no byte of any output.
#include <cstdlib>
#include <sstream>

#include "bench/deck_generator.h"
#include "tests/model/year_test_support.h"

namespace kestrel::testing {
namespace {

// "2 20100306 02" (a classic results file's run) to "2010-03-06 02".
std::string TimeOfRun(const std::string& run) {
  // For "2 20100306 02" the text after the first space is "20100306 02": year at 0, month at 4,
  // day at 6, a space at 8 and the hour at 9. A name shorter than nine characters makes the last
  // substr throw.
  const std::string name = run.substr(run.find(' ') + 1);
  return name.substr(0, 4) + "-" + name.substr(4, 2) + "-" + name.substr(6, 2) + " " + name.substr(9, 2);
}

// One run, since the deck of a year is refused when it holds a second; the hours come from the
// meteorology file instead.
std::string Corridor(int receptors, int links) {
  bench::CorridorShape shape;
  shape.receptors = receptors;
  shape.links = links;
  shape.runs = 1;
  return bench::CorridorDeck(shape);
}

// The line counts the cases pass fit the example files as they stand: lines added to an example
// above the cut would end the deck at another place.
std::string ExampleDeck(const char* name, int lines) {
  return FirstLines(ReadBytes(fs::path(EXAMPLES_DIR) / name), lines);
}

// `what` serves the failure messages alone. The deck and the form of meteorology are paired by
// hand, so the nitrogen dioxide deck comes with the form made for it.
struct DeckCase {
  const char* what;
  std::string deck;
  MetForm form;
};

class YearCliTest : public ScratchFolderTest {};

// The year run writes its own hours as a classic deck, the classic program computes that deck, and
// the two results files are compared row by row as text, without a tolerance.
TEST_F(YearCliTest, TheDeckOfItsHoursComputesThemAlikeInTheClassicProgram) {
  const DeckCase cases[] = {
      {"corridor, surface file", Corridor(6, 5), MetForm::kSurface},
      {"corridor, CSV of classes", Corridor(6, 5), MetForm::kCsvClass},
      {"corridor, CSV of lengths", Corridor(6, 5), MetForm::kCsvLength},
      {"intersections", ExampleDeck("intersection.dat", 27), MetForm::kSurface},
      {"feet, every link type", ExampleDeck("depressed_fill.dat", 25), MetForm::kCsvClass},
      {"nitrogen dioxide", ExampleDeck("nitrogen_dioxide.dat", 13), MetForm::kCsvNitrogenDioxide},
  };
  for (const DeckCase& c : cases) {
    WriteBytes(dir_ / "deck.dat", c.deck);
    // The same name serves surface files and CSVs, so here the extension does not tell the program
    // which form it reads.
    WriteBytes(dir_ / "met.txt", GeneratedMet(c.form, 3));
    // All shares are asked for because the loop below looks up every share column of the classic
    // file in the year's row.
    const Outcome year = Run("year deck.dat --met met.txt -o - --hourly hours.csv --shares all --write-deck hours.dat");
    // Each case writes over the files of the one before, so a failed run must stop the test here,
    // before an older hours.csv is read as its result.
    ASSERT_EQ(year.status, 0) << c.what << ": " << year.err;
    const Outcome classic = Run("--large hours.dat -o - --results classic.csv");
    ASSERT_EQ(classic.status, 0) << c.what << ": " << classic.err;

    const std::vector<CsvRow> hours = ReadCsvRows(ReadBytes(dir_ / "hours.csv"));
    const std::vector<CsvRow> runs = ReadCsvRows(ReadBytes(dir_ / "classic.csv"));
    ASSERT_EQ(hours.size(), runs.size()) << c.what;
    // Two files without rows would agree too; the minimum makes sure that there is something to
    // compare.
    ASSERT_GT(hours.size(), 20u) << c.what;
    for (std::size_t k = 0; k < hours.size(); ++k) {
      const CsvRow& h = hours[k];
      const CsvRow& r = runs[k];
      // Time and receptor must agree before the numbers mean anything: once the rows are out of
      // step, each later comparison would fail as well.
      ASSERT_EQ(h.at("time"), TimeOfRun(r.at("run"))) << c.what << " row " << k;
      ASSERT_EQ(h.at("name"), r.at("receptor")) << c.what << " row " << k;
      EXPECT_EQ(h.at("concentration"), r.at("concentration")) << c.what << " " << h.at("time");
      // The link columns, named alike in both.
      int shares = 0;
      for (const auto& [column, value] : r)
        if (column.rfind("share_", 0) == 0) {
          EXPECT_EQ(h.at(column), value) << c.what << " " << h.at("time") << " " << column;
          ++shares;
        }
      // If the share columns were renamed, the loop above would compare nothing and still pass.
      ASSERT_GT(shares, 0);
    }
  }
}

TEST_F(YearCliTest, AnEmissionFactorOfTwoOnOneLinkDoublesItsShareExactly) {
  WriteBytes(dir_ / "deck.dat", Corridor(4, 3));
  WriteBytes(dir_ / "met.csv", GeneratedMet(MetForm::kCsvClass, 2));
  // Link 2 is named by its number. Three day names of 24 hours make 72 rows, and as the weekday
  // row stands for Monday to Friday, every hour of any date is covered. The traffic factor stays
  // 1, so the emission factor acts alone.
  std::string profile = "link,day,hour,traffic_factor,emission_factor_factor\n";
  for (const char* day : {"weekday", "saturday", "sunday"})
    for (int h = 1; h <= 24; ++h) profile += std::string("2,") + day + "," + std::to_string(h) + ",1,2\n";
  WriteBytes(dir_ / "profile.csv", profile);
  ASSERT_EQ(Run("year deck.dat --met met.csv -o - --hourly base.csv --shares all").status, 0);
  const Outcome o = Run("year deck.dat --met met.csv --profile profile.csv -o - --hourly doubled.csv --shares all");
  ASSERT_EQ(o.status, 0) << o.err;
  const std::vector<CsvRow> base = ReadCsvRows(ReadBytes(dir_ / "base.csv"));
  const std::vector<CsvRow> doubled = ReadCsvRows(ReadBytes(dir_ / "doubled.csv"));
  ASSERT_EQ(base.size(), doubled.size());
  int nonzero = 0;
  for (std::size_t k = 0; k < base.size(); ++k) {
    const float a = std::strtof(base[k].at("share_2_link_b").c_str(), nullptr);
    // Doubling a binary float changes its exponent and rounds nothing, so equality can be asked
    // for without a tolerance.
    EXPECT_EQ(std::strtof(doubled[k].at("share_2_link_b").c_str(), nullptr), 2 * a) << base[k].at("time");
    EXPECT_EQ(doubled[k].at("share_1_link_a"), base[k].at("share_1_link_a"));
    EXPECT_EQ(doubled[k].at("share_3_link_c"), base[k].at("share_3_link_c"));
    nonzero += a > 0;
  }
  // Twice zero is zero whatever the factor, so hours in which link 2 adds nothing prove nothing;
  // some must have a share above zero.
  EXPECT_GT(nonzero, 5);
}

TEST_F(YearCliTest, EveryOutputIsTheSameBytesOnOneTwoAndEightThreads) {
  WriteBytes(dir_ / "deck.dat", Corridor(12, 6));
  WriteBytes(dir_ / "met.sfc", GeneratedMet(MetForm::kSurface, 3));
  const char* files[] = {"summary.out", "stats.json", "stats.csv", "hours.csv", "hours.dat"};
  // Holds the bytes of the one-thread pass in the order of `files`. The list of thread counts must
  // therefore begin with 1: the later passes index into this vector and write over the files on
  // disk.
  std::vector<std::string> first;
  for (int threads : {1, 2, 8}) {
    const std::string t = std::to_string(threads);
    const Outcome o = Run("year deck.dat --met met.sfc --threads " + t +
                          " -o summary.out --results stats.json --hourly hours.csv --shares top 2 --write-deck hours.dat");
    ASSERT_EQ(o.status, 0) << o.err;
    // The first command wrote the statistics as JSON; this one writes them as CSV, so both formats
    // are compared.
    ASSERT_EQ(Run("year deck.dat --met met.sfc --threads " + t + " -o - --results stats.csv").status, 0);
    for (std::size_t f = 0; f < std::size(files); ++f) {
      const std::string bytes = ReadBytes(dir_ / files[f]);
      if (threads == 1) first.push_back(bytes);
      else EXPECT_TRUE(bytes == first[f]) << files[f] << " on " << threads << " threads";
    }
  }
}

// --progress: "progress DONE ALL" lines, from 0 to every hour of the time
// line, one per hundredth at most, and nothing else on standard error.
TEST_F(YearCliTest, ProgressLinesCountTheHoursOfTheTimeLine) {
  WriteBytes(dir_ / "deck.dat", Corridor(3, 2));
  WriteBytes(dir_ / "met.csv", GeneratedMet(MetForm::kCsvClass, 3));
  const Outcome o = Run("year deck.dat --met met.csv --progress -o -");
  ASSERT_EQ(o.status, 0) << o.err;
  std::istringstream lines(o.err);
  std::string word;
  // `previous` starts below zero so that the first line, with 0 hours done, passes the check that
  // the count rises.
  long long done = 0, all = 0, previous = -1;
  int count = 0;
  // At the end of the text the read of `word` fails first and leaves `done` at the last line's
  // value, which the check after the loop uses.
  while (lines >> word >> done >> all) {
    EXPECT_EQ(word, "progress");
    // Three days of 24 hours.
    EXPECT_EQ(all, 72);
    EXPECT_GT(done, previous);
    if (count == 0) {
      EXPECT_EQ(done, 0);
    }
    previous = done;
    ++count;
  }
  EXPECT_EQ(done, 72);
  EXPECT_GT(count, 10);
  // The line for 0 and at most one for each of the hundredths: 1 + 100.
  EXPECT_LE(count, 101);
  EXPECT_EQ(o.err.back(), '\n');
}

// Tiles of receptors as `Kestrel plan` cuts them, each with every hour,
// merged into the file one run of the whole year writes; a merge of tiles
// that do not make up the year is refused.
TEST_F(YearCliTest, ShardsOfReceptorsMergeIntoTheWholeYearByteForByte) {
  WriteBytes(dir_ / "deck.dat", Corridor(10, 4));
  WriteBytes(dir_ / "met.csv", GeneratedMet(MetForm::kCsvLength, 2));
  // The same two days in another form of meteorology, for a shard that belongs to a different
  // year.
  WriteBytes(dir_ / "other.csv", GeneratedMet(MetForm::kCsvClass, 2));
  ASSERT_EQ(Run("year deck.dat --met met.csv -o - --results whole.json").status, 0);
  ASSERT_EQ(Run("year deck.dat --met met.csv -o - --results whole.csv").status, 0);
  const Outcome plan = Run("plan --shards 3 year deck.dat --met met.csv");
  ASSERT_EQ(plan.status, 0) << plan.err;
  // Each line gives the hours, then the receptors. Two days are 48 hours, and 10 receptors in 3
  // shards make 4, 3 and 3, the extra one going to the first.
  EXPECT_EQ(plan.out, "1-48 1-4\n1-48 5-7\n1-48 8-10\n");
  for (const char* tile : {"8-10", "1-4", "5-7"})
    ASSERT_EQ(Run(std::string("year deck.dat --met met.csv -o - --receptors ") + tile + " --results s" + tile + ".json").status, 0);
  // The two merges name the shards in different orders, neither of them that of the receptors: the
  // order on the command line must not reach the output. JSON shards also make the CSV.
  ASSERT_EQ(Run("merge -o merged.json s8-10.json s1-4.json s5-7.json").status, 0);
  ASSERT_EQ(Run("merge -o merged.csv s5-7.json s1-4.json s8-10.json").status, 0);
  EXPECT_TRUE(ReadBytes(dir_ / "merged.json") == ReadBytes(dir_ / "whole.json"));
  EXPECT_TRUE(ReadBytes(dir_ / "merged.csv") == ReadBytes(dir_ / "whole.csv"));

  // It holds just the receptors 5-7 that the set needs, so nothing but its meteorology can give it
  // away.
  ASSERT_EQ(Run("year deck.dat --met other.csv -o - --receptors 5-7 --results other.json").status, 0);
  const struct {
    std::string shards, message;
  } refusals[] = {
      {"s1-4.json s8-10.json", "no shard holds receptors 5-7: a shard is missing"},
      {"s1-4.json s5-7.json", "no shard holds receptors 8-10: a shard is missing"},
      {"s1-4.json other.json s8-10.json", "'s1-4.json' and 'other.json' are not of the same year: their \"meteorology\" differ"},
      {"s1-4.json s1-4.json s5-7.json s8-10.json", "'s1-4.json' overlaps another shard: both hold receptor 1"},
  };
  for (const auto& r : refusals) {
    const Outcome o = Run("merge -o bad.json " + r.shards);
    EXPECT_EQ(o.status, 2) << r.shards;
    EXPECT_EQ(o.err, "Kestrel merge: " + r.message + "\n") << r.shards;
    // A refused merge must not leave a file that could be taken for a whole year.
    EXPECT_FALSE(fs::exists(dir_ / "bad.json"));
  }
}

}  // namespace
}  // namespace kestrel::testing
