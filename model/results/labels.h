// The texts the results files share with the report: names as the report
// labels them, the kind of a report, the units.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

#include "model/driver/results_sink.h"

namespace kestrel::results {

std::string Trimmed(std::string_view text);  // without trailing blanks
std::string_view KindName(ReportKind kind);  // "standard", "worst-case", "multi-run", "hybrid"
std::string_view ValueUnit(const Job& job);  // "PPM", or "UG/M**3" for suspended particulate
std::string_view LengthUnit(const Job& job); // "m" or "ft", the unit of the echoed lengths
// The deck's name when the deck names them, else the report's label ("RECPT  1", "LINK A").
// A shard's receptor i is the deck's receptor base + i + 1.
std::string ReceptorName(const Job& job, int i, int base = 0);
std::string LinkName(const Job& job, int j);
// How many receptors' rows of a report a thread formats at a time: some
// 16,000 numbers' worth.
inline int ReceptorsPerTask(const Job& job) { return std::max(1, 16384 / (job.NLINK + 8)); }

}  // namespace kestrel::results
