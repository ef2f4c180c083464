// A job computed in shards and merged gives the results file of the whole
// job, byte for byte, for every way of cutting it; the merge refuses shards
// that do not make up one job, and a shard's run range must not cut a group.
#include <sys/wait.h>

#include "tests/model/cli_test_support.h"
#include "tests/model/shard_decks.h"

namespace kestrel::testing {
namespace {

class ShardMergeTest : public ScratchFolderTest {
 protected:
  // Writes the deck and its unsharded results (whole.json, and whole.csv); returns the JSON.
  std::string WholeJob(const std::string& deck) {
    WriteBytes(dir_ / "deck.dat", deck);
    const Outcome o = Run(options_ + "deck.dat -o whole.out --results whole.json");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(Run(options_ + "deck.dat -o - --results whole.csv").status, 0);
    return ReadBytes(dir_ / "whole.json");
  }

  // Computes shard `name` of deck.dat; the status.
  int Shard(const std::string& runs, const std::string& receptors, const std::string& name) {
    std::string args = options_ + "deck.dat -o - --results " + name;
    if (!runs.empty()) args += " --runs " + runs;
    if (!receptors.empty()) args += " --receptors " + receptors;
    const Outcome o = Run(args);
    EXPECT_EQ(o.status, 0) << args << ": " << o.err;
    return o.status;
  }

  // Shards of every block of runs times every tile of receptors, merged in
  // reverse order; the merged file.
  std::string ShardAndMerge(const std::vector<std::string>& blocks, const std::vector<std::string>& tiles) {
    std::string names;
    int n = 0;
    for (const std::string& b : blocks)
      for (const std::string& t : tiles) {
        const std::string name = "shard" + std::to_string(++n) + ".json";
        Shard(b, t, name);
        names = name + " " + names;
      }
    const Outcome o = Run("merge -o merged.json " + names);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(Run("merge -o merged.csv " + names).status, 0);
    EXPECT_TRUE(ReadBytes(dir_ / "merged.csv") == ReadBytes(dir_ / "whole.csv")) << "CSV";
    return ReadBytes(dir_ / "merged.json");
  }

  std::string options_;  // Kestrel's options before the deck, e.g. "--large "
};

struct Cutting {
  const char* what;
  std::string runs;
  int receptors, links;
  std::vector<std::string> blocks, tiles;
  std::string options = "";
};

// A large deck's runs: a day of hours with a group, worst-case hours and a hybrid group.
std::string LargeDay() {
  std::string runs;
  for (int k = 1; k <= 40; ++k) {
    const char* type = k >= 9 && k <= 15 ? "2" : k == 16 || k == 30 ? "9" : k >= 20 && k <= 22 ? "3" : k >= 26 && k <= 29 ? "4" : "1";
    runs += std::string(type) + (k == 33 ? "d" : k % 7 == 0 ? "r" : "") + " ";
  }
  return runs;
}

TEST_F(ShardMergeTest, EveryCuttingMergesToTheWholeJobByteForByte) {
  // Units of the group deck: 1, 2, 3, 4-7 (spoiled), 8, 9, 10-12, 13-14 (dropped), 15-16, 17.
  const std::string groups = "1 1d 1r 2 2c 2d 9 3 3r 4 4 9 4 4d 4 9 1c";
  const Cutting cuttings[] = {
      // Calm runs carry warnings, which the merge joins as it joins dropped runs.
      {"standard runs in three blocks", "1 1c 1r 1d 1 1 1 1r 1c 1 1 1", 20, 5, {"1-4", "5-8", "9-12"}, {""}},
      {"standard runs in receptor tiles", "1 1c 1r 1d 1 1 1 1r 1 1 1 1", 20, 5, {""}, {"1-7", "8-13", "14-20"}},
      {"one receptor per tile", "1 1r 1", 20, 3, {""},
       {"1-1", "2-2", "3-3", "4-4", "5-5", "6-6", "7-7", "8-8", "9-9", "10-10", "11-11", "12-12", "13-13",
        "14-14", "15-15", "16-16", "17-17", "18-18", "19-19", "20-20"}},
      {"worst-case runs in blocks and tiles", "3 3 3r 3 3d 3", 12, 4, {"1-2", "3-4", "5-6"}, {"1-5", "6-12"}},
      {"groups, spoiled and dropped groups", groups, 20, 5, {"1-3", "4-9", "10-14", "15-17"}, {"1-10", "11-20"}},
      {"every unit its own block", groups, 9, 6,
       {"1-1", "2-2", "3-3", "4-7", "8-8", "9-9", "10-12", "13-14", "15-16", "17-17"}, {""}},
      {"the whole job as one shard", groups, 20, 5, {"1-17"}, {"1-20"}},
      // Units: 1..8 single, 9-16 group, 17..25 single, 26-30 hybrid group, 31..40 single.
      {"a large deck", LargeDay(), 64, 30, {"1-8", "9-19", "20-30", "31-40"}, {"1-17", "18-40", "41-64"}, "--large "},
  };
  for (const Cutting& c : cuttings) {
    SCOPED_TRACE(c.what);
    options_ = c.options;
    const std::string whole = WholeJob(ShardDeck(c.runs, c.receptors, c.links));
    ASSERT_FALSE(whole.empty());
    if (c.runs.find('c') != std::string::npos) EXPECT_NE(whole.find("\"warnings\":[{\"run\":"), std::string::npos);
    EXPECT_TRUE(ShardAndMerge(c.blocks, c.tiles) == whole);
  }
}

TEST_F(ShardMergeTest, EveryPlanMergesToTheWholeJob) {
  const std::string whole = WholeJob(ShardDeck("1 2 2 9 3 3 4 4 4 9 1 1r 3d 1", 20, 4));
  for (int n : {1, 2, 3, 5, 8, 30}) {
    SCOPED_TRACE(n);
    const Outcome plan = Run("plan --shards " + std::to_string(n) + " deck.dat");
    ASSERT_EQ(plan.status, 0) << plan.err;
    std::istringstream lines(plan.out);
    std::string runs, receptors, names;
    int shards = 0;
    while (lines >> runs >> receptors) {
      const std::string name = "p" + std::to_string(++shards) + ".json";
      Shard(runs, receptors, name);
      names += " " + name;
    }
    EXPECT_GE(shards, 1);
    EXPECT_LE(shards, n);
    ASSERT_EQ(Run("merge -o merged.json" + names).status, 0);
    EXPECT_TRUE(ReadBytes(dir_ / "merged.json") == whole);
  }
}

TEST_F(ShardMergeTest, AShardRecordsItsDeckRangesAndVersion) {
  const std::string whole = WholeJob(ShardDeck("1 1 1 1", 20, 3));
  Shard("2-3", "8-20", "part.json");
  const std::string part = ReadBytes(dir_ / "part.json");
  // The deck's fingerprint and counts are the whole job's; the ranges the shard's own.
  const auto head = [](const std::string& file) { return file.substr(0, file.find("\"title\"")); };
  const std::string wholeHead = head(whole);
  std::string expected = wholeHead;
  const std::string wholeRanges = "\"runs\":[1,4],\"receptors\":[1,20]";
  expected.replace(expected.find(wholeRanges), wholeRanges.size(), "\"runs\":[2,3],\"receptors\":[8,20]");
  EXPECT_EQ(head(part), expected);
  EXPECT_NE(wholeHead.find("\"deck\":{\"sha256\":"), std::string::npos);
  EXPECT_NE(wholeHead.find(",\"runs\":4,\"receptors\":20}"), std::string::npos);
  // Receptors keep their numbers and labels in the deck.
  EXPECT_NE(part.find("\"receptors_input\":[{\"index\":8,\"name\":\"RECPT  8\""), std::string::npos);
  EXPECT_NE(part.find("{\"index\":20,\"name\":\"RECPT 20\""), std::string::npos);
}

TEST_F(ShardMergeTest, MergeRefusesShardsThatAreNotOneJob) {
  WholeJob(ShardDeck("1 1 1 1", 20, 3));
  Shard("1-2", "", "a.json");
  Shard("3-4", "", "b.json");
  Shard("3-4", "1-10", "b1.json");
  Shard("3-4", "8-20", "b2.json");
  Shard("2-4", "", "c.json");
  // The same job from another deck, and from another version.
  WriteBytes(dir_ / "other.dat", ShardDeck("1 1 1 1", 20, 3, "Another deck"));
  ASSERT_EQ(Run("other.dat -o - --runs 3-4 --results other.json").status, 0);
  std::string old = ReadBytes(dir_ / "b.json");
  const std::string version = "\"version\":\"";
  const auto at = old.find(version) + version.size();
  old.replace(at, old.find('"', at) - at, "0.0.1");
  WriteBytes(dir_ / "old.json", old);
  WriteBytes(dir_ / "notes.json", "{\"notes\":[]}\n");

  const struct {
    std::string shards, message;
  } cases[] = {
      {"a.json other.json", "'a.json' and 'other.json' come from different decks"},
      {"a.json old.json", "'a.json' and 'old.json' come from different versions of Kestrel"},
      {"a.json b1.json b2.json", "'b1.json' and 'b2.json' overlap: both hold runs 3-4 of receptors 8-10"},
      {"a.json b.json b.json", "'b.json' and 'b.json' overlap: both hold runs 3-4 of receptors 1-20"},
      {"a.json c.json", "'a.json' and 'c.json' overlap: both hold runs 2-2 of receptors 1-20"},
      {"a.json", "no shard holds runs 3-4: a shard is missing"},
      {"b.json", "no shard holds runs 1-2: a shard is missing"},
      {"a.json b1.json", "no shard holds receptors 11-20 of runs 3-4: a shard is missing"},
      {"a.json missing.json", "cannot read 'missing.json'"},
      {"a.json notes.json", "'notes.json' is not a results file of a Kestrel job"},
  };
  WriteBytes(dir_ / "merged.json", "earlier results\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shards);
    const Outcome o = Run("merge -o merged.json " + c.shards);
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    // A refused merge leaves the earlier file as it was, and no temporary file.
    EXPECT_EQ(ReadBytes(dir_ / "merged.json"), "earlier results\n");
  }
  EXPECT_EQ(Contents(), (std::vector<std::string>{"a.json", "b.json", "b1.json", "b2.json", "c.json", "deck.dat",
                                                  "merged.json", "notes.json", "old.json", "other.dat", "other.json",
                                                  "whole.csv", "whole.json", "whole.out"}));
}

TEST_F(ShardMergeTest, ARangeMustNotCutARunGroup) {
  // Units: 1, 2-5 (group), 6, 7-8 (hybrid group), 9.
  WholeJob(ShardDeck("1 2 2 2 9 3 4 9 1", 20, 3));
  const struct {
    std::string args, message;
  } cases[] = {
      {"--runs 1-3", "runs 1-3 cut the run group of runs 2 to 5"},
      {"--runs 3-6", "runs 3-6 cut the run group of runs 2 to 5"},
      {"--runs 6-7", "runs 6-7 cut the run group of runs 7 to 8"},
      {"--runs 8-9 --receptors 1-4", "runs 8-9 cut the run group of runs 7 to 8"},
      {"--runs 9-12", "runs 9-12: the deck holds 9 runs"},
      {"--receptors 15-21", "receptors 15-21: the deck holds 20 receptors"},
      {"--runs 0-3", "--runs takes FIRST-LAST"},
      {"--runs 5-2", "--runs takes FIRST-LAST"},
      {"--receptors 3", "--receptors takes FIRST-LAST"},
      {"--receptors 2-x", "--receptors takes FIRST-LAST"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome o = Run("deck.dat -o - --results part.json " + c.args);
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(dir_ / "part.json"));
  }
  // Whole units are fine.
  for (const std::string& runs : {"2-5", "1-6", "6-6", "7-9"})
    EXPECT_EQ(Shard(runs, "", "part.json"), 0) << runs;
}

}  // namespace
}  // namespace kestrel::testing

namespace kestrel::testing {
namespace {

// A canyon receptor may snap the run's wind onto the canyon's axis for the
// receptors after it, so such a deck is cut by runs only.
TEST_F(ShardMergeTest, ACanyonDeckIsCutByRunsOnly) {
  const std::string whole = WholeJob(ReadBytes(fs::path(EXAMPLES_DIR) / "canyon.dat"));
  const Outcome plan = Run("plan --shards 4 deck.dat");
  EXPECT_EQ(plan.out, "1-1 1-5\n2-2 1-5\n");
  const Outcome tile = Run("deck.dat -o - --receptors 2-3 --results part.json");
  EXPECT_EQ(tile.status, 2);
  EXPECT_NE(tile.err.find("receptors 2-3: the deck has canyon or bluff links"), std::string::npos) << tile.err;
  EXPECT_FALSE(fs::exists(dir_ / "part.json"));
  EXPECT_TRUE(ShardAndMerge({"1-1", "2-2"}, {"1-5"}) == whole);
}

}  // namespace
}  // namespace kestrel::testing
