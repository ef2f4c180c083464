/*
 * Reads a projected coordinate system from well-known text and converts a job's coordinates into
 * it. ParsePlacement has WktReader build a tree of nodes, then takes from it the unit of the axes
 * and, if a remark gives one, the origin. FrameOf combines these with the job's SCALE into an
 * origin and a factor, which WorldText applies to a coordinate and PlacementMembers writes as JSON
 * text. Numbers are read by ReadDouble and printed by DoubleText, so a written double reads back
 * to the same value.
 */
#include "model/results/placement.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "model/results/number_text.h"
#include "model/results/results_json.h"

namespace kestrel::results {
namespace {

constexpr std::string_view kOriginRemark = "ZPH origin X=";

// A node of well-known text: KEYWORD[value, value, NODE[...], ...]. Values
// are quoted texts (without their quotes), numbers and bare words.
struct Node {
  std::string keyword;
  std::vector<std::string> values;
  std::vector<Node> children;

  // Looks at direct children only and returns the first that has either keyword. The pointer leads
  // into children, so it lasts only as long as this node stays unchanged.
  const Node* Child(std::string_view a, std::string_view b = {}) const {
    for (const Node& c : children)
      if (c.keyword == a || (!b.empty() && c.keyword == b)) return &c;
    return nullptr;
  }
};

// A recursive reader with one position, at_, for all its methods. A failed read leaves at_ where
// it stopped, and Fail reports that place counted from 1.
class WktReader {
 public:
  explicit WktReader(std::string_view text) : text_(text) {}

  bool Read(Node& root, std::string* error) {
    Skip();
    if (!ReadNode(root)) return Fail(error);
    Skip();
    if (at_ != text_.size()) return Fail(error);
    return true;
  }

 private:
  bool Fail(std::string* error) const {
    *error = "it is not a coordinate system in well-known text (at character " + std::to_string(at_ + 1) + ")";
    return false;
  }
  void Skip() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  // Takes keywords, bare words and numbers such as -1.5e+3 alike; whether it is a number is
  // settled only when ReadDouble reads it.
  bool Word(std::string& out) {
    const std::size_t start = at_;
    while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_' ||
                                  text_[at_] == '.' || text_[at_] == '-' || text_[at_] == '+'))
      ++at_;
    out = std::string(text_.substr(start, at_ - start));
    return !out.empty();
  }
  bool Quoted(std::string& out) {
    ++at_;  // the opening quote; a doubled quote stands for one
    out.clear();
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c != '"') {
        out += c;
        continue;
      }
      // A second quote right after the first is part of the text: "a""b" reads as a"b. Any other
      // character after a quote means the text has ended.
      if (at_ < text_.size() && text_[at_] == '"') {
        out += '"';
        ++at_;
        continue;
      }
      return true;
    }
    return false;
  }
  bool ReadNode(Node& node) {
    if (!Word(node.keyword) || !std::isalpha(static_cast<unsigned char>(node.keyword[0]))) return false;
    Skip();
    if (at_ >= text_.size() || (text_[at_] != '[' && text_[at_] != '(')) return false;
    ++at_;
    for (;;) {
      Skip();
      if (at_ >= text_.size()) return false;
      if (text_[at_] == '"') {
        std::string value;
        if (!Quoted(value)) return false;
        node.values.push_back(std::move(value));
      } else {
        // A word may be a value or the keyword of a child, and only the next character tells. For
        // a child the position goes back to the word's start, because ReadNode reads the keyword
        // itself.
        const std::size_t start = at_;
        std::string word;
        if (!Word(word)) return false;
        Skip();
        if (at_ < text_.size() && (text_[at_] == '[' || text_[at_] == '(')) {
          at_ = start;
          node.children.emplace_back();
          // The reference to the new child stays valid, since the recursion adds only to that
          // child's own list.
          if (!ReadNode(node.children.back())) return false;
        } else {
          node.values.push_back(std::move(word));
        }
      }
      Skip();
      if (at_ >= text_.size()) return false;
      const char c = text_[at_++];
      if (c == ']' || c == ')') return true;
      if (c != ',') return false;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// The conversion factor of a unit node: UNIT["metre",1] or LENGTHUNIT["US survey foot",0.30480060960121].
bool UnitFactor(const Node* unit, double* metres) {
  // The first value is the unit's name, the second its length in metres. It must be above zero
  // because FrameOf divides by it.
  return unit && unit->values.size() >= 2 && ReadDouble(unit->values[1], metres) && *metres > 0;
}

// "ZPH origin X=611000.5 Y=5339000.25" -> the two numbers.
void ReadOrigin(const Node& root, Placement& p) {
  const Node* remark = root.Child("REMARK");
  // A remark that does not begin with the expected words is no error; the origin just keeps its
  // default.
  if (!remark || remark->values.empty() || remark->values[0].rfind(kOriginRemark, 0) != 0) return;
  const std::string_view rest = std::string_view(remark->values[0]).substr(kOriginRemark.size());
  const auto y = rest.find(" Y=");
  double x0 = 0, y0 = 0;
  // For "611000.5 Y=5339000.25" the mark is found at 8, so X is the first 8 characters and Y
  // starts at 11. Both are read into locals first, so the placement gets both or neither.
  if (y == std::string_view::npos || !ReadDouble(rest.substr(0, y), &x0) || !ReadDouble(rest.substr(y + 3), &y0))
    return;
  p.originX = x0;
  p.originY = y0;
}

// The double nearest to the float's shortest text: 0.3048 stays 0.3048, where a plain widening
// would give about 0.3048000038. A value without a text gives 0.
double AsTyped(float value) {
  const std::string text = NumberText(value);
  double d = 0;
  ReadDouble(text, &d);
  return d;
}

}  // namespace

std::optional<Placement> ParsePlacement(std::string_view text, std::string* error) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  Node root;
  if (!WktReader(text).Read(root, error)) return std::nullopt;
  const std::string& k = root.keyword;
  // Matched exactly, capitals included; the position in a reader's error counts from the trimmed
  // text.
  if (k != "PROJCRS" && k != "PROJECTEDCRS" && k != "PROJCS") {
    *error = "its coordinate system (" + k + ") is not a projected one";
    return std::nullopt;
  }
  Placement p;
  p.name = root.values.empty() ? "" : root.values[0];
  // The unit of the axes: the CRS's own (WKT1 UNIT, WKT2 LENGTHUNIT after
  // the axes), else the first axis's.
  bool unit = UnitFactor(root.Child("LENGTHUNIT", "UNIT"), &p.metresPerUnit);
  if (!unit)
    if (const Node* axis = root.Child("AXIS")) unit = UnitFactor(axis->Child("LENGTHUNIT", "UNIT"), &p.metresPerUnit);
  if (!unit) {
    *error = "its coordinate system names no unit of length";
    return std::nullopt;
  }
  // Keeps the text as given, apart from the blanks around it, and does not rebuild it from the
  // nodes.
  p.wkt = std::string(text);
  ReadOrigin(root, p);
  return p;
}

// The factor is CRS units per length unit of the job: a SCALE of 0.3048 with a CRS in metres gives
// 0.3048.
WorldFrame FrameOf(const Placement& placement, float SCALE) {
  return {placement.originX, placement.originY, AsTyped(SCALE) / placement.metresPerUnit};
}

// True only if the whole text is a number: from_chars takes no leading blank or plus sign, and
// anything left over fails. For "12x" *out is already 12 when the result is false, so use it only
// on true.
bool ReadDouble(std::string_view text, double* out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
  return ec == std::errc() && end == text.data() + text.size();
}

std::string DoubleText(double value) {
  char buffer[400];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

// With origin 611000.5 and factor 0.5, "3" gives "611002". Empty or unreadable text gives an empty
// result.
std::string WorldText(double origin, double perLengthUnit, std::string_view valueText) {
  double value = 0;
  if (valueText.empty() || !ReadDouble(valueText, &value)) return "";
  return DoubleText(origin + value * perLengthUnit);
}

// Returns members without outer braces, to be set between others in the results head. The name and
// the well-known text go through Dump because their quotes need escaping. CsvMerged reads the
// origin back under these same keys, so they must change together.
std::string PlacementMembers(const Placement& placement, const WorldFrame& frame) {
  const Json crs = {{"name", placement.name}, {"wkt", placement.wkt}};
  return "\"crs\":" + Dump(crs) + ",\"origin\":{\"x\":" + DoubleText(frame.originX) + ",\"y\":" +
         DoubleText(frame.originY) + ",\"crs_units_per_length_unit\":" + DoubleText(frame.perLengthUnit) + "}";
}

}  // namespace kestrel::results
