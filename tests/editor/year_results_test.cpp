// A year's outputs as the editor reads them: the statistics file turned
// into reports, the table of hours, and the running 8-hour averages.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>

#include "editor/year/hourly_table.h"
#include "editor/year/running_average.h"
#include "editor/year/year_results.h"
#include "job_test_support.h"

namespace zph {
namespace {

// Two receptors of a carbon monoxide year with limits 35 ppm (1h) and 9 ppm
// (8h); the second receptor has no 8-hour value and its highest hour's
// links are one; one calendar year's own columns.
const char* kStatistics = R"({"program":"Kestrel","version":"1.2.0","kind":"year",
 "deck":{"sha256":"ab12","receptors":2},"receptors":[1,2],"title":"Two receptors",
 "pollutant":{"name":"Carbon Monoxide","type":1,"unit":"PPM"},"length_unit":"m",
 "meteorology":{"sha256":"cd","format":"CSV","station":"","first":"2010-07-05 01","last":"2010-07-05 24"},
 "limits":[{"period":"1h","value":35},{"period":"8h","value":9}],
 "hours":{"computed":20,"calm":3,"missing":1,"dropped":0},
 "statistics":[
  {"receptor_index":1,"name":"School","x":20,"y":0,"z":1.8,"mean":0.5,"max_1h":2.5,"max_1h_time":"2010-07-05 08",
   "second_1h":2.25,"second_1h_time":"2010-07-05 09","max_8h":1.5,"max_8h_end":"2010-07-05 12","second_8h":null,
   "second_8h_end":null,"max_24h":0.75,"p98_24h":0.75,"p98_daily_max_1h":2.5,"exceedances_1h_35":0,"exceedances_8h_9":0,
   "top_link_1":"North","top_link_1_share":1.25,"top_link_2":"South","top_link_2_share":0.5,"top_link_3":"Slip","top_link_3_share":0,
   "max_24h_day":"2010-07-05","y2010_mean":0.5,"y2010_exceedances_1h_35":0},
  {"receptor_index":2,"name":"Park, east","x":50,"y":120,"z":1.8,"mean":0.25,"max_1h":1,"max_1h_time":"2010-07-05 08",
   "second_1h":0.75,"second_1h_time":"2010-07-05 07","max_8h":null,"max_8h_end":null,"second_8h":null,
   "second_8h_end":null,"max_24h":0.5,"p98_24h":0.5,"p98_daily_max_1h":1,"exceedances_1h_35":0,"exceedances_8h_9":0,
   "top_link_1":"North","top_link_1_share":0.75,"max_24h_day":"2010-07-05","y2010_mean":0.25,"y2010_exceedances_1h_35":0}]})";

// Parses the sample text once, then checks the same YearResults three ways: as an ordered list of
// reports, as receptors with their times and links, and as CSV text written back from it.
TEST(YearResults, EachStatisticIsAReportNamedAndLimitedAsTheYearCountedIt) {
  // The hash is given as AB12 while the file holds ab12: letter case must not make the statistics
  // look like another job's.
  const YearParse parse = ParseYearResults(kStatistics, "AB12");
  ASSERT_TRUE(parse.year) << parse.error.toStdString();
  const YearResults& y = *parse.year;
  EXPECT_EQ(y.HoursLine(), "20 hours computed, 3 calm, 1 missing, 0 dropped");
  EXPECT_EQ(y.first, "2010-07-05 01");
  // One expected report per row, in the order the reports must come. An empty `limit` means the
  // statistic has no limit to be compared with.
  struct Want {
    const char* column;
    const char* title;
    const char* field;
    const char* unit;
    std::optional<double> limit;
  };
  // The 1-hour limit of 35 also applies to the second-highest hour and to the percentile of daily
  // 1-hour maxima, and 9 applies to both 8-hour values. The mean and the 24-hour values have no
  // limit of their period in the file. Exceedances are counts, not concentrations, so they carry
  // none either. Times, days and link columns such as max_24h_day become no report.
  const Want want[] = {
      {"mean", "Mean", "co_ppm_mean", "PPM", std::nullopt},
      {"max_1h", "Highest 1-hour", "co_ppm_1h_max", "PPM", 35},
      {"second_1h", "Second-highest 1-hour", "co_ppm_1h_max2", "PPM", 35},
      {"max_8h", "Highest 8-hour", "co_ppm_8h_max", "PPM", 9},
      {"second_8h", "Second-highest 8-hour", "co_ppm_8h_max2", "PPM", 9},
      {"max_24h", "Highest 24-hour", "co_ppm_24h_max", "PPM", std::nullopt},
      {"p98_24h", "98th percentile of 24-hour", "co_ppm_24h_p98", "PPM", std::nullopt},
      {"p98_daily_max_1h", "98th percentile of daily maximum 1-hour", "co_ppm_1h_dmax_p98", "PPM", 35},
      {"exceedances_1h_35", "Exceedances of 35 over 1 hour", "co_ppm_1h_over_35", "hours", std::nullopt},
      {"exceedances_8h_9", "Exceedances of 9 over 8 hours", "co_ppm_8h_over_9", "8-hour averages", std::nullopt},
      {"y2010_mean", "2010: Mean", "co_ppm_y2010_mean", "PPM", std::nullopt},
      {"y2010_exceedances_1h_35", "2010: Exceedances of 35 over 1 hour", "co_ppm_y2010_1h_over_35", "hours", std::nullopt},
  };
  const std::vector<ResultsReport>& reports = y.reports.reports;
  // Must stop the test on a mismatch, because the loop indexes `reports` by the length of `want`.
  ASSERT_EQ(reports.size(), std::size(want));
  for (std::size_t k = 0; k < std::size(want); ++k) {
    SCOPED_TRACE(want[k].column);
    EXPECT_EQ(reports[k].statistic, want[k].column);
    EXPECT_EQ(reports[k].Title(), want[k].title);
    EXPECT_EQ(reports[k].fieldName, want[k].field);
    EXPECT_EQ(reports[k].unit, want[k].unit);
    EXPECT_EQ(reports[k].statisticLimit, want[k].limit);
    // A null statistic still keeps its receptor: second_8h is null for both, yet its report holds
    // two.
    ASSERT_EQ(reports[k].receptors.size(), 2u);
  }
  // Reports are indexed from 0 in the order of `want`, so 2 is second_1h, while Receptor() takes
  // the receptor's number, counted from 1. Values such as 2.25 are exact in binary, which allows
  // plain equality.
  EXPECT_EQ(reports[2].Receptor(1)->concentration, 2.25f);
  EXPECT_EQ(reports[2].Receptor(2)->name, "Park, east");
  // Report 3 is max_8h, null for the second receptor. It must read as NaN, since 0 would pass for
  // a real concentration.
  EXPECT_TRUE(std::isnan(reports[3].Receptor(2)->concentration));
  EXPECT_EQ(reports[0].Receptor(2)->x, 50);
  const YearReceptor* school = y.Receptor(1);
  ASSERT_NE(school, nullptr);
  EXPECT_EQ(school->max1hTime, "2010-07-05 08");
  // A link with a share of 0 is still listed. The second receptor's entry has only top_link_1, so
  // its list ends after one.
  EXPECT_EQ(school->topLinks, (std::vector<std::pair<QString, float>>{{"North", 1.25f}, {"South", 0.5f}, {"Slip", 0}}));
  EXPECT_EQ(y.Receptor(2)->topLinks.size(), 1u);

  // As CSV: the file's columns in its order, names quoted where they hold a comma.
  const QList<QByteArray> csv = StatisticsCsv(y).split('\n');
  // Lines end in CR LF and are split at LF, so each keeps its CR, which the check of the header's
  // end includes.
  EXPECT_TRUE(csv[0].startsWith("receptor_index,name,x,y,z,mean,max_1h,max_1h_time,second_1h,")) << csv[0].toStdString();
  EXPECT_TRUE(csv[0].endsWith(",max_24h_day,y2010_mean,y2010_exceedances_1h_35\r"));
  EXPECT_TRUE(csv[2].startsWith("2,\"Park, east\",50,120,1.8,0.25,1,2010-07-05 08,0.75,2010-07-05 07,,,,,0.5,"))
      << csv[2].toStdString();
}

TEST(YearResults, FilesThatAreNoYearsStatisticsAreRefused) {
  QByteArray other = kStatistics;
  // The first case is cut off before its closing brace. The others stay valid JSON with one piece
  // changed or removed, so each message must come from the check on that piece.
  const std::pair<QByteArray, const char*> cases[] = {
      {"{\"program\":\"Kestrel\"", "incomplete or damaged"},
      {QByteArray(kStatistics).replace("\"kind\":\"year\"", "\"kind\":\"runs\""), "it holds no year's statistics"},
      {QByteArray(kStatistics).replace("\"hours\":{\"computed\":20,", "\"hours\":{"), "hours: \"computed\" is missing"},
      {QByteArray(kStatistics).replace("\"name\":\"Park, east\",", ""), "receptor 2: \"name\" is missing"}};
  for (const auto& [bytes, message] : cases) {
    const YearParse parse = ParseYearResults(bytes);
    EXPECT_FALSE(parse.year);
    EXPECT_NE(parse.error.indexOf(QLatin1String(message)), -1) << parse.error.toStdString();
  }
  // The undamaged text is refused as well when the hash asked for is not the one it holds.
  EXPECT_EQ(ParseYearResults(kStatistics, "ffff").error, "the statistics file is not usable (the statistics belong to another job)");
}

// Two receptors, hours ending 01, 02 and 04 (03 not computed), a name with
// a comma quoted, link shares after the concentration passed over.
TEST(HourlyTable, EveryComputedHourOfEveryReceptor) {
  QTemporaryDir dir;
  const QString path = dir.filePath("hours.csv");
  ASSERT_TRUE(testing::WriteBytes(path, "time,receptor,name,x,y,concentration,link_1,share_1\r\n"
                                        "2010-07-05 01,1,School,20,0,0.5,North,0.25\r\n"
                                        "2010-07-05 01,2,\"Park, east\",50,120,0.25,North,0.125\r\n"
                                        "2010-07-05 02,1,School,20,0,1.5,North,1\r\n"
                                        "2010-07-05 02,2,\"Park, east\",50,120,0.75,North,0.5\r\n"
                                        "2010-07-05 04,1,School,20,0,2,North,1\r\n"
                                        "2010-07-05 04,2,\"Park, east\",50,120,1e-05,North,0\r\n"));
  QString error;
  // The 2 is the number of receptors that every hour in the table must have.
  const auto table = HourlyTable::Read(path, 2, &error);
  ASSERT_TRUE(table) << error.toStdString();
  ASSERT_EQ(table->Hours().size(), 3u);
  // Hours are numbers one apart per hour: 04 less 01 is 3, although the entries are only two
  // places apart, so the gap at 03 stays visible.
  EXPECT_EQ(table->Hours()[2] - table->Hours()[0], 3);
  // One value per computed hour, in step with Hours(); the absent hour gets no filler.
  EXPECT_EQ(table->Values(1), (std::vector<float>{0.5f, 1.5f, 2}));
  EXPECT_EQ(table->Values(2), (std::vector<float>{0.25f, 0.75f, 1e-05f}));
  EXPECT_TRUE(table->Values(3).empty());

  const std::pair<QByteArray, const char*> bad[] = {
      {"time,value\r\n", "hours.csv line 1: it is not a table of hours (its header is not time,receptor,name,x,y,concentration)"},
      {"time,receptor,name,x,y,concentration\r\n2010-07-05 01,2,P,0,0,1\r\n", "hours.csv line 2: receptor 2 at 2010-07-05 01 comes out of order"},
      {"time,receptor,name,x,y,concentration\r\n2010-07-05 02,1,S,0,0,1\r\n2010-07-05 02,2,P,0,0,1\r\n2010-07-05 01,1,S,0,0,1\r\n",
       "hours.csv line 4: receptor 1 at 2010-07-05 01 comes out of order"},
      {"time,receptor,name,x,y,concentration\r\n2010-07-05 01,1,S,0,0,1\r\n", "hours.csv line 2: its last hour lacks receptors"},
      {"time,receptor,name,x,y,concentration\r\n2010-07-05 01,1,S,0,0,lots\r\n", "hours.csv line 2: no receptor number and concentration"}};
  for (const auto& [bytes, message] : bad) {
    ASSERT_TRUE(testing::WriteBytes(path, bytes));
    EXPECT_FALSE(HourlyTable::Read(path, 2, &error));
    EXPECT_EQ(error, message);
  }
}

// Averages from the 8th hour on; one ending where 2 of its 8 hours have no
// value counts (6 present), one with 3 missing does not.
TEST(RunningEightHour, CountsWithSixOfEightHours) {
  const float n = NAN;
  //                              1  2  3  4  5  6  7  8  9 10  11  12
  const std::vector<float> hours = {1, 2, 3, 4, 5, 6, 7, 8, n, n, 11, n};
  const std::vector<float> avg = RunningEightHour(hours);
  ASSERT_EQ(avg.size(), hours.size());
  // Hour 7 already has seven values, more than the six needed, but still gets no average: the
  // window must first span eight hours.
  for (int h = 0; h < 7; ++h) EXPECT_TRUE(std::isnan(avg[h])) << h;
  EXPECT_EQ(avg[7], 4.5f);                   // (1 + ... + 8) / 8
  EXPECT_EQ(avg[8], 5.0f);                   // hours 2-9: (2 + ... + 8) / 7 = 35 / 7
  EXPECT_EQ(avg[9], 5.5f);                   // hours 3-10: 33 / 6
  EXPECT_EQ(avg[10], float(41.0 / 6));       // hours 4-11: 4+5+6+7+8+11 = 41, 6 present
  // Hours 5, 6, 7, 8 and 11 have values, one fewer than needed, so no average is given.
  EXPECT_TRUE(std::isnan(avg[11]));          // hours 5-12: 5 present
}

}  // namespace
}  // namespace zph
