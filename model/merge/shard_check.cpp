/*
 * Checks a shard's text before the merge uses it. Both entry points first run the whole text
 * through the JSON parser, which keeps nothing, and then walk it as nested Object values whose
 * members are views into that same text. The order matters: the later steps look at first
 * characters and cut off quotes without testing for broken JSON. A fault throws MergeRefused at
 * once, so the first one found ends the work. Text and path must outlive the objects made from
 * them.
 */
#include "model/merge/shard_check.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <iterator>
#include <nlohmann/json.hpp>
#include <vector>

#include "model/files/atomic_file.h"
#include "model/results/json_spans.h"
#include "model/merge/merge.h"

namespace kestrel::merge {
namespace {

using results::Elements;
using results::Find;
using results::JsonSyntaxError;
using results::Member;
using results::Members;

// Syntax only: every event taken, nothing kept.
struct SyntaxCheck {
  std::size_t errorAt = 0;
  // sax_parse needs each of these callbacks; returning true tells it to go on.
  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(std::int64_t) { return true; }
  bool number_unsigned(std::uint64_t) { return true; }
  bool number_float(double, const std::string&) { return true; }
  bool string(std::string&) { return true; }
  bool binary(std::vector<std::uint8_t>&) { return true; }
  bool start_object(std::size_t) { return true; }
  bool key(std::string&) { return true; }
  bool end_object() { return true; }
  bool start_array(std::size_t) { return true; }
  bool end_array() { return true; }
  // Returning false ends the parse and makes sax_parse return false instead of throwing.
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
    errorAt = position;
    return false;
  }
};

// A value already known to be JSON, by its first character.
bool IsNumber(std::string_view v) { return v[0] == '-' || (v[0] >= '0' && v[0] <= '9'); }

// One object of the shard, its members checked by key; `where` names it in
// messages ("reports[2].receptors[7]", "" for the head).
class Object {
 public:
  // `text` must start at its first character with no blank before it, and is kept by view, as is
  // `path`. where_ and path_ are set before the body runs because Fail needs them.
  Object(std::string_view text, std::string where, std::string_view path) : where_(std::move(where)), path_(path) {
    if (text[0] != '{') Fail((where_.empty() ? "the file" : where_) + " is not an object");
    members_ = Members(text);
  }

  // The name grows with each step down: "links" inside "reports[2].receptors[7]" becomes
  // "reports[2].receptors[7].links". Places in brackets count from 0, while the "index" members
  // count from 1.
  std::string Name(std::string_view key) const {
    return where_.empty() ? std::string(key) : where_ + "." + std::string(key);
  }
  [[noreturn]] void Fail(const std::string& what) const {
    throw MergeRefused(files::QuotedPath(std::string(path_)) + " is damaged: " + what);
  }

  // Find gives an empty view for a missing key. A value that is there is never empty: even an
  // empty text is its two quotes.
  bool Has(std::string_view key) const { return !Find(members_, key).empty(); }
  std::string_view Required(std::string_view key) const {
    const std::string_view value = Find(members_, key);
    if (value.empty()) Fail(Name(key) + " is missing");
    return value;
  }
  // The characters between the quotes as they stand in the file, escapes not decoded, so
  // comparisons such as the one with "Kestrel" are with the raw spelling.
  std::string_view Text(std::string_view key) const {
    const std::string_view value = Required(key);
    if (value[0] != '"') Fail(Name(key) + " is not a text");
    return value.substr(1, value.size() - 2);
  }
  void NumberOrNull(std::string_view key) const { NumberOrNull(Required(key), Name(key)); }
  // null passes, so a caller that cannot accept it must test IsNumber itself, as CheckShard does
  // for the origin.
  void NumberOrNull(std::string_view value, const std::string& name) const {
    if (value != "null" && !IsNumber(value)) Fail(name + " is not a number");
  }
  int Whole(std::string_view key, int least) const { return Whole(Required(key), Name(key), least); }
  int Whole(std::string_view value, const std::string& name, int least) const {
    long long n = 0;
    // The number must fill the whole value: 12.0 stops at the point and 1e3 at the e, and both are
    // refused. A number too large for long long is reported in ec; the INT_MAX limit keeps the
    // cast below exact.
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
    if (ec != std::errc() || end != value.data() + value.size() || n < least || n > INT_MAX)
      Fail(name + " is not a whole number from " + std::to_string(least) + " to " + std::to_string(INT_MAX) + " (" +
           std::string(value.substr(0, 24)) + ")");
    return static_cast<int>(n);
  }
  std::vector<std::string_view> Array(std::string_view key) const {
    const std::string_view value = Required(key);
    if (value[0] != '[') Fail(Name(key) + " is not an array");
    return Elements(value);
  }
  Object Child(std::string_view key) const { return Object(Required(key), Name(key), path_); }
  const std::vector<Member>& members() const { return members_; }
  Object Element(std::string_view value, std::string_view key, std::size_t i) const {
    return Object(value, Name(key) + "[" + std::to_string(i) + "]", path_);
  }

 private:
  std::vector<Member> members_;
  std::string where_;
  std::string_view path_;
};

struct Span {
  int first = 0, last = 0;
  // 11-20 gives 10. The result stays within int, because SpanOf admits no first below 1.
  int Count() const { return last - first + 1; }
};

Span SpanOf(const Object& head, std::string_view key) {
  const std::vector<std::string_view> ends = head.Array(key);
  if (ends.size() != 2) head.Fail(head.Name(key) + " is not [first, last]");
  // Held to 1 .. INT_MAX and, below, to a forward order, so Count is at least 1. The deck's counts
  // are not looked at here.
  const Span span{head.Whole(ends[0], head.Name(key) + "[0]", 1), head.Whole(ends[1], head.Name(key) + "[1]", 1)};
  if (span.first > span.last) head.Fail(head.Name(key) + " ends before it starts");
  return span;
}

// The elements of array `key`, `count` of them.
std::vector<std::string_view> Counted(const Object& o, std::string_view key, std::size_t count) {
  std::vector<std::string_view> elements = o.Array(key);
  if (elements.size() != count)
    o.Fail(o.Name(key) + " holds " + std::to_string(elements.size()) + " where " + std::to_string(count) +
           " are due");
  return elements;
}

void CheckIndex(const Object& o, std::string_view key, int expected) {
  if (o.Whole(key, 1) != expected) o.Fail(o.Name(key) + " is not " + std::to_string(expected));
}

void CheckReceptorsInput(const Object& head, Span receptors) {
  const std::vector<std::string_view> list = Counted(head, "receptors_input", receptors.Count());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Object r = head.Element(list[i], "receptors_input", i);
    // Numbered over the whole job: in a shard of receptors 11-20 the first element must have index
    // 11.
    CheckIndex(r, "index", receptors.first + static_cast<int>(i));
    r.Text("name");
    for (const char* key : {"x", "y", "z"}) r.NumberOrNull(key);
  }
}

// The number of links.
std::size_t CheckLinksInput(const Object& head) {
  const std::vector<std::string_view> list = head.Array("links_input");
  for (std::size_t j = 0; j < list.size(); ++j) {
    const Object link = head.Element(list[j], "links_input", j);
    // Links are not split between shards, so their index starts at 1 in each.
    CheckIndex(link, "index", static_cast<int>(j) + 1);
    link.Text("name");
    link.Whole("type", 0);
    // Unknown keys are not let through here: every other member of a link must be a number or
    // null, and a new text member would be refused until it is named in this test.
    for (const Member& m : link.members())
      if (m.key != "index" && m.key != "name" && m.key != "type") link.NumberOrNull(m.value, link.Name(m.key));
  }
  return list.size();
}

// The runs dropped or warned of: `what` says why.
void CheckRunNotes(const Object& head, std::string_view key, std::string_view what, Span runs) {
  const std::vector<std::string_view> list = head.Array(key);
  for (std::size_t k = 0; k < list.size(); ++k) {
    const Object d = head.Element(list[k], key, k);
    const int run = d.Whole("run", 1);
    if (run < runs.first || run > runs.last) d.Fail(d.Name("run") + " is outside the shard's runs");
    d.Text("name");
    d.Text(what);
  }
}

void CheckReceptor(const Object& r, int index, std::size_t links) {
  CheckIndex(r, "index", index);
  r.Text("name");
  for (const char* key : {"x", "y", "z", "concentration", "ambient"}) r.NumberOrNull(key);
  if (r.Has("bearing")) r.NumberOrNull("bearing");
  // Either no shares or one for each link: with 3 links, 0 or 3 pass and 2 is refused.
  const std::vector<std::string_view> shares = r.Array("links");
  if (!shares.empty() && shares.size() != links)
    r.Fail(r.Name("links") + " holds " + std::to_string(shares.size()) + " shares for " + std::to_string(links) +
           " links");
  for (std::size_t j = 0; j < shares.size(); ++j)
    r.NumberOrNull(shares[j], r.Name("links") + "[" + std::to_string(j) + "]");
}

void CheckReport(const Object& report, Span runs, Span receptors, std::size_t links) {
  // A new kind of report has to be added to this list, or its shards are refused.
  static constexpr std::string_view kKinds[] = {"standard", "worst-case", "multi-run", "hybrid"};
  if (std::find(std::begin(kKinds), std::end(kKinds), report.Text("kind")) == std::end(kKinds))
    report.Fail(report.Name("kind") + " is not a kind of report");
  report.Text("unit");
  const std::vector<std::string_view> reportRuns = report.Array("runs");
  if (reportRuns.empty()) report.Fail(report.Name("runs") + " is empty");
  for (std::size_t k = 0; k < reportRuns.size(); ++k) {
    const Object run = report.Element(reportRuns[k], "runs", k);
    const int index = run.Whole("index", 1);
    // A report need not name all of the shard's runs, nor in order; each one must lie within the
    // range.
    if (index < runs.first || index > runs.last) run.Fail(run.Name("index") + " is outside the shard's runs");
    run.Text("name");
    run.NumberOrNull("ambient");
  }
  // The receptors, by contrast, must be the shard's full range in order, because WriteBlockReports
  // joins the lists tile after tile.
  const std::vector<std::string_view> list = Counted(report, "receptors", receptors.Count());
  for (std::size_t i = 0; i < list.size(); ++i)
    CheckReceptor(report.Element(list[i], "receptors", i), receptors.first + static_cast<int>(i), links);
}

// JSON throughout; the text from its first value on.
std::string_view CheckSyntax(std::string_view text, const std::string& path) {
  SyntaxCheck syntax;
  // Text after the first value counts as an error too, so a file with something appended is
  // refused.
  if (!nlohmann::json::sax_parse(text, &syntax))
    throw MergeRefused(files::QuotedPath(path) + " is damaged: not JSON at byte " + std::to_string(syntax.errorAt));
  // Object looks at the first character, so leading blanks go. There is a character to find,
  // because blanks alone are not JSON and were refused above.
  return text.substr(text.find_first_not_of(" \t\r\n"));
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A statistics column's name without a year's prefix ("y2010_mean": "mean").
std::string_view WithoutYear(std::string_view column) {
  // Starts at 1 to step over the y. For "y2010_mean" it ends at 5, on the underscore, and the name
  // from 6 on is returned; for "year_mean" it stays at 1 and the name is returned whole, as is an
  // empty one.
  std::size_t digits = 1;
  while (digits < column.size() && column[digits] >= '0' && column[digits] <= '9') ++digits;
  return column.size() > digits && column[0] == 'y' && digits > 1 && column[digits] == '_' ? column.substr(digits + 1)
                                                                                           : column;
}

// Counts and exceedances are whole numbers; times, days, link names and the
// design years texts or null; every other statistic a number or null.
void CheckStatistic(const Object& row, const Member& m) {
  const std::string_view column = WithoutYear(m.key);
  const std::string name = row.Name(m.key);
  // Prefixes are tested before endings, so a column such as "hours_day" would be a count. rfind
  // with position 0 matches at the start alone.
  if (column.rfind("hours_", 0) == 0 || column.rfind("exceedances_", 0) == 0) {
    row.Whole(m.value, name, 0);
  } else if (EndsWith(column, "_time") || EndsWith(column, "_end") || EndsWith(column, "_day") ||
             column == "design_years" || column == "top_link_1" || column == "top_link_2" || column == "top_link_3") {
    if (m.value != "null" && m.value[0] != '"') row.Fail(name + " is not a text");
  } else {
    row.NumberOrNull(m.value, name);
  }
}

}  // namespace

std::vector<std::string> CheckStatisticsShard(std::string_view text, const std::string& path) {
  const Object head(CheckSyntax(text, path), "", path);
  head.Child("deck").Whole("receptors", 1);
  const Span receptors = SpanOf(head, "receptors");
  const std::vector<std::string_view> rows = head.Array("statistics");
  std::vector<std::string> columns;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const Object row = head.Element(rows[k], "statistics", k);
    const std::string where = head.Name("statistics") + "[" + std::to_string(k) + "]";
    const std::vector<Member>& members = row.members();
    // Row 0 sets the columns and then passes the comparison with itself. With no rows the list
    // returned is empty.
    if (k == 0)
      for (const Member& m : members) columns.emplace_back(m.key);
    bool same = members.size() == columns.size();
    for (std::size_t c = 0; same && c < members.size(); ++c) same = members[c].key == columns[c];
    if (!same) row.Fail(where + " has other columns than the first row");
    if (columns.size() < 2 || columns[0] != "receptor_index" || columns[1] != "name")
      row.Fail(where + " does not begin with receptor_index and name");
    CheckIndex(row, "receptor_index", receptors.first + static_cast<int>(k));
    row.Text("name");
    for (std::size_t c = 2; c < members.size(); ++c) CheckStatistic(row, members[c]);
  }
  return columns;
}

void CheckShard(std::string_view text, const std::string& path) {
  const Object head(CheckSyntax(text, path), "", path);
  // Has comes first so that a JSON file without a program is called foreign, not damaged as
  // Required would say.
  if (!head.Has("program") || head.Text("program") != "Kestrel")
    throw MergeRefused(files::QuotedPath(path) + " is not a results file of a Kestrel job (its program is not Kestrel)");
  for (const char* key : {"version", "title", "length_unit"}) head.Text(key);
  const Object deck = head.Child("deck");
  deck.Text("sha256");
  // The ranges against the deck's counts: the merge's own check, which names both.
  deck.Whole("runs", 0);
  deck.Whole("receptors", 1);
  const Span runs = SpanOf(head, "runs"), receptors = SpanOf(head, "receptors");
  const Object pollutant = head.Child("pollutant");
  pollutant.Text("name");
  pollutant.Whole("type", 0);
  pollutant.Text("unit");
  // Either key alone makes both necessary, since Child fails on a missing one.
  if (head.Has("crs") || head.Has("origin")) {
    const Object crs = head.Child("crs");
    crs.Text("name");
    crs.Text("wkt");
    const Object origin = head.Child("origin");
    for (const char* key : {"x", "y", "crs_units_per_length_unit"})
      if (!IsNumber(origin.Required(key))) origin.Fail(origin.Name(key) + " is not a number");
  }
  CheckReceptorsInput(head, receptors);
  const std::size_t links = CheckLinksInput(head);
  CheckRunNotes(head, "dropped", "reason", runs);
  // Absence is accepted for the warnings; "dropped" must be there even when it is empty.
  if (head.Has("warnings")) CheckRunNotes(head, "warnings", "warning", runs);
  const std::vector<std::string_view> reports = head.Array("reports");
  for (std::size_t r = 0; r < reports.size(); ++r) CheckReport(head.Element(reports[r], "reports", r), runs, receptors, links);
}

}  // namespace kestrel::merge
