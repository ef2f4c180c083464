// Kestrel merge -o OUT.json|OUT.csv SHARD.json...: the results of a job computed in
// shards, joined into the results file of the whole job. Returns 0, or 2
// with a message naming the files when the shards cannot be merged (then no
// OUT file is left).
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace kestrel::cli {

int RunMerge(std::span<const std::string> args, std::ostream& err);

}  // namespace kestrel::cli
