/*
 * Cuts JSON text into views of its parts without converting any value. A Scanner moves one
 * position forward through the text, and Members and Elements drive it over one level, taking
 * nested values whole. The views point into the caller's text, which must outlive them. Where the
 * scan cannot go on, a JsonSyntaxError gives the byte position, counted from 1.
 */
#include "model/results/json_spans.h"

#include <string>

namespace kestrel::results {
namespace {

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' || text_[pos_] == '\r' || text_[pos_] == '\t'))
      ++pos_;
  }
  bool AtEnd() {
    SkipBlanks();
    return pos_ == text_.size();
  }
  // Skips blanks first, so Expect and Take also accept blanks before their character. It throws at
  // the end of the text, where AtEnd returns true.
  char Peek() {
    SkipBlanks();
    if (pos_ == text_.size()) Fail("unexpected end");
    return text_[pos_];
  }
  void Expect(char c) {
    if (Peek() != c) Fail(std::string("expected '") + c + "'");
    ++pos_;
  }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }

  // One whole value; its text.
  std::string_view Value() {
    // Blanks are skipped before start is noted, so they stay out of the returned text.
    SkipBlanks();
    const std::size_t start = pos_;
    const char c = Peek();
    if (c == '"') {
      String();
    } else if (c == '{' || c == '[') {
      Nested();
    } else {
      while (pos_ < text_.size() && std::string_view(",]}: \n\r\t").find(text_[pos_]) == std::string_view::npos) ++pos_;
      // A delimiter stands where a value should: "[1,]" fails here at byte 4, the closing bracket.
      if (pos_ == start) Fail("expected a value");
    }
    return text_.substr(start, pos_ - start);
  }

  // A string; its contents between the quotes.
  std::string_view String() {
    Expect('"');
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != '"') pos_ += text_[pos_] == '\\' ? 2 : 1;
    // A backslash steps over two bytes, so an escaped quote does not end the string; one at the
    // very end carries pos_ past the size, hence >=.
    if (pos_ >= text_.size()) Fail("unterminated string");
    // The length uses pos_ before the increment, which then steps over the closing quote.
    return text_.substr(start, pos_++ - start);
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw JsonSyntaxError(what + " at byte " + std::to_string(pos_ + 1));
  }

 private:
  // An object or array, strings inside skipped whole.
  void Nested() {
    // For {"a":[1]} the depth goes 1, 2, 1, 0. Brackets inside strings never reach the count.
    int depth = 0;
    do {
      if (pos_ >= text_.size()) Fail("unterminated object or array");
      const char c = text_[pos_];
      if (c == '"') {
        String();
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') --depth;
      ++pos_;
    } while (depth > 0);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::vector<Member> Members(std::string_view text) {
  Scanner s(text);
  std::vector<Member> members;
  s.Expect('{');
  if (!s.Take('}')) {
    do {
      Member m;
      m.key = s.String();
      s.Expect(':');
      m.value = s.Value();
      members.push_back(m);
    } while (s.Take(','));
    s.Expect('}');
  }
  if (!s.AtEnd()) s.Fail("text after the object");
  return members;
}

std::vector<std::string_view> Elements(std::string_view text) {
  Scanner s(text);
  std::vector<std::string_view> elements;
  s.Expect('[');
  if (!s.Take(']')) {
    do elements.push_back(s.Value());
    while (s.Take(','));
    s.Expect(']');
  }
  if (!s.AtEnd()) s.Fail("text after the array");
  return elements;
}

// Copies each array from its first element to its last in one piece: "[1, 2]", "[]" and "[3]"
// become "[1, 2,3]". Empty arrays are passed over, so they leave no stray comma.
std::string JoinArrays(const std::vector<std::string_view>& arrays) {
  std::string text = "[";
  for (std::string_view a : arrays) {
    const std::vector<std::string_view> elements = Elements(a);
    if (elements.empty()) continue;
    if (text.size() > 1) text += ',';
    // The elements with what stands between them, as written.
    text += std::string_view(elements.front().data(),
                             elements.back().data() + elements.back().size() - elements.front().data());
  }
  return text + "]";
}

// The first match wins when a key is repeated. Keys are compared as written, escapes included.
std::string_view Find(const std::vector<Member>& members, std::string_view key) {
  for (const Member& m : members)
    if (m.key == key) return m.value;
  return {};
}

}  // namespace kestrel::results
