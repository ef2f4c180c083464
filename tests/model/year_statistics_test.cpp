// The statistics of a year, worked out by hand on files whose every hour's
// concentration is its background (the deck's road emits nothing): means,
// second highs, running 8-hour averages with 2 and with 3 hours missing, a
// day under 75 %, the percentiles, exceedances of each kind of limit, and
// over a new year the design values.
#include <charconv>

#include "tests/model/year_test_support.h"

namespace kestrel::testing {
namespace {

class YearStatisticsTest : public ScratchFolderTest {
 protected:
  CsvRow Statistics(const std::string& met, const std::string& limits = "") {
    WriteBytes(dir_ / "deck.dat", kBackgroundDeck);
    WriteBytes(dir_ / "met.csv", met);
    std::string args = "year deck.dat --met met.csv -o summary.out --results stats.csv";
    if (!limits.empty()) {
      WriteBytes(dir_ / "limits.csv", limits);
      args += " --limits limits.csv";
    }
    const Outcome o = Run(args);
    EXPECT_EQ(o.status, 0) << o.err;
    const std::vector<CsvRow> rows = ReadCsvRows(ReadBytes(dir_ / "stats.csv"));
    EXPECT_EQ(rows.size(), 1u);
    return rows.empty() ? CsvRow() : rows[0];
  }
};

std::string Float(double value) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, static_cast<float>(value)).ptr);
}

// 2010-07-04: hour h has h, but for hour 10 (calm), 11 (no temperature) and
// 14 (no wind direction): 21 hours, 265 in all. 2010-07-05: hours 1 to 7
// are not in the file; hour 8 has 40, hours 9 to 24 have 10: 17 hours,
// under 75 %.
std::string TwoDays() {
  std::string met = kMetHeader;
  for (int h = 1; h <= 24; ++h) {
    const std::string time = "2010-07-04T" + std::string(h < 10 ? "0" : "") + std::to_string(h) + ":00";
    if (h == 10) met += time + ",0.3,270,4,1000,15," + std::to_string(h) + "\n";
    else if (h == 11) met += time + ",2.0,270,4,1000,," + std::to_string(h) + "\n";
    else if (h == 14) met += time + ",2.0,,4,1000,15," + std::to_string(h) + "\n";
    else met += BackgroundHour(time, std::to_string(h));
  }
  for (int h = 8; h <= 24; ++h)
    met += BackgroundHour("2010-07-05T" + std::string(h < 10 ? "0" : "") + std::to_string(h) + ":00", h == 8 ? "40" : "10");
  return met;
}

TEST_F(YearStatisticsTest, TwoDaysWorkedByHand) {
  const CsvRow s = Statistics(TwoDays(), "period,value\n1h,20\n8h,15\n24h,12\nyear,12\n");
  const CsvRow expected = {
      {"receptor_index", "1"}, {"name", "Recpt 1"}, {"x", "30"}, {"y", "0"}, {"z", "1.8"},
      {"hours_computed", "38"}, {"hours_calm", "1"},
      {"hours_missing", "9"},  // 11, 14 and the 7 hours not in the file
      {"hours_dropped", "0"},
      {"mean", Float(465.0 / 38)},  // 265 + 40 + 16 x 10 over 38 hours
      {"max_1h", "40"}, {"max_1h_time", "2010-07-05 08"},
      {"second_1h", "24"}, {"second_1h_time", "2010-07-04 24"},
      // Ending 2010-07-05 02: hours 19-24 of the 4th, 2 missing: 129 / 6.
      {"max_8h", "21.5"}, {"max_8h_end", "2010-07-05 02"},
      // Apart from it (ends 8 or more hours away): ending at 18 on the 4th,
      // hours 11-18 with 11 and 14 missing, 91 / 6; the windows ending at 14
      // to 17, with 10, 11 and 14 missing, do not count; on the 5th the best
      // is 90 / 6 = 15, ending at 13.
      {"second_8h", Float(91.0 / 6)}, {"second_8h_end", "2010-07-04 18"},
      {"max_24h", Float(265.0 / 21)}, {"p98_24h", Float(265.0 / 21)},  // the 5th is under 75 %
      {"p98_daily_max_1h", "24"},                                       // so is its highest hour
      {"exceedances_1h_20", "5"},  // 21-24 on the 4th, 40 on the 5th
      {"exceedances_8h_15", "2"},  // ending at 18 and 8 hours later at 26; 19-25 overlap the first
      {"exceedances_24h_12", "1"}, {"exceedances_year_12", "1"},
      {"top_link_1", "Link A"}, {"top_link_1_share", "0"}, {"top_link_2", ""}, {"top_link_2_share", ""},
      {"max_24h_day", "2010-07-04"},
  };
  for (const auto& [column, value] : expected) EXPECT_EQ(s.at(column), value) << column;
  EXPECT_EQ(s.size(), expected.size() + 2);  // and top_link_3, top_link_3_share
  // The summary names the hours not computed.
  const std::string summary = ReadBytes(dir_ / "summary.out");
  EXPECT_NE(summary.find("CALM     2010-07-04 10"), std::string::npos);
  EXPECT_NE(summary.find("MISSING  2010-07-04 11: TEMPERATURE"), std::string::npos);
  EXPECT_NE(summary.find("MISSING  2010-07-05 01 TO 2010-07-05 07 (7 HOURS): NOT IN THE FILE"), std::string::npos);
}

// 2010-12-31: hour h has h; 2011-01-01: hour h has 2h.
TEST_F(YearStatisticsTest, DesignValuesOverANewYear) {
  std::string met = kMetHeader;
  for (int d = 0; d < 2; ++d)
    for (int h = 1; h <= 24; ++h)
      met += BackgroundHour(std::string(d == 0 ? "2010-12-31T" : "2011-01-01T") + (h < 10 ? "0" : "") +
                                std::to_string(h) + ":00",
                            std::to_string((d + 1) * h));
  const CsvRow s = Statistics(met);
  const CsvRow expected = {
      {"hours_computed", "48"}, {"mean", "18.75"},
      {"max_1h", "48"}, {"second_1h", "46"}, {"second_1h_time", "2011-01-01 23"},
      {"max_8h", "41"}, {"max_8h_end", "2011-01-01 24"},
      {"second_8h", "25"}, {"second_8h_end", "2011-01-01 16"},
      {"max_24h", "25"}, {"max_24h_day", "2011-01-01"},
      {"p98_24h", "18.75"},           // the years' 12.5 and 25
      {"p98_daily_max_1h", "36"},     // the years' 24 and 48
      {"design_years", "2010-2011"},
      {"design_p98_daily_max_1h", "36"},
      {"design_second_1h", "46"}, {"design_second_1h_time", "2011-01-01 23"},  // over 2010's 23
      // 2010: 20.5 ending at 24, apart from it 12.5 ending at 16; 2011: 41
      // ending at 24, apart 25 ending at 16 (the windows across midnight
      // count for 2011, the highest of them 149 / 8 ending at 01).
      {"design_second_8h", "25"}, {"design_second_8h_end", "2011-01-01 16"},
      {"y2010_hours_computed", "24"}, {"y2010_mean", "12.5"}, {"y2010_second_1h", "23"},
      {"y2010_second_8h", "12.5"}, {"y2010_second_8h_end", "2010-12-31 16"}, {"y2010_p98_daily_max_1h", "24"},
      {"y2011_mean", "25"}, {"y2011_max_8h", "41"}, {"y2011_second_8h", "25"}, {"y2011_p98_24h", "25"},
      {"exceedances_1h_35", "7"},  // 36, 38, ..., 48 on the 1st
      {"y2010_exceedances_1h_35", "0"}, {"y2011_exceedances_1h_35", "7"},
      // Ending 2010-12-31 13 (9.5) and 21, 2011-01-01 05 (99 / 8), 13 and 21:
      // each 8 hours after the one before.
      {"exceedances_8h_9", "5"},
  };
  for (const auto& [column, value] : expected) EXPECT_EQ(s.at(column), value) << column;
}

}  // namespace
}  // namespace kestrel::testing
