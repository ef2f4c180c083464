/*
 * Scans JSON by moving one offset, at_, through a view of the text, which must therefore outlive
 * the scanner. Next peeks at the coming value and the readers choose their branch by it; Value and
 * Skip recurse through containers with Open, More and Key. Nested containers share first_ and
 * depth_, so the calls must pair up: after Open, call More until it is false, and read exactly one
 * member after each true. A fault moves at_ to the end, which makes the enclosing loops finish by
 * themselves.
 */
#include "editor/results/json_scanner.h"

#include <QJsonArray>
#include <QJsonObject>

#include <charconv>
#include <limits>

namespace zph {
namespace {

// Value and Skip call themselves once per level, so this bounds the stack they use: 200 open
// brackets pass, the next one is a fault.
constexpr int kMaxDepth = 200;

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool NumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// The lead byte's high bits tell the length and each later byte carries six bits: 0xE9 becomes C3
// A9.
void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace

// The message must take at_ before it is moved. At the end Next gives 0, so More returns false and
// loops over members stop.
void JsonScanner::Fail(const QString& what) {
  if (ok()) error_ = QStringLiteral("%1 at byte %2").arg(what).arg(at_);
  at_ = text_.size();
}

void JsonScanner::Blanks() {
  while (at_ < text_.size() && Blank(text_[at_])) ++at_;
}

// Also true after a fault, as Fail moves at_ to the end; test ok() to tell the two apart.
bool JsonScanner::AtEnd() {
  Blanks();
  return at_ >= text_.size();
}

char JsonScanner::Next() {
  Blanks();
  if (!ok() || at_ >= text_.size()) return 0;
  return text_[at_];
}

bool JsonScanner::Open(char bracket) {
  if (Next() != bracket) {
    Fail(bracket == '{' ? QStringLiteral("an object was expected") : QStringLiteral("a list was expected"));
    return false;
  }
  if (++depth_ > kMaxDepth) {
    Fail(QStringLiteral("values are nested too deep"));
    return false;
  }
  ++at_;
  first_ = true;
  return true;
}

// After a comma it returns true without looking for the closing bracket, so "[1,]" becomes a fault
// when the missing value is read.
bool JsonScanner::More(char closing) {
  const char c = Next();
  if (c == closing) {
    ++at_;
    --depth_;
    // The container just closed was itself a member of the outer one. An empty one leaves first_
    // set, and without this "[[] 1]" would pass with no comma.
    first_ = false;
    return false;
  }
  if (!first_) {
    if (c != ',') {
      Fail(c == 0 ? QStringLiteral("the text ends early") : QStringLiteral("a comma was expected"));
      return false;
    }
    ++at_;
  }
  first_ = false;
  if (Next() == 0) {
    Fail(QStringLiteral("the text ends early"));
    return false;
  }
  return ok();
}

std::string JsonScanner::Key() {
  std::optional<std::string> key = String();
  if (!key) return {};
  if (Next() != ':') {
    Fail(QStringLiteral("a colon was expected"));
    return {};
  }
  ++at_;
  return *key;
}

std::optional<std::string> JsonScanner::String() {
  if (Next() != '"') {
    Fail(QStringLiteral("a text was expected"));
    return std::nullopt;
  }
  ++at_;
  std::string out;
  while (at_ < text_.size()) {
    const char c = text_[at_++];
    if (c == '"') {
      first_ = false;
      return out;
    }
    // The cast keeps UTF-8 bytes from 0x80 up, negative where char is signed, from being taken for
    // control characters.
    if (static_cast<unsigned char>(c) < 0x20) break;
    if (c != '\\') {
      out += c;
      continue;
    }
    if (at_ >= text_.size()) break;
    const char e = text_[at_++];
    switch (e) {
      case '"': case '\\': case '/': out += e; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        auto hex = [this](unsigned* v) {
          if (at_ + 4 > text_.size()) return false;
          const auto r = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, *v, 16);
          if (r.ptr != text_.data() + at_ + 4) return false;
          at_ += 4;
          return true;
        };
        unsigned code = 0;
        if (!hex(&code)) break;
        if (code >= 0xD800 && code < 0xDC00 && at_ + 2 <= text_.size() && text_[at_] == '\\' && text_[at_ + 1] == 'u') {
          at_ += 2;
          unsigned low = 0;
          if (!hex(&low)) break;
          // Each half of the pair carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) +
          // 0x200 = 0x1F600.
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(out, code);
        continue;
      }
      default:
        Fail(QStringLiteral("a text holds an unknown escape"));
        return std::nullopt;
    }
  }
  Fail(QStringLiteral("a text is not closed"));
  return std::nullopt;
}

// Takes the longest run of number characters without checking its form; "1-2" is returned whole,
// and Number refuses it because from_chars stops early.
std::string_view JsonScanner::NumberText() {
  const char c = Next();
  if (c != '-' && (c < '0' || c > '9')) {
    Fail(QStringLiteral("a number was expected"));
    return {};
  }
  const std::size_t start = at_;
  while (at_ < text_.size() && NumberChar(text_[at_])) ++at_;
  return text_.substr(start, at_ - start);
}

// Compares at at_ itself, so callers must have skipped blanks with Next.
bool JsonScanner::Literal(std::string_view word) {
  if (text_.substr(at_, word.size()) != word) return false;
  at_ += word.size();
  return true;
}

// False means either another value, with only blanks passed over, or a misspelt word, which is
// also a fault.
bool JsonScanner::Null() {
  if (Next() != 'n') return false;
  if (!Literal("null")) Fail(QStringLiteral("an unknown word"));
  return ok();
}

// nullopt stands for null as well as for some faults, and a malformed number still returns a
// value, so callers must test ok().
template <typename T>
std::optional<T> JsonScanner::Number() {
  if (Null()) return std::nullopt;
  const std::string_view t = NumberText();
  if (!ok()) return std::nullopt;
  T value = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), value);
  if (r.ec == std::errc::result_out_of_range && r.ptr == t.data() + t.size()) {
    // Beyond the type's range: too small is zero, too large infinite.
    const bool tiny = t.find("e-") != std::string_view::npos || t.find("E-") != std::string_view::npos;
    // from_chars leaves `value` untouched when out of range, so the result is made here: read as
    // float, "-1e60" gives minus infinity and "1e-60" gives 0.
    const T magnitude = tiny ? T(0) : std::numeric_limits<T>::infinity();
    return t.front() == '-' ? -magnitude : magnitude;
  }
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) Fail(QStringLiteral("a number is malformed"));
  return value;
}

std::optional<float> JsonScanner::Float() { return Number<float>(); }
std::optional<double> JsonScanner::Double() { return Number<double>(); }

QJsonValue JsonScanner::Value() {
  switch (Next()) {
    case '{': {
      QJsonObject o;
      if (Open('{'))
        while (More('}')) {
          // Read in its own statement because the order in which insert's arguments are evaluated
          // is not fixed, and the name must be consumed before Value.
          const std::string key = Key();
          // A failed Key returns an empty name, which must not enter the object.
          if (!ok()) break;
          o.insert(QString::fromStdString(key), Value());
        }
      return o;
    }
    case '[': {
      QJsonArray a;
      if (Open('['))
        while (More(']')) a.append(Value());
      return a;
    }
    case '"': {
      const std::optional<std::string> s = String();
      return s ? QJsonValue(QString::fromStdString(*s)) : QJsonValue();
    }
    case 't':
      if (Literal("true")) return true;
      break;
    case 'f':
      if (Literal("false")) return false;
      break;
    case 'n':
      if (Literal("null")) return QJsonValue::Null;
      break;
    case 0:
      Fail(QStringLiteral("the text ends early"));
      return {};
    default: {
      const std::optional<double> d = Double();
      return d ? QJsonValue(*d) : QJsonValue();
    }
  }
  Fail(QStringLiteral("an unknown word"));
  return {};
}

// Walks containers without building Qt objects. Strings are still decoded, so a bad escape met
// here is a fault too.
void JsonScanner::Skip() {
  switch (Next()) {
    case '{':
      if (Open('{'))
        while (More('}')) {
          Key();
          Skip();
        }
      return;
    case '[':
      if (Open('['))
        while (More(']')) Skip();
      return;
    case '"':
      String();
      return;
    default:
      Value();
  }
}

// Numbers are stepped over without conversion, which keeps long arrays quick. "[1,null,3]" gives 3
// and "[]" gives 0; "[1,true]" gives -1 with at_ past the bracket and ok() still true.
long long JsonScanner::SkipNumberArray() {
  if (!Open('[')) return -1;
  long long count = 0;
  bool numbers = true;
  while (More(']')) {
    ++count;
    const char c = Next();
    if (c == '-' || (c >= '0' && c <= '9')) {
      while (at_ < text_.size() && NumberChar(text_[at_])) ++at_;
    } else if (c == 'n') {
      Null();
    } else {
      numbers = false;
      Skip();
    }
  }
  return ok() && numbers ? count : -1;
}

}  // namespace zph
