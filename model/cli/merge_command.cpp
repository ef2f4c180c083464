#include "model/cli/merge_command.h"

#include <vector>

#include "model/files/atomic_file.h"
#include "model/files/file_identity.h"
#include "model/results/json_spans.h"
#include "model/merge/merge.h"
#include "model/merge/shard_text.h"
#include "model/merge/statistics_merge.h"

namespace kestrel::cli {
namespace {

// "(usage: Kestrel merge -o OUT.json|OUT.csv SHARD.json...)"
std::string Usage() { return "(usage: Kestrel merge -o " + results::FormatFiles("OUT", "|") + " SHARD.json...)"; }

int Refuse(std::ostream& err, const std::string& message) {
  err << "Kestrel merge: " << message << '\n';
  err.flush();
  return 2;
}

// A year's statistics file, told by its head; anything else is left to the
// merge of results files, which names what is wrong with it.
bool IsStatisticsFile(const std::string& path) {
  try {
    return merge::IsStatisticsText(merge::ReadShardText(path));
  } catch (const merge::MergeRefused&) {
    return false;
  }
}

}  // namespace

int RunMerge(std::span<const std::string> args, std::ostream& err) {
  std::string output;
  std::vector<std::string> shards;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-o" || arg == "--output") {
      if (i + 1 == args.size()) return Refuse(err, "-o needs the merged results file");
      output = args[++i];
    } else if (arg.rfind("--output=", 0) == 0) {
      output = arg.substr(9);
    } else if (!arg.empty() && arg[0] == '-') {
      return Refuse(err, "unknown option '" + arg + "' " + Usage());
    } else {
      shards.push_back(arg);
    }
  }
  if (output.empty()) return Refuse(err, "-o OUT.json names the merged results " + Usage());
  if (shards.empty()) return Refuse(err, "no shard results to merge");
  const results::ResultsFormat* format = results::FormatOfFile(output);
  if (!format)
    return Refuse(err, "merged results file " + files::QuotedPath(output) + " must end in " +
                           results::FormatFiles("", " or "));
  // The same file under any spelling: ./, a full path, a link.
  for (const std::string& shard : shards)
    if (files::SameFile(shard, output))
      return Refuse(err, "will not write " + files::QuotedPath(output) + " over the shard " + files::QuotedPath(shard));

  // Every shard read and checked before the merged file is begun; whatever
  // goes wrong after, the file is dropped and an earlier one kept.
  try {
    files::AtomicFile file(output);
    std::string error;
    if (IsStatisticsFile(shards.front())) {
      const merge::StatisticsMerge statisticsMerge(shards);
      if (!file.Open(&error)) return Refuse(err, error);
      statisticsMerge.Write(*format, file.stream());
    } else {
      const merge::ShardMerge shardMerge(shards);
      if (!file.Open(&error)) return Refuse(err, error);
      shardMerge.Write(*format, file.stream());
    }
    if (!file.Commit(&error)) return Refuse(err, error);
  } catch (const merge::MergeRefused& e) {
    return Refuse(err, e.what());
  } catch (const results::JsonSyntaxError& e) {
    return Refuse(err, std::string("a shard is damaged: ") + e.what());
  } catch (const std::exception& e) {
    return Refuse(err, std::string("cannot merge: ") + e.what());
  }
  return 0;
}

}  // namespace kestrel::cli
