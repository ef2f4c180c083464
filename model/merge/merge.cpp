/*
 * Merges in two passes. The first reads each shard, checks it and keeps its head, compares it with
 * the first shard, and at the end sorts the shards into blocks of equal runs, refusing overlaps
 * and gaps. The second reads the files again, one block at a time, and hands the joined head and
 * reports to the writer, so the texts of one block at most are in memory together. The blocks
 * point into the plan's vector of shards, which must therefore not change once they are arranged.
 */
#include "model/merge/merge.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "model/files/atomic_file.h"
#include "model/results/json_spans.h"
#include "model/results/merged_writer.h"
#include "model/merge/shard_check.h"
#include "model/merge/shard_text.h"
#include "model/merge/statistics_merge.h"

namespace kestrel::merge {
namespace {

using results::Elements;
using results::Find;
using results::JoinArrays;
using results::JsonSyntaxError;
using results::Member;
using results::MergedWriter;
using results::Members;

struct Span {
  int first = 0, last = 0;
  std::string Text() const { return std::to_string(first) + "-" + std::to_string(last); }
};

// What a shard's head says of it, and the head's members as written.
struct Shard {
  std::string path;
  std::string program, version, deck;  // deck: its fingerprint and counts, as written
  std::string sha256;
  int deckRuns = 0, deckReceptors = 0;
  Span runs, receptors;
  std::vector<std::pair<std::string, std::string>> head;  // every member but the reports
};

std::string Quoted(const std::string& path) { return files::QuotedPath(path); }

Span RangeOf(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() || !value[1].is_number_integer())
    throw std::runtime_error("a range is not [first, last]");
  // get<int> does not check the size; CheckShard has already held both ends to 1 .. INT_MAX.
  return {value[0].get<int>(), value[1].get<int>()};
}

Shard ReadHead(const std::string& path) {
  const std::string text = ReadShardText(path);
  // Asked before CheckShard, so that a year's file is refused for what it is and not by the first
  // results check it fails.
  if (IsStatisticsText(text))
    throw MergeRefused(Quoted(path) + " holds the statistics of a year, not a job's results: a year's shards merge "
                                      "only with each other");
  CheckShard(text, path);
  Shard s;
  s.path = path;
  try {
    const std::vector<Member> members = Members(text);
    // Copied into strings of their own, because `text` is freed on return. The reports stay
    // behind; Write reads them from the file again.
    for (const Member& m : members)
      if (m.key != "reports") s.head.emplace_back(std::string(m.key), std::string(m.value));
    if (Find(members, "reports").empty()) throw std::runtime_error("it holds no reports");
    s.program = nlohmann::json::parse(Find(members, "program")).get<std::string>();
    if (s.program != "Kestrel") throw std::runtime_error("its program is not Kestrel");
    s.version = nlohmann::json::parse(Find(members, "version")).get<std::string>();
    // Kept as text, so that CheckSameJob compares the whole object byte for byte, counts included.
    s.deck = std::string(Find(members, "deck"));
    const nlohmann::json deck = nlohmann::json::parse(s.deck);
    s.sha256 = deck.at("sha256").get<std::string>();
    s.deckRuns = deck.at("runs").get<int>();
    s.deckReceptors = deck.at("receptors").get<int>();
    s.runs = RangeOf(nlohmann::json::parse(Find(members, "runs")));
    s.receptors = RangeOf(nlohmann::json::parse(Find(members, "receptors")));
  } catch (const std::exception& e) {
    throw MergeRefused(Quoted(path) + " is not a results file of a Kestrel job (" + e.what() + ")");
  }
  // CheckShard has seen that both ranges start at 1 or later and run forwards. New here is the
  // limit from the deck: runs 51-100 of a deck with 80 runs are refused.
  const bool inside = 1 <= s.runs.first && s.runs.first <= s.runs.last && s.runs.last <= s.deckRuns &&
                      1 <= s.receptors.first && s.receptors.first <= s.receptors.last &&
                      s.receptors.last <= s.deckReceptors;
  if (!inside)
    throw MergeRefused(Quoted(path) + " holds runs " + s.runs.Text() + " of receptors " + s.receptors.Text() +
                       ", outside the job's " + std::to_string(s.deckRuns) + " runs and " +
                       std::to_string(s.deckReceptors) + " receptors");
  return s;
}

// The constructor passes the first shard as `a` each time; equality with it makes all shards equal
// to one another. The full deck text is compared after fingerprint and version, which give the
// more exact message.
void CheckSameJob(const Shard& a, const Shard& b) {
  if (a.sha256 != b.sha256)
    throw MergeRefused(Quoted(a.path) + " and " + Quoted(b.path) + " come from different decks (sha256 " +
                       a.sha256 + " and " + b.sha256 + ")");
  if (a.version != b.version)
    throw MergeRefused(Quoted(a.path) + " and " + Quoted(b.path) + " come from different versions of Kestrel (" +
                       a.version + " and " + b.version + ")");
  if (a.deck != b.deck)
    throw MergeRefused(Quoted(a.path) + " and " + Quoted(b.path) + " disagree on the job's runs and receptors");
  // A NAME.prj changed between the shards' runs: the merge cannot tell which is right.
  const auto member = [](const Shard& s, std::string_view key) {
    for (const auto& [k, v] : s.head)
      if (k == key) return v;
    // A missing key gives the empty text, which no JSON value is written as, so a shard with a
    // "crs" differs from one without, and two without agree.
    return std::string();
  };
  for (const char* key : {"crs", "origin"})
    if (member(a, key) != member(b, key))
      throw MergeRefused(Quoted(a.path) + " and " + Quoted(b.path) + " place the job differently on the earth (their \"" +
                         key + "\" differ)");
}

// Ranges are closed: 1-10 and 10-20 meet, 1-10 and 11-20 do not.
bool Meet(Span a, Span b) { return a.first <= b.last && b.first <= a.last; }

Span Common(Span a, Span b) { return {std::max(a.first, b.first), std::min(a.last, b.last)}; }

// `order` must be sorted by first run. The inner loop can then stop at the first shard that starts
// after order[a] ends, since the later ones start no earlier; each shard it reaches shares runs
// with order[a]. A file given twice meets its own copy here and is refused.
void CheckNoOverlap(const std::vector<const Shard*>& order) {
  for (std::size_t a = 0; a < order.size(); ++a)
    for (std::size_t b = a + 1; b < order.size() && order[b]->runs.first <= order[a]->runs.last; ++b) {
      const Shard& x = *order[a];
      const Shard& y = *order[b];
      if (Meet(x.receptors, y.receptors))
        throw MergeRefused(Quoted(x.path) + " and " + Quoted(y.path) + " overlap: both hold runs " +
                           Common(x.runs, y.runs).Text() + " of receptors " + Common(x.receptors, y.receptors).Text());
      if (x.runs.first != y.runs.first || x.runs.last != y.runs.last)
        throw MergeRefused(Quoted(x.path) + " holds runs " + x.runs.Text() + " and " + Quoted(y.path) + " runs " +
                           y.runs.Text() + ": shards of the same runs must hold the same run range");
    }
}

// Blocks of shards with the same runs, in run order, each block's tiles in
// receptor order; refuses overlaps and gaps.
std::vector<std::vector<const Shard*>> Arrange(const std::vector<Shard>& shards) {
  // Pointers into the caller's vector, so the sort moves no shard; they hold as long as that
  // vector is not changed.
  std::vector<const Shard*> order;
  for (const Shard& s : shards) order.push_back(&s);
  std::sort(order.begin(), order.end(), [](const Shard* a, const Shard* b) {
    return std::pair(a->runs.first, a->receptors.first) < std::pair(b->runs.first, b->receptors.first);
  });
  CheckNoOverlap(order);
  std::vector<std::vector<const Shard*>> blocks;
  for (const Shard* s : order) {
    // The first run alone decides: CheckNoOverlap has refused shards that share a first run but
    // end apart.
    if (!blocks.empty() && blocks.back().front()->runs.first == s->runs.first)
      blocks.back().push_back(s);
    else
      blocks.push_back({s});
  }
  const int runs = shards.front().deckRuns, receptors = shards.front().deckReceptors;
  // The lowest run not yet covered. With 100 runs and blocks 1-50 and 61-100 it stands at 51 when
  // the second block starts at 61, and 51-60 is named as missing. A start below it cannot occur
  // after CheckNoOverlap.
  int nextRun = 1;
  for (const auto& block : blocks) {
    const Span blockRuns = block.front()->runs;
    if (blockRuns.first > nextRun)
      throw MergeRefused("no shard holds runs " + Span{nextRun, blockRuns.first - 1}.Text() + ": a shard is missing");
    // The same walk over the block's tiles, begun again at 1 because every block must hold all
    // receptors.
    int nextReceptor = 1;
    for (const Shard* s : block) {
      if (s->receptors.first > nextReceptor)
        throw MergeRefused("no shard holds receptors " + Span{nextReceptor, s->receptors.first - 1}.Text() +
                           " of runs " + blockRuns.Text() + ": a shard is missing");
      nextReceptor = s->receptors.last + 1;
    }
    if (nextReceptor <= receptors)
      throw MergeRefused("no shard holds receptors " + Span{nextReceptor, receptors}.Text() + " of runs " +
                         blockRuns.Text() + ": a shard is missing");
    nextRun = blockRuns.last + 1;
  }
  if (nextRun <= runs)
    throw MergeRefused("no shard holds runs " + Span{nextRun, runs}.Text() + ": a shard is missing");
  return blocks;
}

// The reports of one block of runs, their receptors joined tile by tile.
void WriteBlockReports(const std::vector<const Shard*>& tiles, MergedWriter& writer) {
  std::vector<std::string> texts;
  std::vector<std::vector<std::string_view>> reports;
  // `reports` holds views into these texts. Without the reserve a growing vector could move a
  // string and leave its views pointing at freed memory.
  texts.reserve(tiles.size());
  for (const Shard* s : tiles) {
    texts.push_back(ReadShardText(s->path));
    try {
      reports.push_back(Elements(Find(Members(texts.back()), "reports")));
    } catch (const JsonSyntaxError& e) {
      throw MergeRefused(Quoted(s->path) + " is damaged: " + e.what());
    }
    if (reports.back().size() != reports.front().size())
      throw MergeRefused(Quoted(tiles.front()->path) + " and " + Quoted(s->path) + " hold different reports of runs " +
                         s->runs.Text());
  }
  for (std::size_t r = 0; r < reports.front().size(); ++r) {
    const std::vector<Member> lead = Members(reports.front()[r]);
    std::vector<std::string_view> receptors;
    for (std::size_t t = 0; t < tiles.size(); ++t) {
      const std::vector<Member> tile = t == 0 ? lead : Members(reports[t][r]);
      bool same = tile.size() == lead.size();
      // Keys must agree in order, and every value but the receptors byte for byte, since for those
      // the writer gets the first tile's copy alone.
      for (std::size_t m = 0; same && m < lead.size(); ++m)
        same = tile[m].key == lead[m].key && (lead[m].key == "receptors" || tile[m].value == lead[m].value);
      if (!same)
        throw MergeRefused(Quoted(tiles.front()->path) + " and " + Quoted(tiles[t]->path) +
                           " hold different reports of runs " + tiles[t]->runs.Text());
      receptors.push_back(Find(tile, "receptors"));
    }
    writer.Report(lead, receptors);
  }
}

}  // namespace

struct ShardMerge::Plan {
  std::vector<Shard> shards;
  std::vector<std::vector<const Shard*>> blocks;
};

ShardMerge::ShardMerge(const std::vector<std::string>& shardPaths) : plan_(std::make_unique<Plan>()) {
  if (shardPaths.empty()) throw MergeRefused("no shard to merge");
  std::vector<Shard>& shards = plan_->shards;
  for (const std::string& path : shardPaths) {
    shards.push_back(ReadHead(path));
    CheckSameJob(shards.front(), shards.back());
  }
  plan_->blocks = Arrange(shards);
}

// Defined here, where Plan is complete: the unique_ptr cannot delete the incomplete type the
// header declares.
ShardMerge::~ShardMerge() = default;

void ShardMerge::Write(const results::ResultsFormat& format, std::ostream& out) const {
  const auto& blocks = plan_->blocks;
  // The head of the first shard, with the whole job's ranges, receptors, and
  // dropped and warned runs.
  const Shard& first = *blocks.front().front();
  std::vector<std::string_view> receptorsInput, dropped, warnings;
  // Tiles of one block hold different receptors, so the first block gives the whole list; the
  // other blocks cover the same receptors again.
  for (const Shard* s : blocks.front())
    for (const auto& [key, value] : s->head)
      if (key == "receptors_input") receptorsInput.push_back(value);
  // Tiles of one block hold the same runs, so the first tile speaks for all of them; taking each
  // tile would list a dropped run once per tile.
  for (const auto& block : blocks)
    for (const auto& [key, value] : block.front()->head) {
      if (key == "dropped") dropped.push_back(value);
      if (key == "warnings") warnings.push_back(value);
    }
  std::vector<std::pair<std::string, std::string>> head;
  // Follows the first shard's members in their order; those not named below are copied as written.
  // With 120 runs in the deck, "runs" becomes [1,120].
  for (const auto& [key, value] : first.head) {
    std::string text = value;
    if (key == "runs") text = "[1," + std::to_string(first.deckRuns) + "]";
    if (key == "receptors") text = "[1," + std::to_string(first.deckReceptors) + "]";
    if (key == "receptors_input") text = JoinArrays(receptorsInput);
    if (key == "dropped") text = JoinArrays(dropped);
    if (key == "warnings") text = JoinArrays(warnings);
    head.emplace_back(key, std::move(text));
  }

  const std::unique_ptr<MergedWriter> writer = format.openMerged(out);
  writer->Head(head);
  for (const auto& block : blocks) WriteBlockReports(block, *writer);
  writer->End();
}

}  // namespace kestrel::merge
