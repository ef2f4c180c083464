/*
 * Walks a line from one delimiter to the next, keeping the non-empty pieces until the field limit
 * or the line's end.
 */
#include "editor/jobfile/parse_key.h"

namespace zph {

std::vector<std::string> ParseKey(std::string_view line, int maxFields, char delimiter) {
  std::vector<std::string> fields;
  if (maxFields <= 0) return fields;
  std::size_t position = 0;
  while (true) {
    const std::size_t next = line.find(delimiter, position);
    if (next == std::string_view::npos) {
      fields.emplace_back(line.substr(position));
      return fields;
    }
    if (next > position) {
      fields.emplace_back(line.substr(position, next - position));
      if (static_cast<int>(fields.size()) >= maxFields) return fields;
    }
    position = next + 1;
    // A delimiter at the very end adds no empty field: "ab " gives just "ab".
    if (position >= line.size()) return fields;
  }
}

}  // namespace zph
