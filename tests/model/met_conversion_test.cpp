// An hour of meteorology becomes a run's meteorology by one rule for both
// file formats: Golder's class from L and z0 at and around the boundaries
// between the classes, the choice of mixing height, the wind direction's
// standard deviation by class, and calm and missing hours.
#include <gtest/gtest.h>

#include "model/met/hour_conversion.h"
#include "model/met/met_file.h"
#include "model/met/stability_class.h"

namespace kestrel::met {
namespace {

struct ClassCase {
  float L, z0;
  int clas;
};

// Worked by hand from the lines 1/L = a + b log10(z0). At z0 = 1 m the lines
// stand at A -0.096, B -0.037, C -0.002, D 0, E 0.004, F 0.035, so the
// boundaries are 1/L = -0.0665, -0.0195, -0.001, 0.002 and 0.0195; at z0 =
// 0.1 m at A -0.125, B -0.066, C -0.020, D 0, E 0.022, F 0.071.
TEST(GolderClass, ClassesAtAndAroundTheirBoundaries) {
  const ClassCase cases[] = {
      {-15.0f, 1.0f, 1},   {-15.1f, 1.0f, 2},    // A|B at L = -15.04
      {-51.0f, 1.0f, 2},   {-52.0f, 1.0f, 3},    // B|C at L = -51.3
      {-999.0f, 1.0f, 3},  {-1001.0f, 1.0f, 4},  // C|D at L = -1000
      {-1000.0f, 1.0f, 4},                       // on the boundary: the more stable class
      {501.0f, 1.0f, 4},   {499.0f, 1.0f, 5},    // D|E at L = 500
      {500.0f, 1.0f, 5},                         // on the boundary
      {52.0f, 1.0f, 5},    {51.0f, 1.0f, 6},     // E|F at L = 51.3
      {1e6f, 1.0f, 4},     {-1e6f, 1.0f, 4},     // near neutral either way
      {-10.0f, 0.1f, 1},   {-20.0f, 0.1f, 2},   {-50.0f, 0.1f, 3}, {-200.0f, 0.1f, 4},
      {100.0f, 0.1f, 4},   {50.0f, 0.1f, 5},    {20.0f, 0.1f, 6},  {2.0f, 0.1f, 6},
  };
  for (const ClassCase& c : cases) EXPECT_EQ(GolderClass(c.L, c.z0), c.clas) << "L " << c.L << ", z0 " << c.z0;
}

TEST(HourConversion, MixingHeightConvectiveThenMechanicalThenNoLid) {
  struct Case {
    float convective, mechanical, height;
  } const cases[] = {
      {1200, 400, 1200}, {-999, 400, 400}, {0, 400, 400}, {kNotGiven, 400, 400},
      {-999, -999, 1000}, {kNotGiven, kNotGiven, 1000}, {kNotGiven, 0, 1000},
  };
  for (const Case& c : cases) EXPECT_EQ(MixingHeight(c.convective, c.mechanical), c.height);
}

MetHour Neutral() {
  MetHour h;
  h.time = {2010, 7, 4, 17};
  h.windSpeed = 3.5f;
  h.windDirection = 250;
  h.temperature = 22.25f;
  h.stabilityClass = 4;
  return h;
}

TEST(HourConversion, TheRunTakesTheHoursValuesAndTheTableWhereNoneIsGiven) {
  MetHour h = Neutral();
  RunMeteorology m = ConvertHour(h, false);
  EXPECT_EQ(m.status, HourStatus::kComputed);
  EXPECT_EQ(m.BRG, 250.0f);
  EXPECT_EQ(m.U, 3.5f);
  EXPECT_EQ(m.CLAS, 4);
  EXPECT_EQ(m.MIXH, 1000.0f);
  EXPECT_EQ(m.SIGTH, 10.0f);
  EXPECT_EQ(m.TEMP, 22.25f);
  EXPECT_EQ(m.AMB, 0.0f);
  const float table[] = {25, 20, 15, 10, 5, 2.5f, 2.5f};
  for (int c = 1; c <= 7; ++c) {
    h.stabilityClass = c;
    EXPECT_EQ(ConvertHour(h, false).SIGTH, table[c - 1]) << c;
  }
  h.sigmaTheta = 7.5f;
  h.background = 1.25f;
  m = ConvertHour(h, false);
  EXPECT_EQ(m.SIGTH, 7.5f);
  EXPECT_EQ(m.AMB, 1.25f);
}

TEST(HourConversion, CalmAndMissingHours) {
  struct Case {
    const char* what;
    void (*change)(MetHour&);
    HourStatus status;
    std::string_view missing;
  } const cases[] = {
      {"calm, flagged 0", [](MetHour& h) { h.windSpeed = 0, h.windDirection = 0; }, HourStatus::kCalm, ""},
      {"calm below 0.5 m/s", [](MetHour& h) { h.windSpeed = 0.49f; }, HourStatus::kCalm, ""},
      {"0.5 m/s is wind", [](MetHour& h) { h.windSpeed = 0.5f; }, HourStatus::kComputed, ""},
      {"calm without a direction", [](MetHour& h) { h.windSpeed = 0.2f, h.windDirection = kNotGiven; },
       HourStatus::kCalm, ""},
      {"no speed", [](MetHour& h) { h.windSpeed = kNotGiven; }, HourStatus::kMissing, "wind speed"},
      {"no direction", [](MetHour& h) { h.windDirection = kNotGiven; }, HourStatus::kMissing, "wind direction"},
      {"no temperature", [](MetHour& h) { h.temperature = kNotGiven; }, HourStatus::kMissing, "temperature"},
      {"no class, no L", [](MetHour& h) { h.stabilityClass = 0; }, HourStatus::kMissing, "Monin-Obukhov length"},
      {"L but no z0", [](MetHour& h) { h.stabilityClass = 0, h.moninObukhovLength = 50; }, HourStatus::kMissing,
       "surface roughness"},
      {"L and z0", [](MetHour& h) { h.stabilityClass = 0, h.moninObukhovLength = 50, h.roughness = 0.1f; },
       HourStatus::kComputed, ""},
  };
  for (const Case& c : cases) {
    MetHour h = Neutral();
    c.change(h);
    const RunMeteorology m = ConvertHour(h, false);
    EXPECT_EQ(m.status, c.status) << c.what;
    EXPECT_EQ(std::string_view(m.missing), c.missing) << c.what;
  }
  // Nitrogen dioxide needs its chemistry by the hour.
  MetHour h = Neutral();
  h.ozone = 0.04f, h.no = 0.02f, h.no2 = 0.03f;
  EXPECT_EQ(std::string_view(ConvertHour(h, true).missing), "photolysis rate");
  h.photolysisRate = 0.008f;
  const RunMeteorology m = ConvertHour(h, true);
  EXPECT_EQ(m.status, HourStatus::kComputed);
  EXPECT_EQ(m.NO2, 0.03f);
  EXPECT_EQ(m.KR, 0.008f);
}

// The missing codes of a surface file, as they reach the conversion.
TEST(HourConversion, SurfaceFileMissingCodes) {
  const char* header = "  Station 99999 at 51.5N 0.1W, made by hand for the tests\n";
  const auto line = [](const char* ws, const char* wd, const char* T, const char* L, int hour) {
    return "10 07 04 185 " + std::to_string(hour) + " -12.3 0.321 -9.0 -9.0 -999 412 " + L + " 0.150 1.00 0.20 " +
           ws + " " + wd + " 10.0 " + T + " 2.0 0 0.0 80 1000 5\n";
  };
  const std::string text = header + line("3.60", "250", "295.4", "68.5", 1) + line("999.0", "250", "295.4", "68.5", 2) +
                           line("3.60", "999", "295.4", "68.5", 3) + line("3.60", "250", "999", "68.5", 4) +
                           line("3.60", "250", "295.4", "-99999", 5) + line("0.00", "0", "295.4", "68.5", 6) +
                           line("999", "999", "295.4", "68.5", 7);
  const MetFile file = ReadMetFile(text, "codes.sfc", false);
  ASSERT_EQ(file.format, MetFormat::kSurface);
  ASSERT_EQ(file.hours.size(), 7u);
  EXPECT_EQ(file.station, "Station 99999 at 51.5N 0.1W, made by hand for the tests");
  const char* expected[] = {"", "wind speed", "wind direction", "temperature", "Monin-Obukhov length", "", "wind speed"};
  for (int k = 0; k < 7; ++k) {
    const RunMeteorology m = ConvertHour(file.hours[k], false);
    EXPECT_EQ(std::string_view(m.missing), expected[k]) << "hour " << k + 1;
    EXPECT_EQ(m.status, k == 0 ? HourStatus::kComputed : k == 5 ? HourStatus::kCalm : HourStatus::kMissing) << k + 1;
  }
  // Hour 1: z0 0.15 m, L 68.5 m gives E; the temperature in Celsius; the mechanical height.
  const RunMeteorology m = ConvertHour(file.hours[0], false);
  EXPECT_EQ(m.CLAS, 5);
  EXPECT_EQ(m.TEMP, 295.4f - 273.15f);
  EXPECT_EQ(m.MIXH, 412.0f);
  EXPECT_EQ(m.SIGTH, 5.0f);
}

}  // namespace
}  // namespace kestrel::met
