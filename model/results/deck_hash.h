// The fingerprint of a deck in its results file: SHA-256 of its bytes, as
// 64 lower-case hex digits.
#pragma once

#include <string>
#include <string_view>

namespace kestrel::results {

std::string Sha256Hex(std::string_view bytes);

}  // namespace kestrel::results
