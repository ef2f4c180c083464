// A deck is read whole, but never past the largest deck a large job can
// hold: a file or stream that does not end there is refused with status 2
// before it fills the memory, and nothing is written.
#include <streambuf>

#include "model/cli/deck_file.h"
#include "tests/model/cli_test_support.h"

namespace kestrel::testing {
namespace {

// Blanks without end, as /dev/zero gives zeros.
class Endless : public std::streambuf {
 protected:
  int_type underflow() override {
    setg(room_, room_, room_ + sizeof room_);
    return ' ';
  }

 private:
  char room_[512] = {};
};

TEST(DeckReadTest, AStreamIsReadToItsEndOrRefusedPastTheLimit) {
  Endless endless;
  std::istream without(&endless);
  std::string bytes, error;
  EXPECT_FALSE(cli::ReadDeckStream(without, 1000, &bytes, &error));
  EXPECT_EQ(error, "it holds more than 1000 bytes, more than the largest deck a large job can hold");
  EXPECT_EQ(bytes, "");

  for (const std::size_t size : {std::size_t{0}, std::size_t{999}, std::size_t{1000}}) {
    std::istringstream in(std::string(size, 'x'));
    EXPECT_TRUE(cli::ReadDeckStream(in, 1000, &bytes, &error)) << size;
    EXPECT_EQ(bytes, std::string(size, 'x'));
  }
  std::istringstream over(std::string(1001, 'x'));
  EXPECT_FALSE(cli::ReadDeckStream(over, 1000, &bytes, &error));
}

class CliDeckReadTest : public ScratchFolderTest {};

TEST_F(CliDeckReadTest, ADeckFilePastTheLimitIsRefusedUnread) {
  // A file of holes: no disk is used.
  { std::ofstream(dir_ / "huge.dat"); }
  fs::resize_file(dir_ / "huge.dat", cli::kMaxDeckBytes + 1);
  const std::string why = "cannot read deck 'huge.dat': it holds more than 2500000000 bytes, more than the "
                          "largest deck a large job can hold";
  const Outcome single = Run("huge.dat -o r.out --results r.json");
  EXPECT_EQ(single.status, 2);
  EXPECT_EQ(single.err, "Kestrel: " + why + "\n");
  EXPECT_EQ(Contents(), std::vector<std::string>{"huge.dat"});
  // In a batch the deck fails alone.
  const Outcome batch = Run("--out-dir out huge.dat");
  EXPECT_EQ(batch.status, 2);
  EXPECT_NE(batch.err.find("  huge.dat: failed: " + why + "\n"), std::string::npos) << batch.err;
  EXPECT_EQ(FolderContents(dir_ / "out"), std::vector<std::string>{});
  // Another input is no deck.
  WriteBytes(dir_ / "deck.dat", ReadBytes(fs::path(EXAMPLES_DIR) / "year" / "ring_road.dat"));
  const Outcome year = Run("year deck.dat --met huge.dat");
  EXPECT_EQ(year.status, 2);
  EXPECT_EQ(year.err, "Kestrel year: cannot read meteorology file 'huge.dat': it holds more than 2500000000 bytes, "
                      "the most Kestrel reads of one input file\n");
}

}  // namespace
}  // namespace kestrel::testing
