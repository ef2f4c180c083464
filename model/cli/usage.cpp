/*
 * Builds the texts that the program prints about itself, as strings for the caller to write.
 * UsageText joins fixed text with names taken from the results formats, VersionText hands the
 * build's constants to VersionLine, and TerminalHint chooses its words by platform. No function
 * here keeps state or depends on another having run before it.
 */
#include "model/cli/usage.h"

#include "model/cli/build_commit.h"
#include "model/driver/version.h"
#include "model/results/formats.h"

namespace kestrel::cli {

// The results formats are named as the table of formats has them.
std::string UsageText() {
  using results::FormatFiles;
  using results::FormatNames;
  // Raw literals keep their line breaks and blanks, so what stands here is what the user sees. The
  // spliced names vary in length; they stand where no aligned column follows on the same line,
  // which is why the description of --results-format starts on a line of its own. Text added after
  // a splice should keep to that.
  return R"(Usage: Kestrel [OPTIONS] [DECK]
       Kestrel [OPTIONS] --out-dir DIR DECK...
       Kestrel [OPTIONS] DECK1 DECK2...
       Kestrel merge -o )" + FormatFiles("OUT", "|") + R"( SHARD.json...
       Kestrel plan --shards N [OPTIONS] DECK
       Kestrel year DECK --met FILE [OPTIONS]   (a year of hourly meteorology:
                                                see Kestrel year --help)

Kestrel, the line-source dispersion model: reads a job deck and writes its
paged report. With no arguments the deck comes on standard input and the
report goes to standard output.

  DECK                   the job deck to run; '-' is standard input
  -o, --output FILE      write the report to FILE ('-' is standard output)
      --results FILE     also write the results as data: )" + FormatFiles("FILE", " or ") + R"(
      --out-dir DIR      several decks: write NAME.out for each deck in DIR
                         (without it, beside each deck)
      --results-format )" + FormatNames("|") + R"(
                         several decks: also write )" + FormatFiles("NAME", " or ") + R"(
  -j, --jobs N           run N decks side by side (default: the number of cores)
      --large            size the tables by the deck's counts: up to 10000
                         receptors, 2000 links and 8784 runs per deck and per
                         run group (without it: 20, 20 and 24)
      --threads N        spread each run's computation over N threads
                         (default: the number of cores, one per deck in a
                         batch; the report is the same for every N)
      --simd off|on|sse4|avx2|avx512
                         the computation's vector unit: off is the scalar
                         computation, on the widest the processor has from
                         AVX2 up (the default, or the environment's
                         KESTREL_SIMD); a unit it lacks gives the widest
                         below it. The report is the same for every choice
      --runs A-B         a shard: compute only runs A to B of the deck (whole
                         run groups), exactly as the whole job does
      --receptors C-D    a shard: compute only receptors C to D
  -h, --help             show this help and end
      --version          show the version and end

A report or results file appears only when complete; results are written
only after a normal end, and after a refused deck no results file is left.

Exit status: 0 every deck ran, 1 a deck was refused (the report says why),
2 a usage error or a file that cannot be read or written.

Examples:
  Kestrel examples/sample.dat -o sample.out --results sample.csv
  Kestrel --out-dir reports --results-format json examples/*.dat
  Kestrel --runs 1-12 big.dat -o part1.out --results part1.json
  Kestrel merge -o big.json part1.json part2.json

See also: man kestrel
)";
}

// The values come in as arguments, so each form of the line can be produced whatever this build's
// own constants are.
std::string VersionLine(std::string_view version, std::string_view commit, bool modified) {
  std::string line = "Kestrel " + std::string(version);
  // `modified` counts only beside a commit: with an empty commit the whole parenthesis is left
  // out. The inner brackets are needed because + binds tighter than ?: and would otherwise join
  // the commit to the condition.
  if (!commit.empty()) line += " (commit " + std::string(commit) + (modified ? ", with local changes)" : ")");
  return line + "\n";
}

// The comparison turns the numeric macro into the bool that VersionLine takes.
std::string VersionText() { return VersionLine(kVersion, KESTREL_COMMIT, KESTREL_TREE_MODIFIED != 0); }

std::string TerminalHint() {
#ifdef _WIN32
  // A Windows console takes Ctrl+Z as the end of input only once Enter is pressed.
  const char* end = "Ctrl+Z then Enter";
#else
  // On a Unix terminal Ctrl+D at the start of a line ends the input by itself.
  const char* end = "Ctrl+D";
#endif
  // The first literal is made a std::string because two character pointers cannot be added.
  return std::string("Kestrel: reading the deck from the terminal; end it with ") + end +
         ", or see Kestrel --help\n";
}

}  // namespace kestrel::cli
