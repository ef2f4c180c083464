// Kestrel plan --shards N [OPTIONS] DECK: how to cut the job into at most N
// shards of about equal work, one line "RUNS RECEPTORS" per shard (e.g.
// "1-48 1-500"), for a cluster's job array. The deck is read whole and its
// runs outlined, none computed. `Kestrel plan --shards N year DECK --met
// FILE` plans a year in tiles of receptors, each with every hour: lines
// "1-HOURS RECEPTORS". Returns 0; 1 when the deck (or the meteorology file)
// is refused; 2 on a usage error or a file that cannot be read.
#pragma once

#include <ostream>
#include <span>
#include <string>

namespace kestrel::cli {

int RunPlan(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace kestrel::cli
