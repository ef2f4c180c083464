// The program's version, as --version and the results files give it.
#pragma once

#include <string_view>

namespace kestrel {

inline constexpr std::string_view kVersion = "1.1.0";

}  // namespace kestrel
