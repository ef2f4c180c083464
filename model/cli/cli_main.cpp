/*
 * Picks the command to run and hands it the streams, returning its exit status. The first argument
 * is tested for a command word before any option is parsed, so merge, plan and year receive their
 * remaining arguments unparsed. Everything else goes through ParseCommandLine, and the action it
 * settled on decides between help, version, a batch, the classic form and a single deck.
 */
#include "model/cli/cli_main.h"

#include "model/cli/batch_run.h"
#include "model/cli/command_line.h"
#include "model/cli/merge_command.h"
#include "model/cli/plan_command.h"
#include "model/cli/single_run.h"
#include "model/cli/terminal.h"
#include "model/cli/usage.h"
#include "model/cli/year_command.h"
#include "model/dispersion/simd_target.h"
#include "model/driver/kestrel.h"

namespace kestrel::cli {

int Main(std::span<const std::string> args, std::istream& in, std::ostream& out, std::ostream& err) {
  // The commands of a job in shards; a deck of such a name is written ./merge.
  if (!args.empty() && args[0] == "merge") return RunMerge(args.subspan(1), err);
  if (!args.empty() && args[0] == "plan") return RunPlan(args.subspan(1), out, err);
  if (!args.empty() && args[0] == "year") return RunYear(args.subspan(1), in, out, err);
  const ParseResult parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    err << "Kestrel: " << parsed.error << '\n';
    return 2;
  }
  const CommandLine& line = parsed.line;
  SimdTarget simd;
  // Set before any deck runs, a batch's included. StoreSimd has already accepted the name; without
  // --simd the target is left untouched.
  if (!line.simd.empty() && ParseSimdTarget(line.simd, simd)) SetSimdTarget(simd);
  const bool typedDeck = line.decks.empty() || (line.decks.size() == 1 && line.decks[0] == "-");
  switch (line.action) {
    case Action::kHelp:
      out << UsageText();
      return 0;
    case Action::kVersion:
      out << VersionText();
      return 0;
    case Action::kBatch:
      return RunBatch(line, err);
    case Action::kClassic:
    case Action::kSingle:
      break;
  }
  // The run would otherwise wait silently for typed input, so the hint is flushed before reading
  // starts.
  if (typedDeck && StdinIsTerminal()) {
    err << TerminalHint();
    err.flush();
  }
  if (line.action == Action::kClassic) return RunKestrel(in, out, err);
  return RunSingle(line, in, out, err);
}

}  // namespace kestrel::cli
