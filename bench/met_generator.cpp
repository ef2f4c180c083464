/*
 * Builds the file's text hour by hour from one seeded sequence of draws. A windiness drawn once a
 * day, the season and the sun's course set each hour's wind; ustar follows from the wind, and the
 * length from ustar and heat. Adding or removing a draw therefore shifts the values after it.
 */
#include "bench/met_generator.h"

#include <cmath>
#include <cstdio>

namespace kestrel::bench {
namespace {

bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Park and Miller's minimal standard generator, as the deck generator's.
class Draws {
 public:
  // Starts the state between 1 and 2147483646, because a state of 0 would stay 0; seed 7 starts at
  // 8.
  explicit Draws(std::uint32_t seed) : state_(seed % 2147483646u + 1) {}
  double Unit() {
    state_ = static_cast<std::uint32_t>(static_cast<std::uint64_t>(state_) * 48271u % 2147483647u);
    return static_cast<double>(state_ % 10001u) / 10000.0;
  }

 private:
  std::uint32_t state_;
};

}  // namespace

std::string SurfaceYear(int year, int days, std::uint32_t seed) {
  static constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  Draws draw(seed);
  std::string text = "   51.500N     0.100W   GENERATED FOR KESTREL'S BENCHMARKS\n";
  int month = 1, day = 1;
  double spell = 0;  // windiness of the day, drawn each morning
  for (int d = 0; d < days; ++d) {
    const int dayOfYear = d % (Leap(year) ? 366 : 365) + 1;
    if (d > 0 && ++day > kMonthDays[month - 1] + (month == 2 && Leap(year))) {
      day = 1;
      if (++month > 12) month = 1, ++year;
    }
    // Keeps 0.6 of yesterday's value so that windy days cluster: 0.5 followed by a draw of 1 gives
    // 0.7.
    spell = 0.6 * spell + 0.4 * draw.Unit();
    const double season = std::cos(2 * M_PI * (dayOfYear - 200) / 365.0);  // 1 in July
    for (int hour = 1; hour <= 24; ++hour) {
      const double t = hour - 0.5;
      const double sun = t > 6 && t < 19 ? std::sin(M_PI * (t - 6) / 13) * (0.6 + 0.4 * season) : 0;
      double speed = 1.0 + 4.5 * spell + 2.0 * sun + draw.Unit();
      const double direction = std::fmod(200 + 140 * spell + 40 * draw.Unit() + 360, 360);
      const double heat = 280 * sun - 30;
      // Uses the speed before a calm replaces it below, so a calm hour keeps the ustar and length
      // of its windier draw.
      const double ustar = 0.07 * speed + 0.04;
      // L = -u*^3 T rho cp / (k g H), about -92000 u*^3 / H in W/m2.
      double length = -92000 * ustar * ustar * ustar / (std::fabs(heat) < 5 ? 5 : heat);
      if (spell > 0.75) length = (draw.Unit() > 0.5 ? 1 : -1) * (600 + 2000 * draw.Unit());
      const int zic = heat > 0 && sun > 0.2 ? static_cast<int>(1600 * sun) : -999;
      const int zim = static_cast<int>(50 + 100 * speed);
      double kelvin = 278 + 10 * season + 7 * sun;
      // One draw picks at most one special case: 0.01 makes a calm of 0.15, 0.992 prints the speed
      // as 999, and 0.998 prints the length as -99999.
      const double u = draw.Unit();
      if (u < 0.02) speed = 0.3 * u / 0.02;  // calm
      char line[256];
      std::snprintf(line, sizeof line,
                    "%02d %02d %02d %3d %02d %7.1f %6.3f %6.3f %6.3f %5d %5d %8.1f %7.4f %6.2f %6.2f %7.2f %6.1f %6.1f %6.1f %6.1f\n",
                    year % 100, month, day, dayOfYear, hour, heat, ustar, heat > 0 ? 1.5 * sun : -9.0, 0.005, zic,
                    zim, u > 0.995 ? -99999.0 : length, 0.3, 1.5, 0.2, u > 0.99 && u <= 0.995 ? 999.0 : speed,
                    direction, 10.0, kelvin, 2.0);
      text += line;
    }
  }
  return text;
}

}  // namespace kestrel::bench
