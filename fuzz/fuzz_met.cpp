// Fuzz target: the readers of a year's input files, bytes in. Any file,
// however broken, must be read or refused with a located message; a file
// read gives a time line no longer than the readers allow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/met/located_error.h"
#include "model/met/met_file.h"
#include "model/year/limits_csv.h"
#include "model/year/time_line.h"
#include "model/year/traffic_profile.h"
#include "model/year/year_deck.h"

namespace {

const kestrel::Job& TwoLinks() {
  static const kestrel::year::YearDeck deck = kestrel::year::ReadYearDeck(
      "Two links\r\n1Carbon Monoxide\r\n100.0 28.0 0.0 0.0 1 2 1.0 1 1 0.0\r\nRecpt 1\r\n30.0 0.0 1.8\r\n"
      "Main St\r\nSide St\r\n1 0 -50 0 50 0 10 0 0 0\r\n1 -50 0 50 0 0 10 0 0 0\r\n11100Base\r\n"
      "1000 500\r\n10 10\r\n");
  return deck.job;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool nitrogenDioxide = data[0] & 1;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    const kestrel::met::MetFile file = kestrel::met::ReadMetFile(bytes, "fuzz", nitrogenDioxide);
    const auto hours = kestrel::year::TimeLine(file, nitrogenDioxide);
    if (hours.empty() || hours.size() > 24u * 366 * 100) std::abort();
  } catch (const kestrel::met::LocatedError& e) {
    if (e.Text().empty()) std::abort();
  }
  try {
    kestrel::year::ReadLimits(bytes, "fuzz");
  } catch (const kestrel::met::LocatedError&) {
  }
  try {
    kestrel::year::TrafficProfile::Read(bytes, "fuzz", TwoLinks());
  } catch (const kestrel::met::LocatedError&) {
  }
  return 0;
}
