// A shard's results file checked whole before any of it is merged: JSON
// throughout, every key the merge reads or copies present with its type,
// counts and ranges whole numbers in range, receptors and links as many as
// its head says. Keys the merge does not know are let through.
#pragma once

#include <string>
#include <string_view>

namespace kestrel::merge {

// Throws MergeRefused naming `path` and the first fault found.
void CheckShard(std::string_view text, const std::string& path);

}  // namespace kestrel::merge
