// A profile's factors for an hour come from its most specific row: the
// link's own before every link's, a day's before the weekday row, 1 where
// no row covers the hour.
#include <gtest/gtest.h>

#include <sstream>

#include "model/year/traffic_profile.h"
#include "model/year/year_deck.h"

namespace kestrel::year {
namespace {

TEST(TrafficProfile, TheMostSpecificRowCoversTheHour) {
  const std::string deck =
      "Two links\r\n1Carbon Monoxide\r\n100.0 28.0 0.0 0.0 1 2 1.0 1 1 0.0\r\nRecpt 1\r\n30.0 0.0 1.8\r\n"
      "Main St\r\nSide St\r\n1 0 -50 0 50 0 10 0 0 0\r\n1 -50 0 50 0 0 10 0 0 0\r\n11101Base\r\n"
      "1000 500\r\n10 10\r\n270.0 1.0 4 1000.0 5.0 0.0 10.0\r\n";
  const YearDeck d = ReadYearDeck(deck);
  const TrafficProfile p = TrafficProfile::Read(
      "link,day,hour,traffic_factor,emission_factor_factor\n"
      "*,weekday,8,2,1\n"
      "*,friday,8,3,1\n"
      "Side St,weekday,8,4,0.5\n"
      ",sunday,8,0,1\n"
      "1,saturday,8,5,2\n",
      "p.csv", d.job);
  struct Case {
    int link;
    met::HourTime t;
    float traffic, emission;
  } const cases[] = {
      {0, {2010, 3, 8, 8}, 2, 1},    // Monday: every link's weekday row
      {0, {2010, 3, 12, 8}, 3, 1},   // Friday: the day's row
      {1, {2010, 3, 12, 8}, 4, 0.5f},  // the link's own weekday row before every link's Friday
      {1, {2010, 3, 14, 8}, 0, 1},   // Sunday: every link's
      {0, {2010, 3, 13, 8}, 5, 2},   // Saturday: link 1's own, by number
      {1, {2010, 3, 13, 8}, 1, 1},   // no row
      {0, {2010, 3, 8, 9}, 1, 1},    // another hour
  };
  for (const Case& c : cases) {
    const Factors f = p.At(c.link, c.t);
    EXPECT_EQ(f.traffic, c.traffic) << c.link << " " << met::TimeText(c.t);
    EXPECT_EQ(f.emission, c.emission) << c.link << " " << met::TimeText(c.t);
  }
}

}  // namespace
}  // namespace kestrel::year
