/*
 * Walks the file's hours once, converting each and filling the gaps between them, so that entry k
 * is the hour with serial first + k.
 */
#include "model/year/time_line.h"

namespace kestrel::year {

std::vector<YearHour> TimeLine(const met::MetFile& file, bool nitrogenDioxide) {
  std::vector<YearHour> hours;
  if (file.hours.empty()) return hours;
  const long long first = met::HourSerial(file.hours.front().time);
  hours.reserve(static_cast<std::size_t>(met::HourSerial(file.hours.back().time) - first + 1));
  for (const met::MetHour& h : file.hours) {
    const long long serial = met::HourSerial(h.time);
    // first + hours.size() is the next serial due: after serial 10, a file hour of 13 first adds
    // 11 and 12 as missing.
    for (long long gap = first + static_cast<long long>(hours.size()); gap < serial; ++gap) {
      YearHour lacking{gap, met::FromSerial(gap), {}, 0};
      lacking.met.status = met::HourStatus::kMissing;
      lacking.met.missing = kNotInFile;
      hours.push_back(lacking);
    }
    hours.push_back({serial, h.time, met::ConvertHour(h, nitrogenDioxide), h.line});
  }
  return hours;
}

}  // namespace kestrel::year
