// Many decks in one call: each deck's report and results are those of a
// single run of it, refused decks are named in the summary with their first
// message, and a batch that cannot write its files runs nothing.
#include <sys/wait.h>

#include "tests/model/cli_test_support.h"

namespace kestrel::testing {
namespace {

// Runs the program on several decks per call in a scratch folder and judges it by exit status,
// standard error and the files left behind. Expected reports and results come from single runs of
// the same decks, not from stored copies, so the tests show that the two forms agree, not that a
// report is right. Status 0 means every deck ran, 1 that some were refused, and 2 that the call
// was turned down before any deck ran.
class CliBatchTest : public ScratchFolderTest {
 protected:
  // The order matters: the summary lists refused decks in argument order, bad_number before
  // wide_link. The deck with a dropped run counts as ran, so exactly two are refused; another
  // refused deck here would change the counts and lines expected below.
  std::vector<fs::path> Decks() const {
    std::vector<fs::path> decks = ExampleDeckPaths();
    for (const char* name : {"bad_number.dat", "wide_link.dat", "dropped_run.dat"}) decks.push_back(CliFixture(name));
    return decks;
  }
  // Each path brings its own leading blank, so the result can follow an option directly. A path
  // must not itself contain a single quote.
  static std::string Quoted(const std::vector<fs::path>& decks) {
    std::string args;
    for (const fs::path& d : decks) args += " '" + d.string() + "'";
    return args;
  }
};

TEST_F(CliBatchTest, EachDeckGivesWhatASingleRunOfItGives) {
  const std::vector<fs::path> decks = Decks();
  const std::string refusedLines =
      "  " + CliFixture("bad_number.dat").string() +
      ": refused: INPUT ERROR IN LINE 5 (RECEPTOR POSITION): \"3O.0\" IS NOT A NUMBER.\n" + "  " +
      CliFixture("wide_link.dat").string() + ": refused: * * LINK LENGTH MUST BE GREATER THAN OR EQUAL TO LINK WIDTH.\n";
  for (const std::string format : {"json", "csv"}) {
    // One and four jobs must give the same summary, so its order cannot follow which deck finishes
    // first.
    for (const std::string jobs : {"1", "4"}) {
      SCOPED_TRACE(format + " -j " + jobs);
      const Outcome o = Run("--out-dir out -j " + jobs + " --results-format " + format + Quoted(decks));
      EXPECT_EQ(o.status, 1);  // two decks are refused
      const std::string summary = "Kestrel: " + std::to_string(decks.size()) + " decks: " +
                                  std::to_string(decks.size() - 2) + " ran, 2 refused\n" + refusedLines;
      // Without this stop, a shorter text would make the unsigned subtraction below wrap and
      // substr throw. Only the tail is compared, as progress lines come before it.
      ASSERT_GE(o.err.size(), summary.size());
      EXPECT_EQ(o.err.substr(o.err.size() - summary.size()), summary);
      // Standard error is not a terminal: one line per finished deck before the summary.
      EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), static_cast<long>(decks.size() + 3));
      for (const fs::path& deck : decks) {
        SCOPED_TRACE(deck.filename().string());
        const std::string name = deck.stem().string();
        const Outcome single = Run("'" + deck.string() + "' --results single." + format);
        // This holds for refused decks too: their report carries the stop message. Results exist
        // only after status 0.
        EXPECT_EQ(ReadBytes(dir_ / "out" / (name + ".out")), single.out);
        EXPECT_EQ(fs::exists(dir_ / "out" / (name + "." + format)), single.status == 0);
        if (single.status == 0) EXPECT_EQ(ReadBytes(dir_ / "out" / (name + "." + format)), ReadBytes(dir_ / ("single." + format)));
        fs::remove(dir_ / ("single." + format));
      }
      // Each deck leaves a report and a results file, less the two results of the refused decks:
      // 10 decks leave 18 files, and a stray temporary would break the count.
      EXPECT_EQ(FolderContents(dir_ / "out").size(), 2 * decks.size() - 2);
      // Otherwise the next combination could pass on files left by this one.
      fs::remove_all(dir_ / "out");
    }
  }
}

TEST_F(CliBatchTest, WithoutAnOutputFolderEachReportGoesBesideItsDeck) {
  fs::create_directories(dir_ / "a");
  fs::create_directories(dir_ / "b");
  fs::copy_file(fs::path(EXAMPLES_DIR) / "sample.dat", dir_ / "a" / "one.dat");
  fs::copy_file(fs::path(EXAMPLES_DIR) / "hybrid.dat", dir_ / "b" / "two.dat");
  WriteBytes(dir_ / "b" / "two.out", "an earlier report");
  const Outcome o = Run("a/one.dat b/two.dat");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.out, "");
  // Counters and deck names are looked for separately, since either deck may finish first.
  EXPECT_NE(o.err.find("Kestrel: [1/2] "), std::string::npos);
  EXPECT_NE(o.err.find("Kestrel: [2/2] "), std::string::npos);
  EXPECT_NE(o.err.find("a/one.dat: ran\n"), std::string::npos);
  EXPECT_NE(o.err.find("b/two.dat: ran\n"), std::string::npos);
  // Progress lines go on with a bracket after "Kestrel: ", so this search finds the summary line.
  EXPECT_EQ(o.err.substr(o.err.rfind("Kestrel: 2")), "Kestrel: 2 decks: 2 ran\n");
  EXPECT_EQ(ReadBytes(dir_ / "a" / "one.out"), Run("", dir_ / "a" / "one.dat").out);
  EXPECT_EQ(ReadBytes(dir_ / "b" / "two.out"), Run("", dir_ / "b" / "two.dat").out);
  EXPECT_EQ(FolderContents(dir_ / "a"), (std::vector<std::string>{"one.dat", "one.out"}));
  EXPECT_EQ(FolderContents(dir_ / "b"), (std::vector<std::string>{"two.dat", "two.out"}));
}

TEST_F(CliBatchTest, ABatchThatCannotWriteItsFilesRunsNothing) {
  fs::create_directories(dir_ / "a");
  fs::create_directories(dir_ / "b");
  // The two x.dat share a stem and so collide in one output folder; z.out is a deck whose own
  // report name would be itself.
  for (const char* deck : {"a/x.dat", "b/x.dat", "y.dat", "z.out"})
    fs::copy_file(fs::path(EXAMPLES_DIR) / "sample.dat", dir_ / deck);
  WriteBytes(dir_ / "afile", "");
  struct Case {
    std::string args, message;
  };
  // Every case also names a readable deck, so an unchanged folder shows that the checks come
  // before the first run.
  const std::vector<Case> cases = {
      {"--out-dir out a/x.dat b/x.dat", "Kestrel: decks 'a/x.dat' and 'b/x.dat' would both write 'out/x.out'\n"},
      {"--out-dir out y.dat y.dat", "Kestrel: decks 'y.dat' and 'y.dat' would both write 'out/y.out'\n"},
      {"y.dat z.out", "Kestrel: will not write 'z.out' over the deck 'z.out'\n"},
      {"--out-dir out y.dat missing.dat", "Kestrel: cannot read deck 'missing.dat': No such file or directory\n"},
      {"y.dat a", "Kestrel: cannot read deck 'a': it is a folder\n"},
      {"--out-dir afile y.dat", "Kestrel: cannot write 'afile': Not a directory\n"},
      {"--out-dir afile/sub y.dat", "Kestrel: cannot write 'afile/sub': Not a directory\n"},
  };
  const std::vector<std::string> before = Contents();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome o = Run(c.args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, c.message);
    EXPECT_FALSE(fs::exists(dir_ / "y.out"));
    EXPECT_FALSE(fs::exists(dir_ / "a" / "x.out"));
    EXPECT_EQ(Contents(), before);  // the output folder is not made either
  }
}

TEST_F(CliBatchTest, TheTypingHintShowsOnATerminalOnly) {
  if (!fs::exists("/usr/bin/script")) GTEST_SKIP() << "no pseudo-terminal tool (script)";
  // `script` gives Kestrel a terminal on standard input; the empty input ends at once.
  const fs::path log = dir_ / ".tty";
  // The typescript goes to /dev/null and the session's output to the log. The terminal turns each
  // newline into CR LF, hence the \r\n expected below.
  const std::string command = "script -qfec '" + std::string(KESTREL_EXE) + "' /dev/null < /dev/null > '" +
                              log.string() + "' 2>&1";
  std::system(command.c_str());
  const std::string shown = ReadBytes(log);
  // How the terminal's end of input reaches Kestrel varies with the tool: only the hint is certain.
  EXPECT_NE(shown.find("Kestrel: reading the deck from the terminal; end it with Ctrl+D, or see Kestrel --help\r\n"),
            std::string::npos)
      << shown;
  fs::remove(log);
}

}  // namespace
}  // namespace kestrel::testing
