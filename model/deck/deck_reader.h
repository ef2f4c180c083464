// Reads the deck record by record in one forward pass. Lines end in CR LF
// or LF; every line read gets its deck line number. Fixed-column records
// read as if padded with blanks. Free-form records take numbers separated
// by blanks or commas, continuing over as many lines as they need; what is
// left on the last line used is ignored. An integer item must be written as
// an integer. Anything unreadable, and an end of input inside a record,
// throws InputError naming the line and the record kind.
#pragma once

#include <array>
#include <initializer_list>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "model/deck/input_error.h"

namespace kestrel {

// Where one free-form value goes.
struct Item {
  Item() = default;
  Item(float& value) : real(&value) {}
  Item(int& value) : integer(&value) {}
  float* real = nullptr;
  int* integer = nullptr;
};

class DeckReader {
 public:
  // The longest record the reader keeps room for from the start; a longer
  // one (the traffic of a large job) widens the room once.
  static constexpr int kMaxItems = 20;

  explicit DeckReader(std::istream& in) : in_(in) {}

  // Fixed-column records. ReadRecord throws at the end of input; TryReadRecord
  // returns false there (a run header may be the end of the deck).
  void ReadRecord(RecordKind kind);
  bool TryReadRecord(RecordKind kind);
  std::string_view line() const { return line_; }
  int lineNumber() const { return lineNumber_; }
  // Columns first..first+count-1 (1-based: first >= 1, count >= 0), blank padded.
  std::string Columns(int first, int count) const;
  // A one-digit integer field at `column` (1-based): a blank reads as 0.
  int Digit(int column) const;

  // Free-form record of items.size() values, starting on a new line.
  void ReadFree(RecordKind kind, std::initializer_list<Item> items);
  void ReadFree(RecordKind kind, const Item* items, int count);
  void ReadReals(RecordKind kind, float* values, int count);

  // Of the latest free-form record: the line and text of value i (0-based).
  int ValueLine(int i) const { return valueLine_[i]; }
  std::string_view ValueText(int i) const { return valueText_[i]; }

  [[noreturn]] void Fail(RecordKind kind, std::string problem) const;
  [[noreturn]] void FailAt(int line, RecordKind kind, std::string problem) const;

 private:
  bool NextLine();
  [[noreturn]] void FailEnded(RecordKind kind) const;

  std::istream& in_;
  std::string line_;
  int lineNumber_ = 0;
  RecordKind kind_ = RecordKind::kJobTitle;
  void Reserve(int count);
  std::vector<int> valueLine_ = std::vector<int>(kMaxItems);
  std::vector<std::string> valueText_ = std::vector<std::string>(kMaxItems);
  std::vector<Item> items_ = std::vector<Item>(kMaxItems);
};

// Free-form number forms: an optional sign, digits, and for a real an
// optional decimal point and exponent.
enum class NumberStatus { kOk, kNotNumber, kNotWhole, kOutOfRange };
NumberStatus ParseInteger(std::string_view text, int& value);
NumberStatus ParseReal(std::string_view text, float& value);

}  // namespace kestrel
