/*
 * Joins shard statistics in two phases. The constructor reads each path into a Tile, compares it
 * with the first one read, sorts the tiles by first receptor and checks that they run from 1 to
 * the deck's count without gap or overlap. A failure there throws, so Write is only reached with a
 * complete set. Write then sends the first tile's head, its receptor range widened to the deck,
 * and the rows of the tiles in receptor order to the format's writer.
 */
#include "model/merge/statistics_merge.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "model/files/atomic_file.h"
#include "model/merge/merge.h"
#include "model/merge/shard_check.h"
#include "model/merge/shard_text.h"
#include "model/results/json_spans.h"

namespace kestrel::merge {

using results::Member;

struct StatisticsMerge::Tile {
  // The rows are views into `text`, so it must stay unchanged and in place as long as the tile
  // lives. Tiles are held by pointer, so sorting them moves no text.
  std::string path, text;
  std::vector<Member> head;  // every member but the rows
  std::vector<std::string_view> rows;
  std::vector<std::string> columns;  // of the first row
  int first = 0, last = 0, deckReceptors = 0;
};

namespace {

std::string Quoted(const std::string& path) { return files::QuotedPath(path); }

// A count or index as written, not cut to fit an int (4294967299 is no 3).
int WholeNumber(const nlohmann::json& value) {
  // An unsigned value above the range of long long would wrap in the first tests:
  // 18446744073709551615 reads as -1 and passes them. The second test reads it as unsigned and
  // refuses it.
  if (!value.is_number_integer() || value.get<long long>() < INT_MIN || value.get<long long>() > INT_MAX ||
      (value.is_number_unsigned() && value.get<unsigned long long>() > INT_MAX))
    throw std::runtime_error("a range or count is not a whole number that fits (" + value.dump() + ")");
  return value.get<int>();
}

// Anything thrown inside the try becomes a MergeRefused that names the path. ReadShardText and
// CheckStatisticsShard stand outside it, so what they throw passes on as it is.
std::unique_ptr<StatisticsMerge::Tile> ReadTile(const std::string& path) {
  auto t = std::make_unique<StatisticsMerge::Tile>();
  t->path = path;
  t->text = ReadShardText(path);
  try {
    std::string_view rows;
    for (const Member& m : results::Members(t->text))
      if (m.key == "statistics") rows = m.value;
      else t->head.push_back(m);
    // Tested before the general case below, so that a job's results file gets the more telling
    // message.
    if (rows.empty() && !results::Find(t->head, "reports").empty())
      throw std::runtime_error("it holds a job's results: a year's shards merge only with each other");
    if (rows.empty()) throw std::runtime_error("it holds no statistics");
    t->rows = results::Elements(rows);
    // The value is still JSON text, quotes included, so it is parsed before the comparison.
    // Parsing an empty text throws and ends in the same refusal.
    if (nlohmann::json::parse(results::Find(t->head, "kind")) != "year") throw std::runtime_error("it is not a year's");
    const nlohmann::json range = nlohmann::json::parse(results::Find(t->head, "receptors"));
    // at() throws when the value is no array or is too short, which the catch below turns into a
    // refusal.
    t->first = WholeNumber(range.at(0));
    t->last = WholeNumber(range.at(1));
    t->deckReceptors = WholeNumber(nlohmann::json::parse(results::Find(t->head, "deck")).at("receptors"));
  } catch (const std::exception& e) {
    throw MergeRefused(Quoted(path) + " is not a statistics file of a Kestrel year (" + e.what() + ")");
  }
  // From here on 1 <= first <= last, so the row count last - first + 1 cannot overflow an int.
  if (!(1 <= t->first && t->first <= t->last && t->last <= t->deckReceptors))
    throw MergeRefused(Quoted(path) + " holds receptors " + std::to_string(t->first) + "-" + std::to_string(t->last) +
                       ", outside the deck's " + std::to_string(t->deckReceptors));
  // Both ends count: receptors 5-8 need 8 - 5 + 1 = 4 rows.
  if (static_cast<int>(t->rows.size()) != t->last - t->first + 1)
    throw MergeRefused(Quoted(path) + " holds " + std::to_string(t->rows.size()) + " rows for receptors " +
                       std::to_string(t->first) + "-" + std::to_string(t->last));
  t->columns = CheckStatisticsShard(t->text, path);
  return t;
}

// Compares the heads member by member, in file order and as text, so the same members in another
// order, or a number written another way, count as a difference. Only the value of "receptors" may
// differ.
void CheckSameYear(const StatisticsMerge::Tile& a, const StatisticsMerge::Tile& b) {
  bool same = a.head.size() == b.head.size();
  // A differing key ends the loop and gets the general message after it, while a differing value
  // under the same key is named at once.
  for (std::size_t m = 0; same && m < a.head.size(); ++m) {
    same = a.head[m].key == b.head[m].key;
    if (same && a.head[m].key != "receptors" && a.head[m].value != b.head[m].value)
      throw MergeRefused(Quoted(a.path) + " and " + Quoted(b.path) + " are not of the same year: their \"" +
                         std::string(a.head[m].key) + "\" differ");
  }
  if (!same) throw MergeRefused(Quoted(a.path) + " and " + Quoted(b.path) + " are not of the same year");
  // The columns come from the rows, not from the head, so equal heads do not settle them.
  if (a.columns != b.columns)
    throw MergeRefused(Quoted(a.path) + " and " + Quoted(b.path) + " are not of the same year: their columns differ");
}

}  // namespace

// Text that does not parse, or has no usable "kind", answers false instead of throwing.
bool IsStatisticsText(std::string_view text) {
  try {
    return nlohmann::json::parse(results::Find(results::Members(text), "kind")) == "year";
  } catch (const std::exception&) {
    return false;
  }
}

StatisticsMerge::StatisticsMerge(const std::vector<std::string>& shardPaths) {
  if (shardPaths.empty()) throw MergeRefused("no shard to merge");
  for (const std::string& path : shardPaths) {
    // Each tile is compared with the first path given, and that one with itself, which passes. As
    // all then share one "deck" text, the deckReceptors of any tile stands for all of them.
    tiles_.push_back(ReadTile(path));
    CheckSameYear(*tiles_.front(), *tiles_.back());
  }
  std::stable_sort(tiles_.begin(), tiles_.end(), [](const auto& a, const auto& b) { return a->first < b->first; });
  // The lowest receptor not yet covered. With a deck of 10, tiles 1-4 and 5-10 take it from 1 to 5
  // to 11. After 1-4, a tile starting at 4 overlaps, and one starting at 7 leaves 5-6 missing.
  int next = 1;
  for (const auto& t : tiles_) {
    if (t->first < next)
      throw MergeRefused(Quoted(t->path) + " overlaps another shard: both hold receptor " + std::to_string(t->first));
    if (t->first > next)
      throw MergeRefused("no shard holds receptors " + std::to_string(next) + "-" + std::to_string(t->first - 1) +
                         ": a shard is missing");
    next = t->last + 1;
  }
  // The loop sees only gaps in front of a tile, so a gap after the last one is caught here.
  if (next <= tiles_.front()->deckReceptors)
    throw MergeRefused("no shard holds receptors " + std::to_string(next) + "-" +
                       std::to_string(tiles_.front()->deckReceptors) + ": a shard is missing");
}

// Defined here because Tile is incomplete in the header, and deleting through unique_ptr needs the
// whole type.
StatisticsMerge::~StatisticsMerge() = default;

void StatisticsMerge::Write(const results::ResultsFormat& format, std::ostream& out) const {
  const Tile& first = *tiles_.front();
  std::vector<std::pair<std::string, std::string>> head;
  // The heads agree in all but "receptors", so the first tile's serves for all, its members kept
  // in their order. For a deck of 10 the range becomes "[1,10]".
  for (const Member& m : first.head)
    head.emplace_back(std::string(m.key),
                      m.key == "receptors" ? "[1," + std::to_string(first.deckReceptors) + "]" : std::string(m.value));
  const std::unique_ptr<results::MergedStatistics> writer = format.openMergedStatistics(out);
  // The head goes first, then every row in receptor order, then End.
  writer->Head(head);
  for (const auto& t : tiles_)
    for (std::string_view row : t->rows) writer->Row(row);
  writer->End();
}

}  // namespace kestrel::merge
