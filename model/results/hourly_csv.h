// The hourly table of a year (`--hourly FILE.csv`): one row per computed
// hour and receptor, `time,receptor,name,x,y,concentration` (the receptor's
// number in the deck, its name, its coordinates as the deck gives them and
// the hour's total with background), then the link shares `--shares` asks
// for: none; `top N`, the N largest as link_1,share_1 .. link_N,share_N
// (largest first, the lower link first on a tie); or all, one column per
// link named as in the results files (share_1_main_st). Rows are formatted on the computing threads and
// streamed in time order; the file holds no more than one block of hours
// in memory. RFC 4180 with CR LF rows.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "model/results/year_file.h"

namespace kestrel::results {

struct HourlyShares {
  enum class Kind { kNone, kTop, kAll };
  Kind kind = Kind::kNone;
  int top = 0;  // kTop: N >= 1
};

// `job`: the receptors the year computes, the deck's receptor base + i + 1.
std::unique_ptr<YearFile> OpenHourlyFile(const std::filesystem::path& path, const Job& job, int receptorBase,
                                           HourlyShares shares, std::string* error);

}  // namespace kestrel::results
