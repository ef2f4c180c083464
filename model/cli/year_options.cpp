/*
 * Turns the arguments after `year` into a YearCommandLine or an error text, and holds the help
 * that describes them. ParseYearCommandLine walks the arguments once: file options are stored
 * through a pointer to their field, and the other values go to WholeNumber, ReceptorRange or
 * Shares. Rules that join several options are checked after the loop, so they do not depend on the
 * order of the arguments. RunYear and PlanYear both rely on these checks and look only at the
 * outcome.
 */
#include "model/cli/year_options.h"

#include <charconv>
#include <vector>

#include "model/results/formats.h"
#include "model/statistics/air_quality_limit.h"

namespace kestrel::cli {
namespace {

// True only if the whole text is one number from `least` to `most`: "12x", "+5", " 5" and an empty
// text all fail. `value` may have been changed even when the answer is false, as by "0" where 1 is
// the least, so a caller must not go on with it then.
bool WholeNumber(const std::string& text, int& value, int least, int most) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value >= least && value <= most;
}

// "C-D", 1 <= C <= D.
bool ReceptorRange(const std::string& text, Range& range) {
  // The first dash divides the text, so "1-500" gives 1 and 500. "-5" fails on its empty first
  // half and "1-2-3" on "2-3". Whether the deck has that many receptors cannot be known here.
  const auto dash = text.find('-');
  if (dash == std::string::npos) return false;
  return WholeNumber(text.substr(0, dash), range.first, 1, 1 << 30) &&
         WholeNumber(text.substr(dash + 1), range.last, 1, 1 << 30) && range.first <= range.last;
}

// Returns "" on success and otherwise the error text. `next` is the argument after the value, or
// null when there is none to take; `i` moves on only if that argument is used, so that the
// caller's loop does not read it again.
std::string Shares(const std::string& value, const std::string* next, std::size_t& i, results::HourlyShares& shares) {
  using Kind = results::HourlyShares::Kind;
  std::string count;
  if (value == "none") {
    shares = {Kind::kNone, 0};
    return "";
  }
  if (value == "all") {
    shares = {Kind::kAll, 0};
    return "";
  }
  // "top 3" quoted as one argument arrives here, with the count after the fourth character.
  // Unquoted, the value is "top" and the count is the next argument.
  if (value.rfind("top ", 0) == 0) {
    count = value.substr(4);
  } else if (value == "top" && next) {
    count = *next;
    ++i;
  } else {
    return "--shares takes none, top N or all, not '" + value + "'";
  }
  int n = 0;
  if (!WholeNumber(count, n, 1, 1 << 20)) return "--shares top takes a whole number of links from 1, not '" + count + "'";
  shares = {Kind::kTop, n};
  return "";
}

}  // namespace

YearParse ParseYearCommandLine(std::span<const std::string> args) {
  YearParse parsed;
  YearCommandLine& line = parsed.line;
  std::vector<std::string> decks;
  // Stores the error and returns a copy of `parsed`, so that each refusal below is a single return
  // statement.
  const auto fail = [&](std::string error) {
    parsed.error = std::move(error);
    return parsed;
  };
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is a deck, as is each argument after "--", even one that begins with a dash. The
    // test for an empty argument must stand before arg[0] is read.
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      decks.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Help ends the parse at once, so `--help` works without a deck or --met. A mistake standing
    // before it is still reported first.
    if (arg == "-h" || arg == "--help") {
      line.help = true;
      return parsed;
    }
    if (arg == "--progress") {
      line.progress = true;
      continue;
    }
    // Only long options are split, at their first equals sign: `--met=a=b` names the file "a=b".
    // `-o=x` stays whole and is refused as unknown. With npos, the substr below keeps the entire
    // argument.
    const auto equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, equals);
    // Points at the field of a file option. It stays null for --shares, --threads and --receptors,
    // whose values are parsed further down.
    std::string* text = nullptr;
    if (name == "--met") text = &line.met;
    else if (name == "--profile") text = &line.profile;
    else if (name == "--limits") text = &line.limits;
    else if (name == "-o" || name == "--output") text = &line.summary;
    else if (name == "--results") text = &line.results;
    else if (name == "--hourly") text = &line.hourly;
    else if (name == "--write-deck") text = &line.writeDeck;
    else if (name != "--shares" && name != "--threads" && name != "--receptors")
      return fail("unknown option '" + name + "' (see Kestrel year --help)");
    std::string value;
    if (equals != std::string::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // The next argument is taken as the value even if it begins with a dash, as `-o -` requires.
      value = args[++i];
    } else {
      return fail("option '" + name + "' needs a value (see Kestrel year --help)");
    }
    if (text) {
      // An empty value can come from `--met=` or from a quoted empty argument. Refusing it keeps
      // an empty field meaning that the option was not given.
      if (value.empty()) return fail("option '" + name + "' needs a file name");
      // Standard input is the deck's and standard output the summary's: a
      // file named "-" is ./-.
      if (value == "-" && text != &line.summary)
        return fail("option '" + name + "' needs a file name: '-' stands for standard " +
                    (text == &line.met || text == &line.profile || text == &line.limits
                         ? "input, which only the deck may be read from"
                         : "output, which only the summary may go to (-o -)"));
      *text = value;
    } else if (name == "--shares") {
      // A following argument is offered only if the option was written without an equals sign:
      // `--shares top 3` is read as a count of 3, while `--shares=top` followed by 3 is refused.
      const std::string* next = i + 1 < args.size() && equals == std::string::npos ? &args[i + 1] : nullptr;
      const std::string error = Shares(value, next, i, line.shares);
      if (!error.empty()) return fail(error);
    } else if (name == "--threads") {
      if (!WholeNumber(value, line.threads, 1, 1024))
        return fail("--threads needs a whole number of threads from 1 to 1024, not '" + value + "'");
    } else if (!ReceptorRange(value, line.receptors)) {
      return fail("--receptors takes FIRST-LAST, whole numbers from 1 with FIRST <= LAST, not '" + value + "'");
    }
  }
  // Decks are counted once all arguments are read, so the deck may stand before, between or after
  // the options.
  if (decks.size() != 1) return fail(decks.empty() ? "a year needs its deck (see Kestrel year --help)"
                                                   : "a year runs one deck, not " + std::to_string(decks.size()));
  line.deck = decks[0];
  if (line.met.empty()) return fail("a year needs its meteorology: --met FILE");
  if (!line.results.empty() && !results::FormatOfFile(line.results))
    return fail("statistics file '" + line.results + "' must end in " + results::FormatFiles("", " or "));
  // The null test must come first, since the second lookup reads `name` through the pointer. A
  // known format is not enough: hours.json is refused here though --results would take it.
  if (!line.hourly.empty() && (!results::FormatOfFile(line.hourly) || results::FormatOfFile(line.hourly)->name != "csv"))
    return fail("hourly file '" + line.hourly + "' must end in .csv");
  // An explicit `--shares none` passes without --hourly, as it asks for nothing.
  if (line.shares.kind != results::HourlyShares::Kind::kNone && line.hourly.empty())
    return fail("--shares chooses the link shares of --hourly FILE.csv, which is not given");
  return parsed;
}

std::string YearUsageText() {
  std::string text = R"(Usage: Kestrel year DECK --met FILE [--profile FILE] [--limits FILE]
                    [-o SUMMARY.out] [--results STATS.json|STATS.csv]
                    [--hourly HOURLY.csv] [--shares none|top N|all]
                    [--threads N] [--receptors C-D] [--write-deck FILE]
                    [--progress]

A year of hourly meteorology through the deck's job: every hour a standard
run of the deck's one run (its traffic volumes and emission factors the base
of every hour; its meteorology record is not used), and the statistics the
air-quality standards are written in, per receptor.

  DECK                   the job deck ('-' is standard input); large-job
                         limits apply (10000 receptors, 2000 links)
      --met FILE         the hourly meteorology: a surface file as
                         meteorological preprocessors write it, or a CSV with
                         a header row (time,wind_speed,wind_direction,
                         stability_class or monin_obukhov_length and
                         roughness,mixing_height,temperature[,sigma_theta]
                         [,background][,ozone,no,no2,photolysis_rate])
      --profile FILE     traffic and emission factors by hour and day:
                         link,day,hour,traffic_factor,emission_factor_factor
      --limits FILE      the limits to count exceedances of: period,value
                         (periods 1h, 8h, 24h, year; the pollutant's unit)
  -o, --output FILE      the summary report (default: standard output)
      --results FILE     the statistics, one row per receptor: FILE.json or
                         FILE.csv
      --hourly FILE.csv  every computed hour and receptor: time,receptor,
                         name,x,y,concentration, streamed
      --shares none|top N|all
                         link shares in the hourly file (default none)
      --threads N        compute on N threads (default: the number of cores;
                         every output is the same for every N)
      --receptors C-D    a shard: only receptors C to D (every hour of them)
      --write-deck FILE  the classic deck of the hours computed, one standard
                         run an hour, named by its time
      --progress         progress lines 'progress DONE ALL' (hours of the
                         time line) on standard error
  -h, --help             show this help and end

Limits counted without --limits (United States air-quality standards):
)";
  // The limits are asked of the statistics code and set between the two literals, each indented by
  // two blanks to stand under the heading that ends the first.
  for (const std::string& line : statistics::DefaultLimitLines()) text += "  " + line + "\n";
  text += R"(
Exit status: 0 the year ran, 1 the deck or an input file was refused (the
message names the file, line and column), 2 a usage error or a file that
cannot be read or written. Output files appear only when complete.

Examples:
  Kestrel year city.dat --met city.sfc -o city.out --results city.csv
  Kestrel year city.dat --met week.csv --profile traffic.csv --hourly hours.csv --shares top 3
  Kestrel year city.dat --met city.sfc --receptors 1-500 --results part1.json
  Kestrel merge -o city.json part1.json part2.json
)";
  return text;
}

}  // namespace kestrel::cli
