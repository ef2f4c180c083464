// Limit values, the results table (marks, sorting, link shares, copying)
// and the CSV text, over the three-receptor fixture: report 1 a standard
// hour of 2.5, 7.25 and 1 ppm, report 2 a worst-case hour of 40, 12.5 and 36.
#include <gtest/gtest.h>

#include <QFont>
#include <QSortFilterProxyModel>

#include <limits>

#include "editor/platform/scripted_platform.h"
#include "editor/results/limit_values.h"
#include "editor/results/results_csv.h"
#include "editor/results/run_results.h"
#include "editor/results/results_table_model.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

// Checks limit lookup and storage, the results table model and the CSV writer against results
// parsed from one small JSON file. Each call parses afresh, so a test can change units, runs or
// reports in its own copy without disturbing another test. Limits are matched by pollutant type
// and averaging hours, and the table model then combines them with the parsed reports to mark
// cells. The sorting test puts a proxy over that model and reads values through a separate role
// from the displayed text.
ResultsFile Fixture() {
  return *ParseResults(ReadBytes(QStringLiteral(EDITOR_FIXTURES "/results_small.json"))).file;
}

TEST(LimitValues, DefaultsAreTheAirQualityStandards) {
  const LimitValues limits;
  struct Case {
    int ptyp, hours;
    std::optional<double> ppm;
  };
  // A limit applies on an exact match of type and hours. Three hours of type 1 lie between the
  // 1-hour and 8-hour entries, yet get no limit rather than the nearer one.
  const Case cases[] = {{1, 1, 35.0}, {1, 8, 9.0}, {2, 1, 0.1}, {1, 3, std::nullopt},
                        {2, 8, std::nullopt}, {3, 1, std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(limits.For(c.ptyp, c.hours), c.ppm) << c.ptyp << "/" << c.hours;
}

TEST(LimitValues, ApplyOnlyToResultsInPpm) {
  const LimitValues limits;
  ResultsFile file = Fixture();
  EXPECT_EQ(limits.ForReport(file, file.reports[0]), std::optional<double>(35.0));
  // The report's own unit decides, since the file's unit is left as parsed. Without a ppm value
  // there is nothing to compare, so the answer is no limit, not a converted one.
  file.reports[0].unit = "UG/M**3";
  EXPECT_EQ(limits.ForReport(file, file.reports[0]), std::nullopt);
  // The averaging time is the number of runs in the report, not their indices. The fixture's
  // single run is kept and seven are added, which moves the limit from 35 to 9.
  file.reports[1].runs.resize(8, ResultsRun{3, "Hour 3"});  // an eight-hour group
  EXPECT_EQ(limits.ForReport(file, file.reports[1]), std::optional<double>(9.0));
}

// Above means greater than the limit as the model holds the value: 0.1 ppm
// computed as the float 0.1 is not above a limit of 0.100.
TEST(LimitValues, AboveIsGreaterThanTheLimit) {
  ResultsReport report;
  // The sixth member, the concentration, is the one that varies; the others are fillers.
  for (float c : {0.1f, 0.1000001f, 0.0999999f, 35.0f}) report.receptors.push_back({0, "", 0, 0, 0, c, 0.0f, {}, {}});
  // The float 0.1 widened to double is about 0.1000000015, so a comparison in double would count
  // it as above 0.100 and give 3. The limit has to be brought to float first.
  EXPECT_EQ(CountAbove(report, 0.100), 2);  // 0.1000001 and 35
  EXPECT_EQ(CountAbove(report, 35.0), 0);
  EXPECT_EQ(CountAbove(Fixture().reports[1], 35.0), 2);  // 40 and 36
}

TEST(LimitValues, KeptInTheUsersSettings) {
  ScriptedPlatform platform;
  LimitValues limits;
  // SetAll replaces the whole list, so the default 8-hour limit is absent from the saved text.
  // Entries are written as type:hours:ppm, joined by semicolons.
  limits.SetAll({{1, 1, 20.0}, {2, 1, 0.053}});
  limits.Save(platform);
  EXPECT_EQ(platform.Setting(LimitValues::kSettingKey).toString(), "1:1:20;2:1:0.053");
  LimitValues read;
  read.Load(platform);
  EXPECT_EQ(read.All(), limits.All());

  struct Case {
    const char* text;
    std::vector<LimitValue> expected;
  };
  const Case cases[] = {
      {"", {}},                                       // the user removed every limit
      {"1:1:35;rubbish;1:0:3;2:1:-1;2:1:0.1", {{1, 1, 35.0}, {2, 1, 0.1}}},  // bad entries skipped
      {"rubbish", LimitValues::Defaults()},            // nothing readable: the defaults stay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    platform.SetSetting(LimitValues::kSettingKey, c.text);
    // A new object starts with the defaults, so the first case shows Load clearing them and the
    // last shows Load leaving them alone.
    LimitValues loaded;
    loaded.Load(platform);
    EXPECT_EQ(loaded.All(), c.expected);
  }
}

// The model receives pointers to file and limits, so both must outlive it. Members are destroyed
// in reverse order, which is why the model is declared last.
struct TableFixture : ::testing::Test {
  ResultsFile file = Fixture();
  LimitValues limits;
  ResultsTableModel model;
  void SetUp() override { model.SetResults(&file, &limits); }
};

TEST_F(TableFixture, ReceptorsByReportsWithHighestAndLimitMarks) {
  ASSERT_EQ(model.rowCount(), 3);
  // Column 0 holds the receptor names and report n sits in column n, while rows count from 0: cell
  // (1, 1) is R2 in report 1.
  ASSERT_EQ(model.columnCount(), 3);
  EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "1  Hour 1 (PPM)");
  EXPECT_EQ(model.data(model.index(1, 0)).toString(), "2  R2");
  EXPECT_EQ(model.data(model.index(1, 1)).toString(), "7.25");
  EXPECT_EQ(model.data(model.index(0, 2)).toString(), "40");
  // Highest: R2 in report 1, R1 in report 2.
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(model.Highest(row, 1), row == 1) << row;
    EXPECT_EQ(model.Highest(row, 2), row == 0) << row;
  }
  EXPECT_TRUE(model.data(model.index(1, 1), Qt::FontRole).value<QFont>().bold());
  EXPECT_EQ(model.data(model.index(1, 1), Qt::BackgroundRole).value<QColor>(), kHighestColour);
  // Above 35 ppm: R1 (40) and R3 (36) in report 2, nothing in report 1.
  const bool above[3][2] = {{false, true}, {false, false}, {false, true}};
  for (int row = 0; row < 3; ++row)
    for (int c = 1; c <= 2; ++c) EXPECT_EQ(model.AboveLimit(row, c), above[row][c - 1]) << row << "," << c;
  // R3 is above the limit but not the highest of its column, so this colour can come from the
  // limit mark alone.
  EXPECT_EQ(model.data(model.index(2, 2), Qt::ForegroundRole).value<QColor>(), kAboveLimitText);

  // Being out of date outranks the limit mark: the same cell turns from the limit colour to gray.
  model.SetOutOfDate(true);
  EXPECT_EQ(model.data(model.index(2, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::gray));
}

TEST_F(TableFixture, SortsByValueNotByText) {
  QSortFilterProxyModel proxy;
  proxy.setSourceModel(&model);
  // The proxy sorts on the display text unless told otherwise. The user role carries the number
  // itself.
  proxy.setSortRole(Qt::UserRole);
  auto order = [&] {
    std::vector<int> receptors;
    // Column 0 gives the receptor's index under the user role, so the order can be read the same
    // way whichever column was sorted.
    for (int r = 0; r < proxy.rowCount(); ++r) receptors.push_back(proxy.data(proxy.index(r, 0), Qt::UserRole).toInt());
    return receptors;
  };
  proxy.sort(2, Qt::DescendingOrder);  // 40, 36, 12.5: as text "12.5" would sort before "36"
  EXPECT_EQ(order(), (std::vector<int>{1, 3, 2}));
  proxy.sort(1, Qt::AscendingOrder);   // 1, 2.5, 7.25
  EXPECT_EQ(order(), (std::vector<int>{3, 1, 2}));
  proxy.sort(0, Qt::AscendingOrder);   // input order
  EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));
}

TEST_F(TableFixture, LinkSharesOfTheSelectedCell) {
  using Shares = std::vector<std::pair<QString, float>>;
  EXPECT_EQ(model.LinkShares(2, 2), (Shares{{"Route 9, north", 20.0f}, {"Link B", 15.0f}}));
  EXPECT_EQ(model.LinkShares(1, 1), (Shares{{"Route 9, north", 6.0f}, {"Link B", 0.75f}}));
  EXPECT_TRUE(model.LinkShares(1, 0).empty());  // the name column has none
}

TEST_F(TableFixture, CopiesTabSeparatedWithHeadings) {
  // Rows and columns come out in the order passed, not sorted: R3 before R1, with report 1 left
  // out. The last row ends in a newline too.
  EXPECT_EQ(model.TsvText({2, 0}, {0, 2}),
            "Receptor\t2  Hour 2 (PPM)\n"
            "3  R3\t36\n"
            "1  R1\t40\n");
}

// The CSV of the fixture, written out by hand, with a run group added: its
// rows have no ambient value and empty link columns.
TEST(ResultsCsv, OneRowPerReportAndReceptor) {
  ResultsFile file = Fixture();
  ResultsReport group;
  group.kind = "multi-run";
  group.unit = "PPM";
  group.runs = {{1, "Hour 1"}, {2, "Hour 2"}};
  // The two nullopt values and the empty share list become four empty fields after 21.25, so the
  // row keeps as many columns as the heading.
  group.receptors.push_back({1, "R1", 0, 0, 1.8f, 21.25f, std::nullopt, std::nullopt, {}});
  file.reports.push_back(group);
  EXPECT_EQ(ResultsCsv(file),
            "report,kind,run_index,run,receptor_index,receptor,x,y,z,pollutant,unit,concentration,ambient,bearing,"
            "share_1_route_9_north,share_2_link_b\r\n"
            "1,standard,1,1 Hour 1,1,R1,0,0,1.8,Carbon Monoxide,PPM,2.5,0.5,,1.5,0.5\r\n"
            "1,standard,1,1 Hour 1,2,R2,10,0,1.8,Carbon Monoxide,PPM,7.25,0.5,,6,0.75\r\n"
            "1,standard,1,1 Hour 1,3,R3,20,0,1.8,Carbon Monoxide,PPM,1,0.5,,0.25,0.25\r\n"
            "2,worst-case,2,2 Hour 2,1,R1,0,0,1.8,Carbon Monoxide,PPM,40,1,90,30,9\r\n"
            "2,worst-case,2,2 Hour 2,2,R2,10,0,1.8,Carbon Monoxide,PPM,12.5,1,270.5,10,1.5\r\n"
            "2,worst-case,2,2 Hour 2,3,R3,20,0,1.8,Carbon Monoxide,PPM,36,1,180,20,15\r\n"
            "3,multi-run,1,1 Hour 1; 2 Hour 2,1,R1,0,0,1.8,Carbon Monoxide,PPM,21.25,,,,\r\n");
}

TEST(ResultsCsv, FloatTextIsTheShortestThatReadsBack) {
  struct Case {
    float value;
    const char* text;
  };
  // 16777216 needs all eight digits, so a fixed seven would lose it, while 0.1f + 0.2f is the
  // float nearest 0.3 and needs one. NaN and infinity give an empty field.
  const Case cases[] = {{0.1f, "0.1"}, {35.0f, "35"}, {1.8f, "1.8"}, {-2.5f, "-2.5"}, {1e-5f, "1e-05"},
                        {16777216.0f, "16777216"}, {0.1f + 0.2f, "0.3"},
                        {std::numeric_limits<float>::quiet_NaN(), ""}, {std::numeric_limits<float>::infinity(), ""}};
  for (const Case& c : cases) EXPECT_EQ(FloatText(c.value), c.text) << c.text;
}

}  // namespace
}  // namespace zph::testing
