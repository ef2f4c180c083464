// A shard's text read whole, as bytes. A byte that no JSON text holds (a
// control character other than a tab or a line end) ends the reading where
// it is found, so that a device that never ends (/dev/zero, /dev/urandom)
// is refused at once instead of being read until memory runs out.
#pragma once

#include <string>

namespace kestrel::merge {

// Throws MergeRefused naming `path`: it cannot be read, or it holds such a byte.
std::string ReadShardText(const std::string& path);

}  // namespace kestrel::merge
