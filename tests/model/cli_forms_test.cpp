// The command-line forms give the classic program's report, byte for byte,
// and its exit status, for every example deck and for refused decks.
#include <sys/wait.h>

#include "tests/model/cli_test_support.h"

namespace kestrel::testing {
namespace {

class CliFormsTest : public ScratchFolderTest {};

std::vector<fs::path> DecksToCompare() {
  std::vector<fs::path> decks = ExampleDeckPaths();
  decks.push_back(CliFixture("bad_number.dat"));  // refused while reading: status 1
  decks.push_back(CliFixture("wide_link.dat"));   // refused by a check: status 1
  return decks;
}

TEST_F(CliFormsTest, EveryFormGivesTheClassicReportAndStatus) {
  struct Form {
    std::string args;     // DECK stands for the deck's path
    bool deckOnStdin;
    std::string reportFile;  // "" when the report goes to standard output
  };
  const std::vector<Form> forms = {
      {"DECK", false, ""},
      {"-", true, ""},
      {"-o report.out DECK", false, "report.out"},
      {"DECK --output report.out", false, "report.out"},
      {"--output=report.out DECK", false, "report.out"},
      {"-o - DECK", false, ""},
      {"-o report.out", true, "report.out"},
      {"-- DECK", false, ""},
  };
  for (const fs::path& deck : DecksToCompare()) {
    SCOPED_TRACE(deck.filename().string());
    const Outcome classic = Run("", deck);
    ASSERT_FALSE(classic.out.empty());
    for (const Form& form : forms) {
      SCOPED_TRACE(form.args);
      std::string args = form.args;
      if (const auto at = args.find("DECK"); at != std::string::npos) args.replace(at, 4, "'" + deck.string() + "'");
      const Outcome o = Run(args, form.deckOnStdin ? deck : fs::path());
      EXPECT_EQ(o.status, classic.status);
      EXPECT_EQ(o.err, classic.err);
      if (form.reportFile.empty()) {
        EXPECT_EQ(o.out, classic.out);
      } else {
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(ReadBytes(dir_ / form.reportFile), classic.out);
        fs::remove(dir_ / form.reportFile);
      }
      EXPECT_EQ(Contents(), std::vector<std::string>{});
    }
  }
}

TEST_F(CliFormsTest, ClassicStatusesAreThoseOfTheModel) {
  // The classic form's statuses, fixed by the model: 0 normal end, 1 refused.
  EXPECT_EQ(Run("", fs::path(EXAMPLES_DIR) / "sample.dat").status, 0);
  EXPECT_EQ(Run("", CliFixture("bad_number.dat")).status, 1);
  EXPECT_EQ(Run("", CliFixture("wide_link.dat")).status, 1);
}

TEST_F(CliFormsTest, AReportFileReplacesAnEarlierOne) {
  WriteBytes(dir_ / "report.out", std::string(100000, 'x'));
  const fs::path deck = fs::path(EXAMPLES_DIR) / "sample.dat";
  const Outcome o = Run("-o report.out '" + deck.string() + "'");
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(ReadBytes(dir_ / "report.out"), Run("", deck).out);
  EXPECT_EQ(Contents(), std::vector<std::string>{"report.out"});
}

}  // namespace
}  // namespace kestrel::testing
