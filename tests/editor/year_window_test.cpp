// The year in the real window: the Hourly Meteorology group of the Job
// Parameters page, its sidecar beside the job, and what it says of the
// files chosen.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "e2e_harness.h"
#include "editor/app/file_commands.h"
#include "editor/app/year_commands.h"
#include "editor/jobfile/job_file_writer.h"
#include "editor/parameters/year_settings_box.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

struct YearWindow : ::testing::Test {
  ZphHarness h;
  QTemporaryDir dir;
  YearSettingsBox* box() { return h.w().fraHourlyMeteorology(); }
  QString Copy(const char* name) {
    const QString to = QDir(dir.path()).filePath(name);
    QFile::remove(to);
    EXPECT_TRUE(QFile::copy(QDir(EXAMPLES_DIR "/year").filePath(name), to)) << name;
    return to;
  }
  QString OpenRingRoad() {
    const QString deck = Copy("ring_road.dat");
    h.platform.AnswerDialog(deck);
    QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);
    h.platform.boxes.clear();
    return deck;
  }
  void Choose(YearSettingsBox::File file, const QString& path) {
    h.platform.AnswerDialog(path);
    QTest::mouseClick(box()->chooseButton(file), Qt::LeftButton);
  }
};

TEST_F(YearWindow, ChosenFilesAreSaidAndKeptBesideTheJob) {
  const QString deck = OpenRingRoad();
  EXPECT_FALSE(h.commands->year().RunsAYear());
  EXPECT_FALSE(box()->chooseButton(YearSettingsBox::kProfile)->isEnabled());
  Choose(YearSettingsBox::kMet, Copy("week.sfc"));
  EXPECT_TRUE(h.commands->year().RunsAYear());
  EXPECT_EQ(box()->path(YearSettingsBox::kMet)->text(), QDir(dir.path()).filePath("week.sfc"));
  EXPECT_NE(box()->metSummary()->text().indexOf("2010-07-05 01 to 2010-07-11 24, 168 hours: 161 to compute, 3 calm, 4 missing"), -1)
      << box()->metSummary()->text().toStdString();
  EXPECT_EQ(box()->limitsSummary()->text(), "Limits counted: 35 ppm over 1h, 9 ppm over 8h (the standards of the pollutant)");
  Choose(YearSettingsBox::kLimits, Copy("limits.csv"));
  EXPECT_EQ(box()->limitsSummary()->text(), "Limits counted: 35 ppm over 1h, 9 ppm over 8h, 2 ppm over 1h, 1 ppm over 8h");
  // The deck stays as it was; the choice lies beside it.
  EXPECT_EQ(ReadBytes(QDir(dir.path()).filePath("ring_road.year")), "met = week.sfc\r\nlimits = limits.csv\r\n");
  EXPECT_EQ(ReadBytes(deck), ReadBytes(QDir(EXAMPLES_DIR "/year").filePath("ring_road.dat")));
  EXPECT_TRUE(h.platform.boxes.empty());

  // Opened again, the year comes back; a new job forgets it.
  ZphHarness other;
  other.platform.AnswerDialog(deck);
  QTest::mouseClick(other.w().cmdSelect(), Qt::LeftButton);
  EXPECT_EQ(other.commands->year().Settings(), (YearSettings{QDir(dir.path()).filePath("week.sfc"), "",
                                                             QDir(dir.path()).filePath("limits.csv")}));
  other.commands->files().MenuNew();
  EXPECT_FALSE(other.commands->year().RunsAYear());

  // Cleared, the sidecar goes.
  QTest::mouseClick(box()->clearButton(YearSettingsBox::kLimits), Qt::LeftButton);
  QTest::mouseClick(box()->clearButton(YearSettingsBox::kMet), Qt::LeftButton);
  EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath("ring_road.year")));
  EXPECT_EQ(box()->metSummary()->text(), "");
}

// A file the model would refuse is not taken: the box says why, with the
// model's own message naming its line and column.
TEST_F(YearWindow, AMetFileTheModelRefusesIsNotTaken) {
  OpenRingRoad();
  Choose(YearSettingsBox::kMet, Copy("week.sfc"));
  const QString bad = QDir(dir.path()).filePath("bad.csv");
  ASSERT_TRUE(WriteBytes(bad, "time,wind_speed,wind_direction,stability_class,mixing_height,temperature\n"
                              "2010-07-05 01,2.0x,90,D,500,20\n"));
  Choose(YearSettingsBox::kMet, bad);
  ASSERT_EQ(h.platform.boxes.size(), 1u);
  EXPECT_NE(h.platform.boxes[0].text.indexOf("bad.csv line 2, column 2 (wind_speed)"), -1) << h.platform.boxes[0].text.toStdString();
  EXPECT_EQ(h.commands->year().Settings().met, QDir(dir.path()).filePath("week.sfc"));
  EXPECT_EQ(ReadBytes(QDir(dir.path()).filePath("ring_road.year")), "met = week.sfc\r\n");
}

// A job not yet saved keeps its year in memory and writes it with the job.
TEST_F(YearWindow, AJobWithoutAFileWritesItsYearWhenSaved) {
  JobModel job = SampleJob();
  h.job = job;
  h.w().ShowJob();
  Choose(YearSettingsBox::kMet, Copy("week.csv"));
  EXPECT_TRUE(h.commands->year().RunsAYear());
  const QString saved = QDir(dir.path()).filePath("sample.dat");
  h.platform.AnswerDialog(saved);
  h.commands->files().MenuSaveAs();
  EXPECT_EQ(ReadBytes(QDir(dir.path()).filePath("sample.year")), "met = week.csv\r\n");
}

}  // namespace
}  // namespace zph::testing
