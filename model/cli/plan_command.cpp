/*
 * Cuts a job into shards and writes their ranges to `out`, while messages go to `err`. RunPlan
 * takes --shards out of the arguments first and leaves the rest to the parsers of an ordinary run
 * or of a year, then refuses the outputs and ranges that have no place in a plan. An ordinary deck
 * goes through RunKestrel, which fills in a ShardOutline; a year's work is reckoned here from its
 * deck and time line. Both ways end in PlanShards.
 */
#include "model/cli/plan_command.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "model/cli/command_line.h"
#include "model/cli/deck_file.h"
#include "model/cli/year_options.h"
#include "model/met/located_error.h"
#include "model/met/met_file.h"
#include "model/year/time_line.h"
#include "model/year/year_deck.h"
#include "model/driver/kestrel.h"
#include "model/shard/run_units.h"
#include "model/shard/shard_plan.h"

namespace kestrel::cli {
namespace {

int Refuse(std::ostream& err, const std::string& message) {
  err << "Kestrel plan: " << message << '\n';
  err.flush();
  return 2;
}

constexpr const char* kUsage = " (usage: Kestrel plan --shards N [OPTIONS] DECK, or Kestrel plan --shards N year DECK --met FILE)";

// A year's shards are tiles of receptors, each with every hour of the time
// line: "1-H FIRST-LAST" lines, H the hours of the time line.
int PlanYear(std::span<const std::string> args, int wanted, std::ostream& out, std::ostream& err) {
  const YearParse parsed = ParseYearCommandLine(args);
  if (!parsed.error.empty()) return Refuse(err, parsed.error);
  const YearCommandLine& line = parsed.line;
  // No input stream is passed to this function, so the deck must have a path.
  if (line.deck == "-") return Refuse(err, std::string("one deck file is needed") + kUsage);
  if (!line.summary.empty() || !line.results.empty() || !line.hourly.empty() || !line.writeDeck.empty() ||
      !line.receptors.Whole())
    return Refuse(err, std::string("a plan writes no output and holds the whole year") + kUsage);
  std::string deckBytes, metBytes, error;
  if (!ReadDeckFile(line.deck, &deckBytes, &error) || !ReadInputFile(line.met, "meteorology file", &metBytes, &error))
    return Refuse(err, error);
  try {
    const year::YearDeck deck = year::ReadYearDeck(deckBytes);
    // The reader and the time line below are given the same PTYP test, so both treat the hours by
    // one rule.
    const met::MetFile met = met::ReadMetFile(metBytes, line.met, deck.job.PTYP == 2);
    const int hours = static_cast<int>(year::TimeLine(met, deck.job.PTYP == 2).size());
    // One unit spans all the hours, weighted by hours times links: 8760 hours and 100 links give
    // 876000. The cast comes before the product, which is then formed in double and cannot
    // overflow an int.
    const std::vector<RunUnit> units = {{1, hours, static_cast<double>(hours) * deck.job.NLINK}};
    // A deck with canyon links is not cut into tiles, since RunYear refuses to compute only some
    // of its receptors.
    for (const ShardRanges& s : PlanShards(units, deck.job.NRECP, wanted, !deck.job.hasCanyonLink))
      out << s.firstRun << '-' << s.lastRun << ' ' << s.firstReceptor << '-' << s.lastReceptor << '\n';
  } catch (const year::YearRefused& e) {
    err << "Kestrel plan: " << line.deck << ": " << e.what() << '\n';
    return 1;
  } catch (const met::LocatedError& e) {
    err << "Kestrel plan: " << e.Text() << '\n';
    return 1;
  }
  return 0;
}

}  // namespace

int RunPlan(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  // 0 means that --shards was not given, which works because a given value below 1 is refused. If
  // the option is repeated, the last value holds.
  int wanted = 0;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string value;
    // A closing `--shards` with no value after it fails this test and goes into `rest` like an
    // unknown word.
    if (args[i] == "--shards" && i + 1 < args.size()) {
      value = args[++i];
    } else if (args[i].rfind("--shards=", 0) == 0) {
      value = args[i].substr(9);
    } else {
      rest.push_back(args[i]);
      continue;
    }
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), wanted);
    // from_chars stops at the first character that is not part of the number, so "4x" is caught by
    // `end`, while an empty or overflowing value is caught by `ec`.
    if (ec != std::errc() || end != value.data() + value.size() || wanted < 1)
      return Refuse(err, "--shards takes a whole number from 1, not '" + value + "'");
  }
  if (wanted == 0) return Refuse(err, std::string("--shards N is needed") + kUsage);
  // With --shards already taken out, `--shards 4 year DECK` and `year --shards 4 DECK` both have
  // "year" in front here.
  if (!rest.empty() && rest[0] == "year") return PlanYear(std::span<const std::string>(rest).subspan(1), wanted, out, err);
  const ParseResult parsed = ParseCommandLine(rest);
  if (!parsed.error.empty()) return Refuse(err, parsed.error);
  const CommandLine& line = parsed.line;
  if (line.action != Action::kSingle || line.decks.size() != 1 || line.decks[0] == "-")
    return Refuse(err, std::string("one deck file is needed") + kUsage);
  if (!line.output.empty() || !line.results.empty() || !line.run.runs.Whole() || !line.run.receptors.Whole())
    return Refuse(err, std::string("a plan writes no report or results and holds the whole job") + kUsage);

  std::string deck, error;
  if (!ReadDeckFile(line.decks[0], &deck, &error)) return Refuse(err, error);
  ShardOutline outline;
  RunOptions options = line.run;
  // RunKestrel fills the outline through this pointer, so `outline` must live until the call
  // returns.
  options.outline = &outline;
  std::istringstream in(deck);
  std::ostringstream report, messages;
  const int status = RunKestrel(in, report, messages, options);
  if (status != 0) {
    // Why the deck was refused, once: the model's line, or else the report, which says it.
    err << (messages.str().empty() ? report.str() + '\n' : messages.str());
    err.flush();
    return status;
  }
  // The messages of an accepted deck go to `err`, and its report is dropped, so that `out` holds
  // nothing but range lines.
  err << messages.str();
  for (const ShardRanges& s : PlanShards(outline.units, outline.receptors, wanted, outline.receptorTiles))
    out << s.firstRun << '-' << s.lastRun << ' ' << s.firstReceptor << '-' << s.lastReceptor << '\n';
  return 0;
}

}  // namespace kestrel::cli
