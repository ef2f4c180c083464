// A reader of JSON text that walks it in place: values are read where they
// are wanted and skipped, unread, where they are not, and every value's byte
// offset is known, so that a large results file is indexed in one pass and
// any part of it read again later from its offset.
//
// Contract in short:
//  - The scanner never throws and never reads past the text; the first fault
//    stops it (ok() false) with a message naming the byte where it lies.
//  - Strings come back decoded (escapes, \u pairs) as UTF-8 text.
//  - Numbers are read straight into the 32-bit float nearest the decimal
//    text (no detour through double); null reads as "no number".
//  - Value() builds a QJsonValue of any value, for the small parts of a file.
#pragma once

#include <QJsonValue>
#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zph {

class JsonScanner {
 public:
  explicit JsonScanner(std::string_view text, std::size_t at = 0) : text_(text), at_(at) {}

  bool ok() const { return error_.isEmpty(); }
  const QString& error() const { return error_; }
  std::size_t At() const { return at_; }
  bool AtEnd();  // only blanks are left

  // What the next value is: '{', '[', '"', 'n' (null), 't'/'f', '-' or a
  // digit for a number; 0 at the end or after a fault.
  char Next();

  // Objects and arrays, member by member:
  //   if (s.Open('{')) while (s.More('}')) { key = s.Key(); ... }
  bool Open(char bracket);
  bool More(char closing);  // false after the closing bracket
  std::string Key();        // a member's name and its colon

  std::optional<std::string> String();
  // A number, or nullopt for null; a fault for anything else.
  std::optional<float> Float();
  std::optional<double> Double();
  bool Null();  // reads a null if one comes next
  QJsonValue Value();
  void Skip();
  // Skips an array of numbers and nulls; its length, or -1 when an element
  // is something else (the array is still skipped).
  long long SkipNumberArray();

  void Fail(const QString& what);

 private:
  void Blanks();
  bool Literal(std::string_view word);
  std::string_view NumberText();
  template <typename T>
  std::optional<T> Number();
  std::string_view text_;
  std::size_t at_;
  QString error_;
  int depth_ = 0;
  bool first_ = false;  // just inside a bracket: no comma before the member
};

}  // namespace zph
