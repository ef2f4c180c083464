// A damaged shard is refused whole before the merge writes a byte: a key
// missing, a value of the wrong type, a count out of range or not as the
// head says, text that is not JSON. One line names the file and the fault,
// the status is 2, and no merged file (nor a temporary one) is left; an
// earlier merged file stays as it was.
#include <functional>
#include <nlohmann/json.hpp>

#include "tests/model/cli_test_support.h"
#include "tests/model/shard_decks.h"

namespace kestrel::testing {
namespace {

using Json = nlohmann::ordered_json;

// Parses the text, lets the caller edit the tree in place and writes it out again. The ordered
// Json keeps object keys in the order they had in the file, so an edit changes only what it names;
// a Json that sorts its keys would also reorder the columns that the statistics cases depend on.
// Both fixtures build their damaged shards through this.
std::string ChangedJson(const std::string& text, const std::function<void(Json&)>& change) {
  Json j = Json::parse(text);
  change(j);
  return j.dump();
}

// Holds two sound shards of one deck and the text of the second. A test damages a copy of that
// text, writes it as bad.json and merges it after the sound a.json.
class MergeChecksTest : public ScratchFolderTest {
 protected:
  // The base set-up comes first because it provides dir_. The ASSERTs end the set-up on a failed
  // run, and googletest then skips the test body, so no test works on a missing shard.
  void SetUp() override {
    ScratchFolderTest::SetUp();
    // Runs 1-2 and 3-4 of a deck of 6 receptors and 3 links; run 3 a worst case.
    WriteBytes(dir_ / "deck.dat", ShardDeck("1 1 3 1", 6, 3));
    ASSERT_EQ(Run("deck.dat --runs 1-2 --results a.json").status, 0);
    ASSERT_EQ(Run("deck.dat --runs 3-4 --results b.json").status, 0);
    shard_ = ReadBytes(dir_ / "b.json");
  }

  // The second shard with one change made to its JSON.
  std::string Changed(const std::function<void(Json&)>& change) const { return ChangedJson(shard_, change); }

  // Text of b.json as the program wrote it. It covers runs 3-4, so reports[0] is run 3 and
  // reports[1] is run 4 in the cases below.
  std::string shard_;
};

// Each case puts one fault into the second shard and expects a message with the JSON path of that
// fault. Paths count from 0 but index values from 1, so receptors[2] must carry index 3.
TEST_F(MergeChecksTest, EveryFaultOfAShardIsNamedAndNothingIsWritten) {
  const std::string damaged = "Kestrel merge: 'bad.json' is damaged: ";
  // The bare word is put in by editing the text, since a Json tree can only hold valid values and
  // would write "hello" in quotes. The 16 is the length of the key with its quotes and colon; the
  // value runs from there to the next comma.
  std::string hello = shard_;
  const auto at = hello.find("\"concentration\":") + 16;
  hello.replace(at, hello.find(',', at) - at, "hello");
  // The message is the start of the expected line, so cases of broken JSON can leave out the byte
  // position. In the range case 4294967300 is 2^32 + 4: cut to 32 bits it would become 4, the
  // shard's true last run, and the fault would pass unseen.
  const struct {
    std::string what, text, message;
  } cases[] = {
      {"a receptor without its name", Changed([](Json& j) { j["reports"][0]["receptors"][1].erase("name"); }),
       damaged + "reports[0].receptors[1].name is missing"},
      {"a number for a name", Changed([](Json& j) { j["reports"][0]["receptors"][1]["name"] = 7; }),
       damaged + "reports[0].receptors[1].name is not a text"},
      {"a word for a number", hello, damaged + "not JSON at byte "},
      {"a range past the integers", Changed([](Json& j) { j["runs"] = Json::parse("[3, 4294967300]"); }),
       damaged + "runs[1] is not a whole number from 1 to 2147483647 (4294967300)"},
      {"no title", Changed([](Json& j) { j.erase("title"); }), damaged + "title is missing"},
      {"a receptor too few", Changed([](Json& j) { j["receptors_input"].erase(5); }),
       damaged + "receptors_input holds 5 where 6 are due"},
      {"a report a receptor short", Changed([](Json& j) { j["reports"][1]["receptors"].erase(0); }),
       damaged + "reports[1].receptors holds 5 where 6 are due"},
      {"a link share too few", Changed([](Json& j) { j["reports"][1]["receptors"][0]["links"].erase(2); }),
       damaged + "reports[1].receptors[0].links holds 2 shares for 3 links"},
      {"a text for a share", Changed([](Json& j) { j["reports"][1]["receptors"][0]["links"][1] = "x"; }),
       damaged + "reports[1].receptors[0].links[1] is not a number"},
      {"an unknown kind", Changed([](Json& j) { j["reports"][0]["kind"] = "weekly"; }),
       damaged + "reports[0].kind is not a kind of report"},
      {"a receptor out of place", Changed([](Json& j) { j["reports"][0]["receptors"][2]["index"] = 9; }),
       damaged + "reports[0].receptors[2].index is not 3"},
      {"a run outside the shard", Changed([](Json& j) { j["reports"][0]["runs"][0]["index"] = 1; }),
       damaged + "reports[0].runs[0].index is outside the shard's runs"},
      {"a text for a concentration", Changed([](Json& j) { j["reports"][0]["receptors"][0]["concentration"] = "high"; }),
       damaged + "reports[0].receptors[0].concentration is not a number"},
      {"a number for the fingerprint", Changed([](Json& j) { j["deck"]["sha256"] = 5; }),
       damaged + "deck.sha256 is not a text"},
      {"no receptors in the deck", Changed([](Json& j) { j["deck"]["receptors"] = -1; }),
       damaged + "deck.receptors is not a whole number from 1 to 2147483647 (-1)"},
      {"reports not an array", Changed([](Json& j) { j["reports"] = Json::object(); }),
       damaged + "reports is not an array"},
      {"a dropped run without its reason", Changed([](Json& j) { j["dropped"] = Json::parse(R"([{"run":3,"name":"x"}])"); }),
       damaged + "dropped[0].reason is missing"},
      {"a warning that is no text", Changed([](Json& j) { j["warnings"] = Json::parse(R"([{"run":4,"name":"x","warning":1}])"); }),
       damaged + "warnings[0].warning is not a text"},
      {"the file cut short", shard_.substr(0, shard_.size() / 2), damaged + "not JSON at byte "},
      {"an empty file", "", damaged + "not JSON at byte "},
      {"another program's", Changed([](Json& j) { j["program"] = "Other"; }),
       "Kestrel merge: 'bad.json' is not a results file of a Kestrel job"},
  };
  // Only merged.json exists beforehand. The same listing therefore shows that a refused merge
  // keeps an earlier file and, for merged.csv, creates none.
  WriteBytes(dir_ / "merged.json", "earlier results");
  const std::vector<std::string> before = {"a.json", "b.json", "bad.json", "deck.dat", "merged.json"};
  for (const auto& c : cases) {
    for (const std::string merged : {"merged.json", "merged.csv"}) {
      SCOPED_TRACE(c.what + " into " + merged);
      WriteBytes(dir_ / "bad.json", c.text);
      const Outcome o = Run("merge -o " + merged + " a.json bad.json");
      EXPECT_EQ(o.status, 2);
      // rfind from position 0 can match only at the start, which makes this a prefix test.
      EXPECT_EQ(o.err.rfind(c.message, 0), 0u) << o.err;
      // The first newline must be the last character, so exactly one line was written. An empty
      // text would pass here too, as both sides wrap to the same value, but it fails the prefix
      // test above.
      EXPECT_EQ(o.err.find('\n'), o.err.size() - 1) << o.err;
      EXPECT_EQ(ReadBytes(dir_ / "merged.json"), "earlier results");
      EXPECT_EQ(Contents(), before);
    }
  }
  // The undamaged shards merge.
  EXPECT_EQ(Run("merge -o merged.json a.json b.json").status, 0);
}

// A device that never ends is refused at its first byte, not read until
// memory runs out.
TEST_F(MergeChecksTest, AShardThatNeverEndsIsRefusedAtOnce) {
  // The byte position is left open in the expected message, because random bytes may happen to
  // begin like valid JSON.
  for (const std::string device : {"/dev/zero", "/dev/urandom"}) {
    // The device is tried both as the first shard and after a sound one.
    for (const std::string shards : {device, "a.json " + device}) {
      SCOPED_TRACE(shards);
      const Outcome o = Run("merge -o merged.json " + shards);
      EXPECT_EQ(o.status, 2);
      EXPECT_EQ(o.err.rfind("Kestrel merge: '" + device + "' is damaged: not JSON at byte ", 0), 0u) << o.err;
      EXPECT_FALSE(fs::exists(dir_ / "merged.json"));
    }
  }
}

// The statistics of a year in two tiles of receptors; the second damaged.
class StatisticsMergeChecksTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    for (const char* name : {"ring_road.dat", "week.sfc"})
      fs::copy_file(fs::path(EXAMPLES_DIR) / "year" / name, dir_ / name);
    // The tile is part of the file name, giving s1-4.json and s5-8.json. With "-o -" no report
    // file appears in the folder, which the listing in the test below relies on.
    for (const char* tile : {"1-4", "5-8"})
      ASSERT_EQ(Run(std::string("year ring_road.dat --met week.sfc -o - --receptors ") + tile + " --results s" + tile +
                    ".json")
                    .status,
                0);
    shard_ = ReadBytes(dir_ / "s5-8.json");
  }

  std::string Changed(const std::function<void(Json&)>& change) const { return ChangedJson(shard_, change); }

  // Text of the tile 5-8, whose statistics[1] is therefore receptor 6.
  std::string shard_;
};

// Works like the job test above, but here the whole error text must match, not just its start.
TEST_F(StatisticsMergeChecksTest, EveryFaultOfARowIsNamedAndNothingIsWritten) {
  const std::string damaged = "Kestrel merge: 'bad.json' is damaged: ";
  // The return type must be spelled out: plain auto would return a copy, and the edits would be
  // lost. The second row is the one damaged, so the first stays intact as the pattern for the
  // columns.
  const auto row = [](Json& j) -> Json& { return j["statistics"][1]; };
  // Some wrong values are chosen to look plausible. Receptor 8 lies within the tile 5-8 but not in
  // this row, and 4294967304 is 2^32 + 8, which cut to 32 bits would give the correct end of the
  // range.
  const struct {
    std::string what, text, message;
  } cases[] = {
      {"a row without its name", Changed([&](Json& j) { row(j).erase("name"); }),
       damaged + "statistics[1] has other columns than the first row"},
      {"a number for a name", Changed([&](Json& j) { row(j)["name"] = 7; }), damaged + "statistics[1].name is not a text"},
      {"a column more", Changed([&](Json& j) { row(j)["wind"] = 1; }),
       damaged + "statistics[1] has other columns than the first row"},
      {"the columns in another order", Changed([&](Json& j) {
         // A copy, since the erase below destroys the original. Setting the key again appends it
         // at the end, so names and values stay the same and only the order differs.
         const Json mean = row(j)["mean"];
         row(j).erase("mean");
         row(j)["mean"] = mean;
       }),
       damaged + "statistics[1] has other columns than the first row"},
      {"a receptor out of place", Changed([&](Json& j) { row(j)["receptor_index"] = 8; }),
       damaged + "statistics[1].receptor_index is not 6"},
      {"a word for a mean", Changed([&](Json& j) { row(j)["mean"] = "hello"; }),
       damaged + "statistics[1].mean is not a number"},
      {"a number for a time", Changed([&](Json& j) { row(j)["max_1h_time"] = 2010; }),
       damaged + "statistics[1].max_1h_time is not a text"},
      {"a text for a count", Changed([&](Json& j) { row(j)["hours_computed"] = "161"; }),
       damaged + "statistics[1].hours_computed is not a whole number from 0 to 2147483647 (\"161\")"},
      {"a negative exceedance", Changed([&](Json& j) { row(j)["exceedances_1h_35"] = -1; }),
       damaged + "statistics[1].exceedances_1h_35 is not a whole number from 0 to 2147483647 (-1)"},
      {"a range past the integers", Changed([](Json& j) { j["receptors"] = Json::parse("[5, 4294967304]"); }),
       "Kestrel merge: 'bad.json' is not a statistics file of a Kestrel year (a range or count is not a whole "
       "number that fits (4294967304))"},
  };
  // The reverse of the job test: here merged.csv exists beforehand and merged.json must not
  // appear.
  WriteBytes(dir_ / "merged.csv", "earlier statistics");
  const std::vector<std::string> before = {"bad.json", "merged.csv", "ring_road.dat", "s1-4.json", "s5-8.json",
                                           "week.sfc"};
  for (const auto& c : cases) {
    for (const std::string merged : {"merged.json", "merged.csv"}) {
      SCOPED_TRACE(c.what + " into " + merged);
      WriteBytes(dir_ / "bad.json", c.text);
      const Outcome o = Run("merge -o " + merged + " s1-4.json bad.json");
      EXPECT_EQ(o.status, 2);
      EXPECT_EQ(o.err, c.message + "\n");
      EXPECT_EQ(ReadBytes(dir_ / "merged.csv"), "earlier statistics");
      EXPECT_EQ(Contents(), before);
    }
  }
  // An empty change still parses and rewrites the shard. That this merges shows the refusals above
  // come from the faults and not from the rewriting. It comes last because it replaces the earlier
  // merged.csv.
  WriteBytes(dir_ / "bad.json", Changed([](Json&) {}));
  EXPECT_EQ(Run("merge -o merged.csv s1-4.json bad.json").status, 0);
}

// Tries both orders: the first file sets the kind of merge, and the error names the second as the
// one that does not fit.
TEST_F(StatisticsMergeChecksTest, AYearAndAJobDoNotMerge) {
  fs::copy_file(fs::path(EXAMPLES_DIR) / "sample.dat", dir_ / "sample.dat");
  ASSERT_EQ(Run("sample.dat -o - --results job.json").status, 0);
  // Ends in a newline for the message that closes with it; the other message cuts it off to put
  // the text in parentheses.
  const std::string why = "a year's shards merge only with each other\n";
  const struct {
    std::string shards, message;
  } cases[] = {
      {"s1-4.json job.json",
       "Kestrel merge: 'job.json' is not a statistics file of a Kestrel year (it holds a job's results: " + why.substr(0, why.size() - 1) + ")\n"},
      {"job.json s1-4.json", "Kestrel merge: 's1-4.json' holds the statistics of a year, not a job's results: " + why},
  };
  for (const auto& c : cases) {
    const Outcome o = Run("merge -o merged.json " + c.shards);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, c.message);
    EXPECT_FALSE(fs::exists(dir_ / "merged.json"));
  }
}

}  // namespace
}  // namespace kestrel::testing
