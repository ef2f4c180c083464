// A year of hourly meteorology for benchmarks and tests, as a surface file:
// a diurnal cycle of unstable days and stable nights, windy spells, a few
// calm hours and a few missing ones, over `days` days from 1 January of
// `year`. The same arguments give the same bytes on every machine.
#pragma once

#include <cstdint>
#include <string>

namespace kestrel::bench {

std::string SurfaceYear(int year, int days, std::uint32_t seed = 7);

}  // namespace kestrel::bench
