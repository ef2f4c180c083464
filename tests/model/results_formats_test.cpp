// Every row of the table of results formats is a whole format: the command
// line finds it by its name and by its extension in any case (and nothing
// else), one run writes it, a batch writes NAME plus its extension, and the
// merge of a job's shards in it gives the one run's file byte for byte.
#include <cctype>

#include "model/results/formats.h"
#include "tests/model/cli_test_support.h"
#include "tests/model/shard_decks.h"

namespace kestrel::testing {
namespace {

TEST(ResultsFormatsTest, AFormatIsFoundByItsNameOrExtensionOnly) {
  ASSERT_FALSE(results::ResultsFormats().empty());
  for (const results::ResultsFormat& f : results::ResultsFormats()) {
    SCOPED_TRACE(std::string(f.name));
    EXPECT_EQ(results::FormatNamed(f.name), &f);
    std::string upper(f.extension);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(results::FormatOfFile("dir.x/r" + std::string(f.extension)), &f);
    EXPECT_EQ(results::FormatOfFile("R" + upper), &f);
    EXPECT_EQ(results::FormatOfFile("r" + std::string(f.extension) + ".txt"), nullptr);
    EXPECT_EQ(results::FormatOfFile(f.name), nullptr);
  }
  for (const char* unknown : {"", "xml", "JSON", "txt"}) EXPECT_EQ(results::FormatNamed(unknown), nullptr) << unknown;
  EXPECT_EQ(results::FormatNames("|"), "json|csv");
  EXPECT_EQ(results::FormatFiles("FILE", " or "), "FILE.json or FILE.csv");
}

class ResultsFormatsFilesTest : public ScratchFolderTest {};

TEST_F(ResultsFormatsFilesTest, EveryFormatIsWrittenAndMergedAlike) {
  WriteBytes(dir_ / "deck.dat", ShardDeck("1 2 2 9 3 1", 12, 3));
  for (const results::ResultsFormat& f : results::ResultsFormats()) {
    const std::string ext(f.extension), name(f.name);
    SCOPED_TRACE(name);
    ASSERT_EQ(Run("deck.dat -o - --results whole" + ext).status, 0);
    ASSERT_EQ(Run("deck.dat --runs 1-4 --results a.json").status, 0);
    ASSERT_EQ(Run("deck.dat --runs 5-6 --receptors 1-5 --results b.json").status, 0);
    ASSERT_EQ(Run("deck.dat --runs 5-6 --receptors 6-12 --results c.json").status, 0);
    const Outcome merged = Run("merge -o merged" + ext + " c.json a.json b.json");
    ASSERT_EQ(merged.status, 0) << merged.err;
    const std::string whole = ReadBytes(dir_ / ("whole" + ext));
    EXPECT_FALSE(whole.empty());
    EXPECT_TRUE(ReadBytes(dir_ / ("merged" + ext)) == whole);
    ASSERT_EQ(Run("--out-dir out --results-format " + name + " deck.dat").status, 0);
    EXPECT_TRUE(ReadBytes(dir_ / "out" / ("deck" + ext)) == whole);
  }
}

}  // namespace
}  // namespace kestrel::testing
