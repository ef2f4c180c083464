// A fixed-length text field, blank padded on the right, as the deck holds it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kestrel {

template <std::size_t N>
struct FixedText {
  std::array<char, N> chars;
  FixedText() { chars.fill(' '); }
  void Assign(std::string_view s) {
    chars.fill(' ');
    for (std::size_t i = 0; i < N && i < s.size(); ++i) chars[i] = s[i];
  }
  std::string_view view() const { return {chars.data(), N}; }
};

}  // namespace kestrel
