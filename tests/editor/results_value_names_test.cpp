// Names of value columns as GIS layers take them.
#include <gtest/gtest.h>

#include "editor/results/run_results.h"
#include "editor/results/value_names.h"

namespace zph {
namespace {

// Checks how free text, runs, pollutants and units become field names: text is cleaned first, a
// fallback or prefix covers names that would be empty or start with a digit, and a last pass makes
// the list unique.
TEST(ValueNames, TextsCleanedToFieldNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"Route 9, north", "route_9_north"}, {"  Peak hour ", "peak_hour"}, {"2010-07-04 17", "2010_07_04_17"},
      {"\xC3\xA9t\xC3\xA9 2", "t_2"},  {"---", ""}, {"CO", "co"}};
  for (const auto& [text, name] : cases) EXPECT_EQ(CleanName(QString::fromUtf8(text)), name) << text;
}

TEST(ValueNames, ReportsAreNamedAfterTheirRuns) {
  const auto report = [](std::vector<ResultsRun> runs) {
    ResultsReport r;
    r.runs = std::move(runs);
    return r;
  };
  EXPECT_EQ(ReportFieldName(report({{1, "Peak hour"}}), 1), "peak_hour");
  EXPECT_EQ(ReportFieldName(report({{5, "2010-07-04 17"}}), 5), "hour_2010_07_04_17");
  // A blank run name falls back to the run's index, 3, not to the report number passed as 1. That
  // number serves when there are no runs.
  EXPECT_EQ(ReportFieldName(report({{3, "  "}}), 1), "run_3");
  EXPECT_EQ(ReportFieldName(report({{1, "Hour 1"}, {2, "Hour 2"}, {8, "Hour 8"}}), 1), "hour_1_to_hour_8");
  EXPECT_EQ(ReportFieldName(report({}), 4), "report_4");
}

TEST(ValueNames, NamesMadeUniqueAndNoneAKeyword) {
  // Clashes are found without regard to case, though the case is kept: HOUR_1 becomes HOUR_1_2 and
  // the next hour_1 takes _3. The second list holds names already taken.
  EXPECT_EQ(UniqueFieldNames({"hour_1", "HOUR_1", "index", "name", "", "hour_1"}, {"name", "x"}),
            (QStringList{"hour_1", "HOUR_1_2", "index_value", "name_2", "value", "hour_1_3"}));
}

TEST(ValueNames, PollutantsAndUnits) {
  EXPECT_EQ(PollutantPrefix(1, "CARBON MONOXIDE"), "co");
  EXPECT_EQ(PollutantPrefix(2, ""), "no2");
  EXPECT_EQ(PollutantPrefix(3, "SF6"), "sf6");
  EXPECT_EQ(PollutantPrefix(3, "123"), "gas_123");
  EXPECT_EQ(PollutantPrefix(4, "TSP"), "pm");
  EXPECT_EQ(UnitPart("PPM"), "ppm");
  EXPECT_EQ(UnitPart("UG/M**3"), "ug_m3");
}

}  // namespace
}  // namespace zph
