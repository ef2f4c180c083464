/*
 * Turns the arguments into a CommandLine or the first usage error. The loop in ParseCommandLine
 * sorts decks from options and looks each option up in one table, whose store function checks the
 * value and writes it to its field. Settle runs once after the loop, because whether options fit
 * together and which action applies depend on the full list of decks. Throughout, an empty string
 * means no error.
 */
#include "model/cli/command_line.h"

#include "model/dispersion/simd_target.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string_view>
#include <thread>

namespace kestrel::cli {
namespace {

// Bounds both a given --threads value and the default taken from the cores.
constexpr int kMaxThreads = 1024;

struct Option {
  std::string_view shortName;  // "-o" or ""
  std::string_view longName;   // "--output"
  bool takesValue;
  // Stores the value; returns a usage error or "".
  std::function<std::string(CommandLine&, const std::string&)> store;
};

// A file or folder name; an empty one names nothing and is refused.
std::string StoreName(std::string CommandLine::*field, const char* option, CommandLine& line, const std::string& value) {
  // Reached by --output= as well as by an empty argument after -o.
  if (value.empty()) return std::string(option) + " needs a name, not an empty one";
  line.*field = value;
  return "";
}

std::string StoreJobs(CommandLine& line, const std::string& value) {
  int n = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  // from_chars stops at the first character that is no digit, so the end is compared too: "4x"
  // would otherwise pass as 4. A number too large for int sets ec and is refused as well.
  if (ec != std::errc() || end != value.data() + value.size() || n < 1)
    return "-j needs a whole number of decks of at least 1, not '" + value + "'";
  line.jobs = n;
  return "";
}

std::string StoreThreads(CommandLine& line, const std::string& value) {
  int n = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (ec != std::errc() || end != value.data() + value.size() || n < 1 || n > kMaxThreads)
    return "--threads needs a whole number of threads from 1 to " + std::to_string(kMaxThreads) + ", not '" +
           value + "'";
  line.run.threads = n;
  // Lets Settle tell a chosen count from the default, even when the two are equal.
  line.threadsGiven = true;
  return "";
}

// The computation's threads when --threads is not given: one per core.
int CoreCount() {
  // The standard library may return 0 when the count is unknown; one thread is used then.
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(std::min<unsigned>(n, kMaxThreads));
}

std::string StoreSimd(CommandLine& line, const std::string& value) {
  // The parsed target only proves the name valid and is dropped; the name itself is stored, and
  // Main parses it again to set the target.
  SimdTarget target;
  if (!ParseSimdTarget(value, target)) return "--simd must be on, off, sse4, avx2 or avx512, not '" + value + "'";
  line.simd = value;
  return "";
}

// "A-B", 1 <= A <= B: a shard's runs or receptors.
std::string StoreRange(Range RunOptions::*field, const char* what, CommandLine& line, const std::string& value) {
  const std::string usage = std::string("--") + what + " takes FIRST-LAST, whole numbers from 1 with FIRST <= LAST, not '" +
                            value + "'";
  // Splits at the first dash: "3-7" gives 3 and 7. "-3-7" leaves an empty first part, and "3--7"
  // makes the second part -7, so both are refused below.
  const auto dash = value.find('-');
  if (dash == std::string::npos) return usage;
  int bounds[2] = {0, 0};
  const std::string parts[2] = {value.substr(0, dash), value.substr(dash + 1)};
  for (int k = 0; k < 2; ++k) {
    const char* begin = parts[k].data();
    const char* end = begin + parts[k].size();
    const auto [stop, ec] = std::from_chars(begin, end, bounds[k]);
    if (parts[k].empty() || ec != std::errc() || stop != end || bounds[k] < 1) return usage;
  }
  if (bounds[0] > bounds[1]) return usage;
  // Both bounds belong to the range, so "5-5" names a single run or receptor.
  line.run.*field = Range{bounds[0], bounds[1]};
  return "";
}

std::string StoreResultsFormat(CommandLine& line, const std::string& value) {
  line.resultsFormat = results::FormatNamed(value);
  if (!line.resultsFormat) return "--results-format must be " + results::FormatNames(" or ") + ", not '" + value + "'";
  return "";
}

const std::vector<Option>& Options() {
  using namespace std::placeholders;
  // Built on the first call and kept, so the pointers FindOption returns stay valid. Each
  // std::bind fixes the field and the name used in messages, leaving the line and the value as _1
  // and _2.
  static const std::vector<Option> options = {
      {"-h", "--help", false, [](CommandLine& l, const std::string&) { l.action = Action::kHelp; return std::string(); }},
      {"", "--version", false,
       [](CommandLine& l, const std::string&) { l.action = Action::kVersion; return std::string(); }},
      {"-o", "--output", true, std::bind(StoreName, &CommandLine::output, "-o", _1, _2)},
      {"", "--results", true, std::bind(StoreName, &CommandLine::results, "--results", _1, _2)},
      {"", "--out-dir", true, std::bind(StoreName, &CommandLine::outDir, "--out-dir", _1, _2)},
      {"", "--results-format", true, StoreResultsFormat},
      {"-j", "--jobs", true, StoreJobs},
      {"", "--large", false, [](CommandLine& l, const std::string&) { l.run.large = true; return std::string(); }},
      {"", "--threads", true, StoreThreads},
      {"", "--simd", true, StoreSimd},
      {"", "--runs", true, std::bind(StoreRange, &RunOptions::runs, "runs", _1, _2)},
      {"", "--receptors", true, std::bind(StoreRange, &RunOptions::receptors, "receptors", _1, _2)},
  };
  return options;
}

// Options without a short form hold "" there, which an empty name would match. ParseCommandLine
// takes an empty argument as a deck, so it does not ask for one.
const Option* FindOption(std::string_view name) {
  for (const Option& o : Options())
    if (name == o.shortName || name == o.longName) return &o;
  return nullptr;
}

// The combinations of options, once all are read.
std::string Settle(CommandLine& line) {
  // Help and version skip the checks of combinations, but an option refused while reading has
  // already ended the parse.
  if (line.action == Action::kHelp || line.action == Action::kVersion) return "";
  // One deck with --out-dir is a batch too, and gets its report name from the deck.
  const bool batch = line.decks.size() > 1 || !line.outDir.empty();
  if (!line.results.empty() && !results::FormatOfFile(line.results))
    return "results file '" + line.results + "' must end in " + results::FormatFiles("", " or ");
  if (!batch) {
    if (line.resultsFormat)
      return "--results-format names the results of several decks (with --out-dir or more than one deck); "
             "for one deck use --results FILE";
    // No deck at all also ends here, as in a call with options only; Main then treats the deck as
    // typed on standard input.
    line.action = Action::kSingle;
    return "";
  }
  if (!line.output.empty()) return "-o names the report of one deck; several decks each get NAME.out";
  if (!line.run.runs.Whole() || !line.run.receptors.Whole())
    return "--runs and --receptors name a shard of one deck, not of several";
  if (!line.results.empty())
    return "--results names the results of one deck; for several decks use --results-format " +
           results::FormatNames("|");
  // Only --out-dir can lead here without a deck, since the other way to a batch needs two.
  if (line.decks.empty()) return "--out-dir needs at least one deck";
  for (const std::string& deck : line.decks)
    if (deck == "-") return "standard input ('-') cannot be one of several decks";
  // The batch fills the cores with decks: one thread each unless told otherwise.
  if (!line.threadsGiven) line.run.threads = 1;
  line.action = Action::kBatch;
  return "";
}

}  // namespace

ParseResult ParseCommandLine(std::span<const std::string> args) {
  ParseResult result;
  CommandLine& line = result.line;
  if (args.empty()) return result;  // the classic program
  // Set before the loop so that --threads overwrites it; for a batch, Settle lowers an unchosen
  // count to 1.
  line.run.threads = CoreCount();
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is a deck, standard input, and after "--" even a name with a leading dash is one.
    if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
      line.decks.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // --name=value
    const auto equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    // "--jobs=4" is looked up as "--jobs" with the value "4". Short options are not split, so
    // "-j=4" is unknown as a whole.
    const std::string name = arg.substr(0, equals);
    const Option* option = FindOption(name);
    if (!option) {
      result.error = "unknown option '" + name + "' (see Kestrel --help)";
      return result;
    }
    std::string value;
    if (option->takesValue) {
      if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        // The next argument is taken whatever it looks like: in "-o --large" the report is named
        // "--large". Advancing i keeps it from being read again as a deck or option.
        value = args[++i];
      } else {
        result.error = "option '" + name + "' needs a value (see Kestrel --help)";
        return result;
      }
    } else if (equals != std::string::npos) {
      result.error = "option '" + name + "' takes no value";
      return result;
    }
    result.error = option->store(line, value);
    if (!result.error.empty()) return result;
  }
  // Reached only when every option was stored without error, so Settle sees complete values.
  result.error = Settle(line);
  return result;
}

}  // namespace kestrel::cli
