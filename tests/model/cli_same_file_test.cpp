// One file under two names is one file: a report, results file or merged
// file that would land on a deck, a shard or each other is refused before
// anything runs, whether the names differ by ./, a full path, a symbolic
// link or a hard link. Nothing is written, the output folder neither.
#include "tests/model/cli_test_support.h"

namespace kestrel::testing {
namespace {

class CliSameFileTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    const fs::path sample = fs::path(EXAMPLES_DIR) / "sample.dat";
    fs::copy_file(sample, dir_ / "sample.dat");
    fs::copy_file(sample, dir_ / "sample.txt");
    fs::copy_file(sample, dir_ / "deck.json");
    fs::create_symlink("sample.dat", dir_ / "link.dat");
    fs::create_symlink("deck.json", dir_ / "link.json");
    fs::create_hard_link(dir_ / "sample.dat", dir_ / "hard.out");
    fs::create_hard_link(dir_ / "deck.json", dir_ / "hard.json");
    fs::create_directory(dir_ / "real");
    fs::copy_file(sample, dir_ / "real" / "x.dat");
    fs::create_directory_symlink("real", dir_ / "alias");
    WriteBytes(dir_ / "shard.json", "{}");
  }
};

TEST_F(CliSameFileTest, TwoNamesOfOneFileAreRefusedBeforeAnythingRuns) {
  const std::string abs = dir_.string();
  const std::string overDeck = "' over the deck it comes from\n";
  struct Case {
    std::string args, message;
  };
  const std::vector<Case> cases = {
      {"sample.dat -o ./sample.dat", "Kestrel: will not write './sample.dat" + overDeck},
      {"sample.dat -o " + abs + "/sample.dat", "Kestrel: will not write '" + abs + "/sample.dat" + overDeck},
      {"link.dat -o sample.dat", "Kestrel: will not write 'sample.dat" + overDeck},
      {"sample.dat -o hard.out", "Kestrel: will not write 'hard.out" + overDeck},
      {"deck.json -o - --results link.json", "Kestrel: will not write 'link.json" + overDeck},
      {"hard.json -o - --results ./deck.json", "Kestrel: will not write './deck.json" + overDeck},
      {"sample.dat -o same.json --results same.json",
       "Kestrel: the report 'same.json' and the results 'same.json' are the same file\n"},
      {"sample.dat -o r.json --results " + abs + "/alias/../r.json",
       "Kestrel: the report 'r.json' and the results '" + abs + "/alias/../r.json' are the same file\n"},
      {"sample.dat -o alias/r.csv --results real/r.csv",
       "Kestrel: the report 'alias/r.csv' and the results 'real/r.csv' are the same file\n"},
      {"sample.dat -o hard.json --results deck.json",
       "Kestrel: the report 'hard.json' and the results 'deck.json' are the same file\n"},
      // Several decks: each writes NAME.out beside it or in the output folder.
      {"sample.dat ./sample.txt", "Kestrel: decks 'sample.dat' and './sample.txt' would both write './sample.out'\n"},
      {"real/x.dat alias/x.dat", "Kestrel: decks 'real/x.dat' and 'alias/x.dat' would both write 'alias/x.out'\n"},
      {"--out-dir out sample.dat " + abs + "/sample.txt",
       "Kestrel: decks 'sample.dat' and '" + abs + "/sample.txt' would both write 'out/sample.out'\n"},
      {"hard.json sample.dat", "Kestrel: will not write 'hard.out' over the deck 'sample.dat'\n"},
      // A merge never writes over one of its shards.
      {"merge -o ./shard.json shard.json", "Kestrel merge: will not write './shard.json' over the shard 'shard.json'\n"},
      {"merge -o " + abs + "/shard.json a.json shard.json",
       "Kestrel merge: will not write '" + abs + "/shard.json' over the shard 'shard.json'\n"},
      {"merge -o link.json deck.json", "Kestrel merge: will not write 'link.json' over the shard 'deck.json'\n"},
      {"merge -o hard.json deck.json", "Kestrel merge: will not write 'hard.json' over the shard 'deck.json'\n"},
  };
  const std::vector<std::string> before = Contents();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, c.message);
    EXPECT_EQ(Contents(), before);
    EXPECT_EQ(FolderContents(dir_ / "real"), std::vector<std::string>{"x.dat"});
  }
  // The deck on standard input, read from the file an output names.
  const std::vector<Case> fromStdin = {
      {"- -o ./sample.dat", "Kestrel: will not write './sample.dat" + overDeck},
      {"-o link.dat --results r.json", "Kestrel: will not write 'link.dat" + overDeck},
      {"year - --met met.csv -o hard.out", "Kestrel year: will not write 'hard.out' over the deck on standard input\n"},
  };
  for (const Case& c : fromStdin) {
    SCOPED_TRACE(c.args);
    const Outcome o = Run(c.args, dir_ / "sample.dat");
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, c.message);
    EXPECT_EQ(Contents(), before);
  }
}

}  // namespace
}  // namespace kestrel::testing
