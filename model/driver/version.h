// The program's version, as --version and the results files give it.
// Semantic versioning (CHANGELOG.md): a change of any computed result, in the
// report or the results files, is a new minor version at least.
#pragma once

#include <string_view>

namespace kestrel {

inline constexpr std::string_view kVersion = "1.2.0";

}  // namespace kestrel
