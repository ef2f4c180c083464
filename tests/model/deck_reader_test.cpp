/*
 * Feeds short texts to DeckReader and checks the values, line numbers and error messages that come
 * back. A record is read in one of two ways: as one whole line, which Digit and Columns then pick
 * apart by column, or as free-form values gathered over as many lines as it takes. Both ways share
 * one line count, which the error messages quote. The number parsers beneath are also tested
 * directly, through the status they return. ErrorOf serves the refusal tests by catching the
 * InputError so that its full text can be compared.
 */
#include "model/deck/deck_reader.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kestrel {
namespace {

// Runs `read` on a reader over `text` and returns the InputError it throws.
template <typename F>
InputError ErrorOf(const std::string& text, F read) {
  std::istringstream in(text);
  DeckReader deck(in);
  try {
    read(deck);
  } catch (const InputError& e) {
    return e;
  }
  // Reached only when `read` returns normally. The failure is recorded without stopping the test,
  // and the caller compares the text of a default InputError.
  ADD_FAILURE() << "no input error";
  return {};
}

TEST(DeckReader, LinesEndInCrLfOrLfAndAreNumbered) {
  std::istringstream in("first\r\nsecond\nthird");
  DeckReader deck(in);
  ASSERT_TRUE(deck.TryReadRecord(RecordKind::kJobTitle));
  EXPECT_EQ(deck.line(), "first");
  ASSERT_TRUE(deck.TryReadRecord(RecordKind::kJobTitle));
  EXPECT_EQ(deck.line(), "second");
  ASSERT_TRUE(deck.TryReadRecord(RecordKind::kJobTitle));
  EXPECT_EQ(deck.line(), "third");
  // The last line counts although it has no line ending.
  EXPECT_EQ(deck.lineNumber(), 3);
  // At the end of the input the Try form returns false, where ReadRecord throws.
  EXPECT_FALSE(deck.TryReadRecord(RecordKind::kRunHeader));
}

TEST(DeckReader, FixedColumnsReadAsPaddedWithBlanks) {
  std::istringstream in("2NO2\r\n\r\n");
  DeckReader deck(in);
  deck.ReadRecord(RecordKind::kPollutant);
  EXPECT_EQ(deck.Digit(1), 2);
  // The arguments are a first column, counted from 1, and a width: columns 2 to 7 hold "NO2" and
  // three blanks past the end of the line.
  EXPECT_EQ(deck.Columns(2, 6), "NO2   ");
  // A blank column, here one beyond the text, reads as the digit 0.
  EXPECT_EQ(deck.Digit(9), 0);
  deck.ReadRecord(RecordKind::kRunHeader);  // an empty line is a record
  EXPECT_EQ(deck.Digit(1), 0);
  EXPECT_EQ(deck.Columns(6, 12), std::string(12, ' '));
}

TEST(DeckReader, FreeFormContinuesOverLinesAndIgnoresTheRest) {
  std::istringstream in("1, 2.5\r\n\r\n  -3,4 99 98\r\n7\r\n");
  DeckReader deck(in);
  int a = 0, d = 0;
  float b = 0, c = 0;
  deck.ReadFree(RecordKind::kLinkRecord, {a, b, c, d});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2.5f);
  EXPECT_EQ(c, -3.0f);
  EXPECT_EQ(d, 4);
  EXPECT_EQ(deck.ValueLine(0), 1);
  EXPECT_EQ(deck.ValueLine(3), 3);
  // The next record starts on a new line: 99 and 98 are not read.
  float next = 0;
  deck.ReadReals(RecordKind::kTrafficVolumes, &next, 1);
  EXPECT_EQ(next, 7.0f);
}

TEST(DeckReader, NumberForms) {
  struct Case {
    const char* text;
    float value;
  } reals[] = {{"+5", 5}, {"-3.5", -3.5f}, {".5", 0.5f}, {"5.", 5}, {"1E2", 100}, {"2.5e-1", 0.25f}};
  for (const Case& c : reals) {
    // No case expects -1, so a parser that left v untouched would fail.
    float v = -1;
    EXPECT_EQ(ParseReal(c.text, v), NumberStatus::kOk) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
  int i = 0;
  EXPECT_EQ(ParseInteger("-12", i), NumberStatus::kOk);
  EXPECT_EQ(i, -12);
  // The first text has a letter O in place of a zero, and "1e" has an exponent without digits.
  for (const char* bad : {"1O.0", "-", ".", "1e", "12a", "/", "1..2"}) {
    float v = 0;
    EXPECT_EQ(ParseReal(bad, v), NumberStatus::kNotNumber) << bad;
  }
  // A point or an exponent rules out an integer even where the value is whole, as in 1.0 or 1E1.
  EXPECT_EQ(ParseInteger("1.0", i), NumberStatus::kNotWhole);
  EXPECT_EQ(ParseInteger("1E1", i), NumberStatus::kNotWhole);
  EXPECT_EQ(ParseInteger("99999999999", i), NumberStatus::kOutOfRange);
  float v = 0;
  // 1E39 would fit a double but is above the largest float, about 3.4E38.
  EXPECT_EQ(ParseReal("1E39", v), NumberStatus::kOutOfRange);
}

TEST(DeckReader, UnreadableRecordsNameLineKindAndText) {
  const InputError letters = ErrorOf("1 0.0\r\n1O.0 5\r\n", [](DeckReader& d) {
    int t = 0;
    float a = 0, b = 0, c = 0;
    d.ReadFree(RecordKind::kLinkRecord, {t, a, b, c});
  });
  EXPECT_EQ(letters.Text(), "INPUT ERROR IN LINE 2 (LINK RECORD): \"1O.0\" IS NOT A NUMBER.");

  const InputError real = ErrorOf("1.0 2\r\n", [](DeckReader& d) {
    int t = 0;
    d.ReadFree(RecordKind::kLinkRecord, {t});
  });
  EXPECT_EQ(real.Text(), "INPUT ERROR IN LINE 1 (LINK RECORD): \"1.0\" IS NOT A WHOLE NUMBER.");

  const InputError ended = ErrorOf("1 2\r\n", [](DeckReader& d) {
    float v[3];
    d.ReadReals(RecordKind::kTrafficVolumes, v, 3);
  });
  EXPECT_EQ(ended.Text(), "INPUT ERROR IN LINE 2 (TRAFFIC VOLUMES): THE INPUT ENDED BEFORE THE RECORD WAS COMPLETE.");

  const InputError missing = ErrorOf("", [](DeckReader& d) { d.ReadRecord(RecordKind::kJobTitle); });
  EXPECT_EQ(missing.Text(), "INPUT ERROR IN LINE 1 (JOB TITLE): THE INPUT ENDED BEFORE THE RECORD WAS COMPLETE.");

  // ReadRecord accepts the line whatever it holds; the error comes only when Digit looks at the
  // column.
  const InputError digit = ErrorOf("x1101\r\n", [](DeckReader& d) {
    d.ReadRecord(RecordKind::kRunHeader);
    d.Digit(1);
  });
  EXPECT_EQ(digit.Text(), "INPUT ERROR IN LINE 1 (RUN HEADER): \"x\" IN COLUMN 1 IS NOT A DIGIT.");
}

}  // namespace
}  // namespace kestrel
