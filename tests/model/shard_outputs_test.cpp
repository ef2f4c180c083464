// What a shard and a plan print: a shard writes no paged report (its
// product is its results file), not even the last page feed, on standard
// output or in -o's file; a plan of a deck it refuses says why once.
#include "tests/model/cli_test_support.h"
#include "tests/model/shard_decks.h"

namespace kestrel::testing {
namespace {

class ShardOutputsTest : public ScratchFolderTest {};

TEST_F(ShardOutputsTest, AShardWritesNoReport) {
  WriteBytes(dir_ / "deck.dat", ShardDeck("1 1 3 1", 6, 3));
  for (const std::string shard : {"--runs 1-2", "--receptors 1-3", "--runs 3-4 --receptors 4-6"}) {
    SCOPED_TRACE(shard);
    const Outcome o = Run("deck.dat " + shard + " --results part.json");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(Run("deck.dat " + shard + " --results part.json -o part.out").status, 0);
    EXPECT_EQ(ReadBytes(dir_ / "part.out"), "");
  }
  EXPECT_NE(Run("deck.dat --results part.json").out, "");  // the whole job's report
}

TEST_F(ShardOutputsTest, APlanSaysOnceWhyADeckIsRefused) {
  // 21 receptors: more than a job without --large holds.
  WriteBytes(dir_ / "deck.dat", ShardDeck("1 1", 21, 2));
  const Outcome o = Run("plan --shards 2 deck.dat");
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(o.err, "Kestrel: INPUT ERROR IN LINE 3 (SITE LINE): NRECP= 21 MUST BE 1 TO 20.\n");
  EXPECT_EQ(o.out, "");
  EXPECT_EQ(Run("plan --shards 2 --large deck.dat").status, 0);
}

}  // namespace
}  // namespace kestrel::testing
