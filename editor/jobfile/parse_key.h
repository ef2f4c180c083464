// ParseKey: splits a job-file line at a delimiter (the blank, for every
// caller). Runs of delimiters count as one, leading ones are skipped, at most
// `maxFields` fields are taken and the rest of the line is then ignored. A
// line without any delimiter is one field, even when it is empty.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zph {

std::vector<std::string> ParseKey(std::string_view line, int maxFields, char delimiter = ' ');

}  // namespace zph
