// A year's inputs in the editor: the sidecar NAME.year that keeps them
// beside the job, and what a meteorology file holds, read by the model's
// own reader.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "editor/year/met_summary.h"
#include "editor/year/year_settings.h"

namespace zph {
namespace {

TEST(YearSidecar, SitsBesideTheJobFile) {
  const std::pair<const char*, const char*> cases[] = {
      {"/jobs/a.dat", "/jobs/a.year"}, {"/jobs/road.x.DAT", "/jobs/road.x.year"}, {"/jobs.d/junction", "/jobs.d/junction.year"}};
  for (const auto& [job, year] : cases) EXPECT_EQ(YearSidecarPath(job), year) << job;
}

// Beside the job or below its folder: relative; elsewhere: as it is. Read
// back, every path is whole again.
TEST(YearSidecar, PathsRelativeToTheJobsFolderWhenBesideIt) {
  const YearSettings settings{"/study/jobs/week.sfc", "/study/jobs/traffic/profile.csv", "/shared/limits.csv"};
  const QByteArray text = YearSidecarText(settings, "/study/jobs");
  EXPECT_EQ(text, "met = week.sfc\r\nprofile = traffic/profile.csv\r\nlimits = /shared/limits.csv\r\n");
  const YearSidecarRead back = ParseYearSidecar(text, "/study/jobs");
  EXPECT_TRUE(back.problems.isEmpty()) << back.problems.join("; ").toStdString();
  EXPECT_EQ(back.settings, settings);
  // Only what was chosen is written.
  EXPECT_EQ(YearSidecarText({"/study/jobs/week.csv", "", ""}, "/study/jobs"), "met = week.csv\r\n");
  EXPECT_EQ(YearSidecarText({}, "/study/jobs"), "");
}

TEST(YearSidecar, LinesThatAreNoSettingAreNamed) {
  const YearSidecarRead read = ParseYearSidecar(
      "# written by hand\n\nmet = a b.sfc\nsurface week.sfc\nstation = 99999\nprofile =\nlimits=l.csv\n", "/jobs");
  EXPECT_EQ(read.settings.met, "/jobs/a b.sfc");
  EXPECT_EQ(read.settings.limits, "/jobs/l.csv");
  EXPECT_EQ(read.settings.profile, "");
  EXPECT_EQ(read.problems, (QStringList{"line 4: \"surface week.sfc\" is not key = value",
                                        "line 5: \"station\" is none of met, profile and limits",
                                        "line 6: profile names no file"}));
}

QByteArray Example(const char* name) {
  QFile file(QDir(EXAMPLES_DIR "/year").filePath(name));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// The bundled week in both forms: 168 hours of 2010-07-05 to 11, two calm
// nights (3 hours), the wind sensor out for three hours and one temperature
// missing (4 hours), so 161 hours to compute.
TEST(MetSummary, TheBundledWeekInBothForms) {
  for (const char* name : {"week.sfc", "week.csv"}) {
    QString error;
    const auto s = SummariseMet(Example(name), name, false, &error);
    ASSERT_TRUE(s) << error.toStdString();
    EXPECT_EQ(s->first, "2010-07-05 01");
    EXPECT_EQ(s->last, "2010-07-11 24");
    EXPECT_EQ(s->hours, 168);
    EXPECT_EQ(s->calm, 3);
    EXPECT_EQ(s->missing, 4);
    int classes = 0;
    for (int n : s->classes) classes += n;
    EXPECT_EQ(classes, 161) << name;
  }
  QString error;
  const auto sfc = SummariseMet(Example("week.sfc"), "week.sfc", false, &error);
  EXPECT_EQ(sfc->format, "surface file");
  EXPECT_TRUE(sfc->station.startsWith("51.500N 0.100W STATION 99999")) << sfc->station.toStdString();
  EXPECT_TRUE(sfc->Line().startsWith("week.sfc (surface file), station 51.500N 0.100W STATION 99999")) << sfc->Line().toStdString();
  EXPECT_NE(sfc->Line().indexOf(": 2010-07-05 01 to 2010-07-11 24, 168 hours: 161 to compute, 3 calm, 4 missing; classes "), -1);
}

// Three hours and a gap: a class given, a class from L and z0 (1/L = -0.1
// at z0 = 1 m lies nearest A's line, -0.096), a calm hour; the hour ending
// 03 is not in the file.
TEST(MetSummary, ClassesCalmAndTheHoursTheFileLacks) {
  const QByteArray csv =
      "time,wind_speed,wind_direction,stability_class,monin_obukhov_length,roughness,mixing_height,temperature\n"
      "2010-01-01 01,2,90,B,,,500,5\n"
      "2010-01-01 02,2,90,,-10,1,500,5\n"
      "2010-01-01 04,0.2,90,D,,,500,5\n";
  QString error;
  const auto s = SummariseMet(csv, "four.csv", false, &error);
  ASSERT_TRUE(s) << error.toStdString();
  EXPECT_EQ(s->hours, 4);
  EXPECT_EQ(s->calm, 1);
  EXPECT_EQ(s->missing, 1);
  EXPECT_EQ(s->ToCompute(), 2);
  EXPECT_EQ(s->classes, (std::array<int, 7>{1, 1, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(s->Line().endsWith("; classes A 1, B 1")) << s->Line().toStdString();
}

TEST(MetSummary, AFileTheModelRefusesGivesItsMessage) {
  QString error;
  EXPECT_FALSE(SummariseMet("time,wind_speed\n2010-01-01 01,2x\n", "bad.csv", false, &error));
  EXPECT_TRUE(error.startsWith("bad.csv line ")) << error.toStdString();
  EXPECT_FALSE(SummariseMet("", "empty.sfc", false, &error));
  EXPECT_TRUE(error.startsWith("empty.sfc")) << error.toStdString();
}

}  // namespace
}  // namespace zph
