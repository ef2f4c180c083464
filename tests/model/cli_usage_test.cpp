// Usage errors: one line on standard error naming what is wrong (the file
// and the system's reason), exit status 2, and nothing left behind.
#include <sys/wait.h>

#include <regex>

#include "model/cli/usage.h"
#include "tests/model/cli_test_support.h"

namespace kestrel::testing {
namespace {

// Gives each test a folder with two ordinary decks and two awkward names: deck.json, a valid deck
// whose name is also allowed for results, and folder.dat, a folder that looks like a deck.
class CliUsageTest : public ScratchFolderTest {
 protected:
  void SetUp() override {
    // Must come first: the base class creates the folder and sets dir_, which the copies below
    // need.
    ScratchFolderTest::SetUp();
    fs::copy_file(fs::path(EXAMPLES_DIR) / "sample.dat", dir_ / "sample.dat");
    fs::copy_file(fs::path(EXAMPLES_DIR) / "hybrid.dat", dir_ / "hybrid.dat");
    // A results name must end in .json or .csv before it is compared with the deck, so a collision
    // between the two can only be reached with a deck that has such a name.
    fs::copy_file(fs::path(EXAMPLES_DIR) / "sample.dat", dir_ / "deck.json");
    fs::create_directory(dir_ / "folder.dat");
  }
};

TEST_F(CliUsageTest, EachUsageErrorHasItsStatusAndMessage) {
  struct Case {
    std::string args, message;
  };
  // Arguments pass through a shell, so '' arrives as an empty argument and not as a missing one;
  // the two have different messages. Some rows also fix which check wins: './sample.dat' as
  // results file is refused for its ending, although it is the deck too. Where a good -o r.out is
  // paired with an unwritable results file, r.out must not appear either.
  const std::vector<Case> cases = {
      {"--bogus sample.dat", "Kestrel: unknown option '--bogus' (see Kestrel --help)\n"},
      {"-x", "Kestrel: unknown option '-x' (see Kestrel --help)\n"},
      {"--help=yes", "Kestrel: option '--help' takes no value\n"},
      {"sample.dat -o", "Kestrel: option '-o' needs a value (see Kestrel --help)\n"},
      {"sample.dat --results", "Kestrel: option '--results' needs a value (see Kestrel --help)\n"},
      {"missing.dat", "Kestrel: cannot read deck 'missing.dat': No such file or directory\n"},
      {"folder.dat", "Kestrel: cannot read deck 'folder.dat': it is a folder\n"},
      {"sample.dat -o nowhere/report.out",
       "Kestrel: cannot write 'nowhere/report.out': No such file or directory\n"},
      {"sample.dat -o folder.dat", "Kestrel: cannot write 'folder.dat': it is a folder\n"},
      {"sample.dat --results nowhere/r.json", "Kestrel: cannot write 'nowhere/r.json': No such file or directory\n"},
      {"sample.dat -o r.out --results nowhere/r.csv",
       "Kestrel: cannot write 'nowhere/r.csv': No such file or directory\n"},
      {"sample.dat -o ''", "Kestrel: -o needs a name, not an empty one\n"},
      {"sample.dat --output=", "Kestrel: -o needs a name, not an empty one\n"},
      {"sample.dat --results ''", "Kestrel: --results needs a name, not an empty one\n"},
      {"--out-dir= sample.dat hybrid.dat", "Kestrel: --out-dir needs a name, not an empty one\n"},
      {"merge -o '' a.json", "Kestrel merge: -o OUT.json names the merged results (usage: Kestrel merge -o "
                             "OUT.json|OUT.csv SHARD.json...)\n"},
      {"sample.dat --results r.txt", "Kestrel: results file 'r.txt' must end in .json or .csv\n"},
      {"sample.dat --results results", "Kestrel: results file 'results' must end in .json or .csv\n"},
      {"sample.dat -o sample.dat", "Kestrel: will not write 'sample.dat' over the deck it comes from\n"},
      {"sample.dat --results ./sample.dat",
       "Kestrel: results file './sample.dat' must end in .json or .csv\n"},
      {"deck.json --results ./deck.json", "Kestrel: will not write './deck.json' over the deck it comes from\n"},
      {"sample.dat hybrid.dat -o r.out",
       "Kestrel: -o names the report of one deck; several decks each get NAME.out\n"},
      {"sample.dat hybrid.dat --results r.json",
       "Kestrel: --results names the results of one deck; for several decks use --results-format json|csv\n"},
      {"sample.dat --results-format csv",
       "Kestrel: --results-format names the results of several decks (with --out-dir or more than one deck); "
       "for one deck use --results FILE\n"},
      {"--out-dir out sample.dat --results-format xml", "Kestrel: --results-format must be json or csv, not 'xml'\n"},
      {"--out-dir out", "Kestrel: --out-dir needs at least one deck\n"},
      {"sample.dat - hybrid.dat", "Kestrel: standard input ('-') cannot be one of several decks\n"},
      {"-j 0 sample.dat hybrid.dat", "Kestrel: -j needs a whole number of decks of at least 1, not '0'\n"},
      {"-j two sample.dat hybrid.dat", "Kestrel: -j needs a whole number of decks of at least 1, not 'two'\n"},
  };
  // One snapshot serves all cases because none may change the folder. Run deletes its own capture
  // files before it returns, so they do not show up in the comparison.
  const std::vector<std::string> before = Contents();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome o = Run(c.args);
    // A program ended by a signal gives -1 in Run, so a crash cannot pass for a usage error.
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, c.message);
    // Nothing of a report may reach standard output before the error is found.
    EXPECT_EQ(o.out, "");
    // The list includes folders and temporary files, so it would also show an output folder
    // created by the refused --out-dir cases.
    EXPECT_EQ(Contents(), before);
  }
}

TEST_F(CliUsageTest, HelpAndVersionEndAtOnce) {
  const Outcome help = Run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  // Searching backwards from position 0 can only match at the very start, so this tests a prefix:
  // nothing may be printed before the usage line.
  EXPECT_EQ(help.out.rfind("Usage: Kestrel [OPTIONS] [DECK]\n", 0), 0u);
  EXPECT_NE(help.out.find("Examples:\n  Kestrel examples/sample.dat -o sample.out --results sample.csv\n"),
            std::string::npos);
  EXPECT_NE(help.out.find("\nSee also: man kestrel\n"), std::string::npos);
  EXPECT_EQ(Run("-h sample.dat").out, help.out);  // help wins over a deck: nothing runs

  // The version, and the commit built from when the build could look it up.
  const Outcome version = Run("--version");
  EXPECT_EQ(version.status, 0);
  // The commit part is optional as a whole and "with local changes" is nested inside it, so a
  // plain version passes but a note of changes without a commit does not.
  EXPECT_TRUE(std::regex_match(version.out, std::regex(R"(Kestrel 1\.2\.0( \(commit [0-9a-f]{12}(, with local changes)?\))?\n)")))
      << version.out;
  // Exactly the four names SetUp made: the call with a deck after -h left no file.
  EXPECT_EQ(Contents(), (std::vector<std::string>{"deck.json", "folder.dat", "hybrid.dat", "sample.dat"}));
}

// Calls the function directly because the program under test shows only the one form its build
// produced; here the commit and the flag for local changes are chosen freely.
TEST(VersionLine, NamesTheCommitWhenThereIsOne) {
  EXPECT_EQ(cli::VersionLine("1.2.0", "0123456789ab", false), "Kestrel 1.2.0 (commit 0123456789ab)\n");
  EXPECT_EQ(cli::VersionLine("1.2.0", "0123456789ab", true),
            "Kestrel 1.2.0 (commit 0123456789ab, with local changes)\n");
  // An empty commit drops the whole parenthesis, not just the hash.
  EXPECT_EQ(cli::VersionLine("1.2.0", "", false), "Kestrel 1.2.0\n");  // outside a git checkout
}

TEST_F(CliUsageTest, NoHintWhenTheDeckIsNotTyped) {
  // Standard input here is a file: the typing hint is for terminals only.
  const Outcome o = Run("", dir_ / "sample.dat");
  // Without arguments the deck is read from standard input and the job runs normally, so an empty
  // error stream here is that of a successful run.
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
}

}  // namespace
}  // namespace kestrel::testing
