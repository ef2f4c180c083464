// The two forms of a meteorology file read into the same hours: the CSV's
// times in their ISO forms (hour 00 is hour 24 of the day before), its
// classes as digits or letters, its empty fields as values not given; the
// surface file's two-digit years and its header line.
#include <gtest/gtest.h>

#include "model/met/located_error.h"
#include "model/met/met_file.h"

namespace kestrel::met {
namespace {

TEST(MetCsv, TimesClassesAndEmptyFields) {
  // The rows vary the accepted forms: a T or a blank before the hour, minutes and seconds present
  // or left out, a quoted time, and CRLF line ends.
  const std::string text =
      "time,wind_speed,wind_direction,stability_class,mixing_height,temperature,sigma_theta,background\r\n"
      "2010-07-04T23:00,2.5,270,d,650,21.5,,0.4\r\n"
      "2010-07-05 00,3,280,F,,20,8,\r\n"
      "\"2010-07-05T01:00:00\",,290,6,700,19,,\r\n";
  const MetFile file = ReadMetFile(text, "three.csv", false);
  ASSERT_EQ(file.format, MetFormat::kCsv);
  ASSERT_EQ(file.hours.size(), 3u);
  EXPECT_EQ(TimeText(file.hours[0].time), "2010-07-04 23");
  EXPECT_EQ(TimeText(file.hours[1].time), "2010-07-04 24");
  EXPECT_EQ(TimeText(file.hours[2].time), "2010-07-05 01");
  EXPECT_EQ(file.hours[0].stabilityClass, 4);
  EXPECT_EQ(file.hours[1].stabilityClass, 6);
  EXPECT_EQ(file.hours[2].stabilityClass, 6);
  // The mixing_height column fills the convective height, which MixingHeight takes ahead of a
  // mechanical one.
  EXPECT_EQ(file.hours[0].convectiveHeight, 650.0f);
  // An empty field must stay distinguishable from 0, since the conversion falls back to defaults
  // only for values not given.
  EXPECT_FALSE(Given(file.hours[1].convectiveHeight));
  EXPECT_FALSE(Given(file.hours[0].sigmaTheta));
  EXPECT_EQ(file.hours[1].sigmaTheta, 8.0f);
  EXPECT_EQ(file.hours[0].background, 0.4f);
  EXPECT_FALSE(Given(file.hours[2].windSpeed));
  EXPECT_EQ(file.hours[2].line, 4);
}

TEST(MetCsv, ClassFromLengthAndRoughnessColumns) {
  const MetFile file = ReadMetFile(
      "time,wind_speed,wind_direction,monin_obukhov_length,roughness,mixing_height,temperature\n"
      "2011-01-01T01:00,4,90,-25,0.3,1200,5\n",
      "golder.csv", false);
  ASSERT_EQ(file.hours.size(), 1u);
  // Class 0 stands for no class given; ConvertHour then needs both the length and the roughness to
  // derive one.
  EXPECT_EQ(file.hours[0].stabilityClass, 0);
  EXPECT_EQ(file.hours[0].moninObukhovLength, -25.0f);
  EXPECT_EQ(file.hours[0].roughness, 0.3f);
}

TEST(SurfaceFile, TwoDigitYearsAndTheHeader) {
  // Builds a record of 20 fields, ending at the height after the temperature. 31 December is day
  // 365 in each year tested, as none is a leap year.
  const auto hour = [](const char* year, const char* day, int dayOfYear) {
    return std::string(year) + " 12 " + day + " " + std::to_string(dayOfYear) +
           " 24 5.0 0.2 -9 -9 -999 300 -40 0.1 1 0.2 2.0 180 10 280.0 2\n";
  };
  // The century turns between 49 and 50: 49 reads as 2049, 50 as 1950, and a four-digit year is
  // kept.
  const MetFile late = ReadMetFile("header\n" + hour("49", "31", 365), "y.sfc", false);
  ASSERT_EQ(late.hours.size(), 1u);
  EXPECT_EQ(late.hours[0].time.year, 2049);
  EXPECT_EQ(late.station, "header");
  EXPECT_EQ(ReadMetFile("header\n" + hour("50", "31", 365), "y.sfc", false).hours[0].time.year, 1950);
  EXPECT_EQ(ReadMetFile("header\n" + hour("2010", "31", 365), "y.sfc", false).hours[0].time.year, 2010);
}

TEST(MetFile, ACsvWithoutATimeColumnIsNamedAsSuch) {
  try {
    // Column names are matched by case, so "Time" does not count as "time".
    ReadMetFile("Time,wind_speed\n2010-07-04T01:00,3\n", "caps.csv", false);
    // Reached only when nothing is thrown; without it, a reader that accepted this file would pass
    // the test.
    FAIL();
  } catch (const LocatedError& e) {
    EXPECT_EQ(e.Text(), "caps.csv: the file is neither a meteorology CSV (its header row has no column \"time\") "
                        "nor a surface file");
  }
}

}  // namespace
}  // namespace kestrel::met
