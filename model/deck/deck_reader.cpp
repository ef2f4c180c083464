/*
 * Takes lines off the stream one at a time and keeps just the current one, which is either picked
 * apart by column or scanned for free-form numbers. Both ways advance through NextLine, so error
 * messages and the stored value lines share one line count. ReadRecord or TryReadRecord must come
 * before Columns or Digit, which look at whatever line is current. Numbers are checked for syntax
 * first and converted second, which separates malformed text from a value that does not fit.
 */
#include "model/deck/deck_reader.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <utility>

namespace kestrel {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSeparator(char c) { return c == ' ' || c == ',' || c == '\t'; }

// Length of the real number that starts text, or 0 when there is none.
std::size_t RealSyntax(std::string_view t, bool& whole) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  // Digits on both sides of the point count together, so "5." and ".5" pass while "." alone does
  // not.
  std::size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  whole = true;
  if (i < t.size() && t[i] == '.') {
    whole = false;
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    whole = false;
    std::size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    std::size_t expDigits = 0;
    while (j < t.size() && IsDigit(t[j])) ++j, ++expDigits;
    // An exponent mark without digits spoils the whole number: "1E" gives 0, not the length of
    // "1".
    if (expDigits == 0) return 0;
    i = j;
  }
  return i;
}

// The offending text in quotes; a long run of garbage is cut short.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string q = "\"";
  q += text.substr(0, kShown);
  if (text.size() > kShown) q += "...";
  q += '"';
  return q;
}

}  // namespace

// The syntax must cover the whole text: "1O.0" matches for one character of four and is refused.
// On failure value keeps what it held.
NumberStatus ParseReal(std::string_view text, float& value) {
  bool whole = false;
  if (text.empty() || RealSyntax(text, whole) != text.size()) return NumberStatus::kNotNumber;
  // from_chars accepts a leading minus but no plus.
  if (text[0] == '+') text.remove_prefix(1);
  float v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    return NumberStatus::kOutOfRange;
  value = v;
  return NumberStatus::kOk;
}

NumberStatus ParseInteger(std::string_view text, int& value) {
  bool whole = false;
  if (text.empty() || RealSyntax(text, whole) != text.size()) return NumberStatus::kNotNumber;
  // "10.0" and "1E3" are well-formed numbers but stop here, even though their values are whole.
  if (!whole) return NumberStatus::kNotWhole;
  if (text[0] == '+') text.remove_prefix(1);
  int v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return NumberStatus::kOutOfRange;
  value = v;
  return NumberStatus::kOk;
}

bool DeckReader::NextLine() {
  if (!std::getline(in_, line_)) return false;
  if (!line_.empty() && line_.back() == '\r') line_.pop_back();
  ++lineNumber_;
  return true;
}

void DeckReader::FailAt(int line, RecordKind kind, std::string problem) const {
  throw InputError{line, kind, std::move(problem)};
}

void DeckReader::Fail(RecordKind kind, std::string problem) const {
  FailAt(lineNumber_, kind, std::move(problem));
}

void DeckReader::FailEnded(RecordKind kind) const {
  FailAt(lineNumber_ + 1, kind, "THE INPUT ENDED BEFORE THE RECORD WAS COMPLETE.");
}

void DeckReader::ReadRecord(RecordKind kind) {
  if (!TryReadRecord(kind)) FailEnded(kind);
}

bool DeckReader::TryReadRecord(RecordKind kind) {
  kind_ = kind;
  return NextLine();
}

std::string DeckReader::Columns(int first, int count) const {
  assert(first >= 1 && count >= 0);
  std::string text(static_cast<std::size_t>(count), ' ');
  for (int i = 0; i < count; ++i) {
    const std::size_t at = static_cast<std::size_t>(first - 1 + i);
    if (at < line_.size()) text[i] = line_[at];
  }
  return text;
}

int DeckReader::Digit(int column) const {
  assert(column >= 1);
  const std::size_t at = static_cast<std::size_t>(column - 1);
  const char c = at < line_.size() ? line_[at] : ' ';
  if (c == ' ') return 0;
  // The caller passes no record kind, so the error uses the one stored by the latest read.
  if (!IsDigit(c)) Fail(kind_, Quoted(std::string_view(&c, 1)) + " IN COLUMN " + std::to_string(column) + " IS NOT A DIGIT.");
  return c - '0';
}

void DeckReader::ReadFree(RecordKind kind, std::initializer_list<Item> items) {
  ReadFree(kind, items.begin(), static_cast<int>(items.size()));
}

// Only ever grows. ReadReals relies on this: it hands items_.data() to ReadFree, whose own Reserve
// with the same count then leaves the array in place.
void DeckReader::Reserve(int count) {
  const auto n = static_cast<std::size_t>(count);
  if (n <= valueLine_.size()) return;
  valueLine_.resize(n);
  valueText_.resize(n);
  items_.resize(n);
}

void DeckReader::ReadReals(RecordKind kind, float* values, int count) {
  Reserve(count);
  for (int i = 0; i < count; ++i) items_[i] = Item(values[i]);
  ReadFree(kind, items_.data(), count);
}

void DeckReader::ReadFree(RecordKind kind, const Item* items, int count) {
  kind_ = kind;
  Reserve(count);
  int taken = 0;
  // The outer loop fetches lines, the inner one takes values from the line. With count 3, the
  // lines "1, 2" and "3 4" give 1, 2 and 3, and the 4 is dropped. A count of 0 reads no line.
  while (taken < count) {
    if (!NextLine()) FailEnded(kind);
    std::size_t at = 0;
    while (taken < count) {
      while (at < line_.size() && IsSeparator(line_[at])) ++at;
      // Reached on a blank line or after trailing separators; the record goes on with the next
      // line.
      if (at == line_.size()) break;
      std::size_t end = at;
      while (end < line_.size() && !IsSeparator(line_[end])) ++end;
      const std::string_view text(line_.data() + at, end - at);
      at = end;
      const Item& item = items[taken];
      NumberStatus status = item.integer ? ParseInteger(text, *item.integer) : ParseReal(text, *item.real);
      // Fail does not return, so the error cases cannot run into each other.
      switch (status) {
        case NumberStatus::kOk: break;
        case NumberStatus::kNotNumber: Fail(kind, Quoted(text) + " IS NOT A NUMBER.");
        case NumberStatus::kNotWhole: Fail(kind, Quoted(text) + " IS NOT A WHOLE NUMBER.");
        case NumberStatus::kOutOfRange: Fail(kind, Quoted(text) + " IS OUT OF RANGE.");
      }
      // Stored per value because a record may span lines; a caller that refuses a value later can
      // pass its line to FailAt.
      valueLine_[taken] = lineNumber_;
      // A copy is needed, since text points into line_, which the next read overwrites.
      valueText_[taken].assign(text);
      ++taken;
    }
  }
}

}  // namespace kestrel
