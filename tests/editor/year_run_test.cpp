// A year run from the real window with the real Kestrel: the bundled week
// opens, runs as a year through the fixed script, and the Results panel's
// statistics, the map's marks, the plots' hours and the contour bands
// exported are Kestrel's own; a cancelled year keeps the earlier results and
// leaves no process behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cmath>
#include <map>

#include "e2e_harness.h"
#include "editor/app/gis_commands.h"
#include "editor/app/plot_controller.h"
#include "editor/app/results_controller.h"
#include "editor/app/run_commands.h"
#include "editor/app/year_commands.h"
#include "editor/gis/geo_reference.h"
#include "editor/gis/vector_layer.h"
#include "editor/gis/target_crs.h"
#include "editor/jobfile/job_file_writer.h"
#include "editor/map/plot_panel.h"
#include "editor/map/results_panel.h"
#include "editor/parameters/year_settings_box.h"
#include "editor/platform/qt_charts.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

// A CSV's rows as maps from column to field (the header's names).
std::vector<std::map<QString, QString>> CsvRows(const QByteArray& bytes) {
  std::vector<std::map<QString, QString>> rows;
  const QList<QByteArray> lines = bytes.trimmed().split('\n');
  const QStringList header = QString::fromUtf8(lines[0]).trimmed().split(',');
  for (qsizetype l = 1; l < lines.size(); ++l) {
    const QStringList fields = QString::fromUtf8(lines[l]).trimmed().split(',');
    std::map<QString, QString> row;
    for (qsizetype c = 0; c < header.size() && c < fields.size(); ++c) row[header[c]] = fields[c];
    rows.push_back(row);
  }
  return rows;
}

struct YearRun : ::testing::Test {
  ZphHarness h;
  QTemporaryDir dir;
  QString deck;

  void SetUp() override {
    ASSERT_TRUE(h.InstallRealModel());
    for (const char* name : {"ring_road.dat", "week.sfc", "profile.csv"})
      ASSERT_TRUE(QFile::copy(QDir(EXAMPLES_DIR "/year").filePath(name), In(name))) << name;
    // A screening level low enough that some receptors lie above it.
    ASSERT_TRUE(WriteBytes(In("limits.csv"), "period,value\n1h,2\n8h,1\n"));
    deck = In("ring_road.dat");
  }
  QString In(const char* name) const { return QDir(dir.path()).filePath(name); }
  YearSettingsBox* box() { return h.w().fraHourlyMeteorology(); }
  ResultsController& results() { return h.commands->results(); }

  void OpenWithYear(const QString& job, const QString& met) {
    h.platform.AnswerDialog(job);
    QTest::mouseClick(h.w().cmdSelect(), Qt::LeftButton);
    for (const auto& [file, path] : {std::pair{YearSettingsBox::kMet, met}, {YearSettingsBox::kProfile, In("profile.csv")},
                                     {YearSettingsBox::kLimits, In("limits.csv")}}) {
      h.platform.AnswerDialog(path);
      QTest::mouseClick(box()->chooseButton(file), Qt::LeftButton);
    }
    h.platform.boxes.clear();
  }
  // `Kestrel year` run directly on the same files, its statistics and hours.
  QByteArray OwnYear(const QString& job, const char* output) {
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(KESTREL_EXE), {"year", job, "--met", "week.sfc", "--profile", "profile.csv", "--limits",
                                          "limits.csv", "-o", "own.out", QString::fromLatin1(output), "own.csv"});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return ReadBytes(In("own.csv"));
  }
  int ReportOf(const char* statistic) {
    const auto& reports = results().Current().file->reports;
    for (std::size_t k = 0; k < reports.size(); ++k)
      if (reports[k].statistic == QLatin1String(statistic)) return static_cast<int>(k);
    return -1;
  }
};

TEST_F(YearRun, TheWeekRunsAsAYearAndThePanelHoldsKestrelsStatistics) {
  OpenWithYear(deck, In("week.sfc"));
  h.RunToEnd();
  EXPECT_EQ(h.BoxTexts(), std::vector<QString>{});
  ASSERT_EQ(h.platform.viewedFiles.size(), 1u);
  EXPECT_EQ(QFileInfo(h.platform.viewedFiles[0]).fileName(), "ring_road_year.out");
  ASSERT_NE(results().Year(), nullptr);
  EXPECT_EQ(results().Current().file->reports[results().SelectedReport()].statistic, "second_1h");
  EXPECT_TRUE(results().panel().yearLine()->text().endsWith("): 161 hours computed, 3 calm, 4 missing, 0 dropped"))
      << results().panel().yearLine()->text().toStdString();

  // Every statistic of every receptor, as the table holds it, is the field of
  // Kestrel's own statistics CSV: the same 32-bit value, empty where none.
  const auto rows = CsvRows(OwnYear("ring_road.dat", "--results"));
  ASSERT_EQ(rows.size(), 8u);
  const ResultsTableModel& table = results().model();
  ASSERT_EQ(table.rowCount(), 8);
  const auto& reports = results().Current().file->reports;
  int compared = 0;
  for (std::size_t k = 0; k < reports.size(); ++k) {
    for (int row = 0; row < 8; ++row) {
      const std::map<QString, QString>& csv = rows[std::size_t(table.ReceptorOfRow(row) - 1)];
      ASSERT_TRUE(csv.count(reports[k].statistic)) << reports[k].statistic.toStdString();
      const QString field = csv.at(reports[k].statistic);
      const ResultsReceptor* cell = table.Cell(row, int(k) + 1);
      ASSERT_NE(cell, nullptr);
      if (field.isEmpty()) EXPECT_TRUE(std::isnan(cell->concentration));
      else EXPECT_EQ(cell->concentration, field.toFloat()) << reports[k].statistic.toStdString() << " row " << row;
      ++compared;
    }
  }
  // Eight statistics and the exceedances of the two limits.
  EXPECT_EQ(compared, 8 * 10);
  // Export CSV writes Kestrel's own statistics file, byte for byte, named after the job.
  h.platform.AnswerDialog(In("exported.csv"));
  QTest::mouseClick(results().panel().csvButton(), Qt::LeftButton);
  EXPECT_EQ(h.platform.dialogs.back().initialName, "ring_road_statistics.csv");
  EXPECT_TRUE(ReadBytes(In("exported.csv")) == ReadBytes(In("own.csv")));

  // The map marks the receptors above the 2 ppm 1-hour limit: as many as
  // the CSV's highest hours above 2.
  results().SelectReport(ReportOf("max_1h"));
  int above = 0;
  for (const auto& row : rows) above += row.at("max_1h").toDouble() > 2;
  ASSERT_GT(above, 0);
  EXPECT_EQ(results().AboveLimitCount(), above);
  EXPECT_EQ(results().Overlay()->limit, 2.0);
  EXPECT_EQ(results().panel().limitLine()->text(), QStringLiteral("Limit 2 PPM: %1 of 8 receptors above").arg(above));

  // Another profile makes them another year's: out of date until it is back.
  QTest::mouseClick(box()->clearButton(YearSettingsBox::kProfile), Qt::LeftButton);
  results().Refresh();
  EXPECT_TRUE(results().Current().outOfDate);
  h.platform.AnswerDialog(In("profile.csv"));
  QTest::mouseClick(box()->chooseButton(YearSettingsBox::kProfile), Qt::LeftButton);
  results().Refresh();
  EXPECT_FALSE(results().Current().outOfDate);
}

// The hourly series of the chosen receptor is Kestrel's table of hours, hour
// for hour; its 8-hour averages peak at the statistics' highest 8-hour
// value; the distribution's second-highest is the statistics' one.
TEST_F(YearRun, ThePlotsHoldKestrelsHours) {
  OpenWithYear(deck, In("week.sfc"));
  h.RunToEnd();
  results().SelectReceptor(1);
  PlotPanel& panel = h.commands->plots().panel();
  EXPECT_TRUE(panel.tabs()->isTabEnabled(PlotPanel::kSeries));
  const PlotData& series = panel.plot(PlotPanel::kSeries)->Plot();
  ASSERT_EQ(series.x.size(), 168u);

  const QByteArray hoursCsv = OwnYear("ring_road.dat", "--hourly");
  std::map<QString, float> own;
  for (const auto& row : CsvRows(hoursCsv))
    if (row.at("receptor") == "1") own[row.at("time")] = row.at("concentration").toFloat();
  ASSERT_EQ(own.size(), 161u);
  int computed = 0;
  for (std::size_t k = 0; k < series.x.size(); ++k) {
    const QString time = series.xText[qsizetype(k)];
    if (own.count(time)) {
      EXPECT_EQ(float(series.series[0].y[k]), own[time]) << time.toStdString();
      ++computed;
    } else {
      EXPECT_TRUE(std::isnan(series.series[0].y[k])) << time.toStdString();
    }
  }
  EXPECT_EQ(computed, 161);

  const auto stats = CsvRows(OwnYear("ring_road.dat", "--results"));
  double peak = -1;
  for (double v : series.series[1].y)
    if (std::isfinite(v)) peak = std::max(peak, v);
  EXPECT_EQ(float(peak), stats[0].at("max_8h").toFloat());
  const PlotData& distribution = panel.plot(PlotPanel::kDistribution)->Plot();
  ASSERT_EQ(distribution.x.size(), 161u);
  EXPECT_EQ(float(distribution.marks[0].y), stats[0].at("second_1h").toFloat());
  // The contributions after a year: the links of the receptor's highest hour.
  const PlotData& links = panel.plot(PlotPanel::kContributions)->Plot();
  EXPECT_EQ(links.xText.front(), stats[0].at("top_link_1"));
  EXPECT_EQ(float(links.series[0].y.front()), stats[0].at("top_link_1_share").toFloat());
}

// A 3 x 3 grid of receptors beside the ring road, placed on the earth: the
// second-highest 1-hour bands exported as polygons hold every receptor in
// the band of its own value, as Kestrel's statistics give it.
TEST_F(YearRun, TheStatisticsContoursHoldTheirReceptors) {
  QByteArray text = ReadBytes(deck);
  // Eight receptors become nine on a grid at x = 20, 60, 100 and y = -100, 0, 100.
  QList<QByteArray> lines = text.split('\n');
  const qsizetype firstPosition = 11;  // after the three site lines and eight names
  QList<QByteArray> grid = lines.mid(0, 3);
  grid[2].replace(" 8 3 ", " 9 3 ");
  for (int k = 0; k < 9; ++k) grid << QByteArray("G") + QByteArray::number(k + 1) + "      \r";
  for (int k = 0; k < 9; ++k)
    grid << QByteArray::number(20 + 40 * (k % 3)) + ".0 " + QByteArray::number(-100 + 100 * (k / 3)) + ".0 1.8\r";
  grid << lines.mid(firstPosition + 8);
  const QString gridDeck = In("grid.dat");
  ASSERT_TRUE(WriteBytes(gridDeck, grid.join('\n')));
  const gis::GeoReference ref{*gis::WktOfEpsg(32630), 700000, 5710000};
  ASSERT_TRUE(WriteBytes(In("grid.prj"), QByteArray::fromStdString(gis::SidecarText(ref))));
  OpenWithYear(gridDeck, In("week.sfc"));
  h.RunToEnd();
  ASSERT_EQ(h.BoxTexts(), std::vector<QString>{});
  ASSERT_EQ(results().Current().file->reports.front().receptors.size(), 9u);
  const auto stats = CsvRows(OwnYear("grid.dat", "--results"));

  const QString bands = In("bands.gpkg");
  h.platform.AnswerDialog(bands);
  h.commands->gis().ExportContours();
  ASSERT_EQ(h.BoxTexts(), std::vector<QString>{});
  GDALDataset* ds = GDALDataset::Open(bands.toStdString().c_str(), GDAL_OF_VECTOR);
  ASSERT_NE(ds, nullptr);
  OGRLayer* layer = ds->GetLayer(0);
  std::vector<std::tuple<double, double, std::unique_ptr<OGRGeometry>>> polygons;
  for (auto& f : *layer) {
    EXPECT_STREQ(f->GetFieldAsString("value"), "co_ppm_1h_max2");
    polygons.emplace_back(f->GetFieldAsDouble("low"), f->GetFieldAsDouble("high"),
                          std::unique_ptr<OGRGeometry>(f->GetGeometryRef()->clone()));
  }
  GDALClose(ds);
  ASSERT_GE(polygons.size(), 2u);
  for (const auto& row : stats) {
    const double v = row.at("second_1h").toDouble();
    OGRPoint at(700000 + row.at("x").toDouble(), 5710000 + row.at("y").toDouble());
    bool covered = false;
    for (const auto& [low, high, shape] : polygons) {
      const double distance = shape->Distance(&at);
      if (v >= low && v <= high) covered = covered || distance < 1e-6;
      else EXPECT_GT(distance, 1e-3) << row.at("name").toStdString() << " " << v << " in " << low << "-" << high;
    }
    EXPECT_TRUE(covered) << row.at("name").toStdString() << " " << v;
  }

  // The receptors exported carry every statistic, named after it, the CSV's value.
  const QString layers = In("grid.gpkg");
  h.platform.AnswerDialog(layers);
  h.commands->gis().Export();
  std::string error;
  const auto receptors = gis::ReadVectorLayer(layers.toStdString(), &error, 1);
  ASSERT_TRUE(receptors) << error;
  for (const char* field : {"co_ppm_mean", "co_ppm_1h_max2", "co_ppm_8h_max2", "co_ppm_1h_dmax_p98", "co_ppm_1h_over_2"})
    ASSERT_GE(receptors->FieldIndex(field), 0) << field;
  const int second = receptors->FieldIndex("co_ppm_1h_max2");
  for (std::size_t k = 0; k < 9; ++k)
    EXPECT_EQ(QString::fromStdString(receptors->features[k].values[std::size_t(second)]).toFloat(),
              stats[k].at("second_1h").toFloat()) << k;
}

// Ten years of hours take the model a few seconds: Cancel during them ends
// it at once, keeps the week's results on the map, and leaves neither the
// model's process nor its folder.
TEST_F(YearRun, ACancelledYearKeepsTheEarlierResultsAndLeavesNoProcess) {
  OpenWithYear(deck, In("week.sfc"));
  h.RunToEnd();
  ASSERT_NE(results().Year(), nullptr);
  const QString before = results().Year()->first;
  const float value = results().Current().file->reports[2].receptors[0].concentration;

  QByteArray years = "time,wind_speed,wind_direction,stability_class,mixing_height,temperature\n";
  const QDateTime start(QDate(2001, 1, 1), QTime(1, 0), Qt::UTC);
  for (int k = 0; k < 10 * 8760; ++k)
    years += start.addSecs(3600LL * k).toString("yyyy-MM-dd hh").toLatin1() + "," + QByteArray::number(2 + k % 5) + "," +
             QByteArray::number(k * 7 % 360) + ",D,800,15\n";
  ASSERT_TRUE(WriteBytes(In("decade.csv"), years));
  h.platform.AnswerDialog(In("decade.csv"));
  QTest::mouseClick(box()->chooseButton(YearSettingsBox::kMet), Qt::LeftButton);
  ASSERT_TRUE(h.BoxTexts().empty()) << h.BoxTexts().front().toStdString();

  h.platform.viewedFiles.clear();
  QTest::mouseClick(h.w().cmdRun(), Qt::LeftButton);
  ASSERT_TRUE(h.commands->run().Running());
  ASSERT_TRUE(QTest::qWaitFor([&] { return h.w().statusBar()->currentMessage().contains(" of 87600"); }, 20000))
      << h.w().statusBar()->currentMessage().toStdString();
  QTest::mouseClick(h.w().cmdRun(), Qt::LeftButton);  // Cancel
  ASSERT_TRUE(h.WaitForRun(10000));
  EXPECT_TRUE(h.platform.viewedFiles.empty());
  EXPECT_TRUE(h.BoxTexts().empty());
  EXPECT_EQ(results().Year()->first, before);
  EXPECT_EQ(results().Current().file->reports[2].receptors[0].concentration, value);
  EXPECT_FALSE(QFileInfo::exists(h.platform.runFolders.back()));

  // No process runs the model of this window's program folder.
  const QByteArray model = h.InFolder(h.platform.Names().modelProgram).toLocal8Bit();
  QDirIterator procs("/proc", {}, QDir::Dirs | QDir::NoDotAndDotDot);
  while (procs.hasNext()) {
    QFile cmdline(procs.next() + "/cmdline");
    if (cmdline.open(QIODevice::ReadOnly)) EXPECT_FALSE(cmdline.readAll().contains(model)) << procs.filePath().toStdString();
  }
}

TEST_F(YearRun, AJobThatIsNoYearIsRefusedBeforeItIsSaved) {
  JobModel job = SampleJob();
  job.NRUNS = 2;
  job.RunSlot(2) = job.RunSlot(1);
  const QString two = In("two.dat");
  ASSERT_TRUE(WriteBytes(two, JobFileBytes(job)));
  OpenWithYear(two, In("week.sfc"));
  const QByteArray saved = ReadBytes(two);
  QTest::mouseClick(h.w().cmdRun(), Qt::LeftButton);
  EXPECT_FALSE(h.commands->run().Running());
  ASSERT_EQ(h.BoxTexts().size(), 1u);
  EXPECT_TRUE(h.BoxTexts()[0].startsWith("A year runs the job's one standard run through every hour of week.sfc"));
  EXPECT_TRUE(h.BoxTexts()[0].contains("this job has 2 run(s)"));
  EXPECT_EQ(ReadBytes(two), saved);
}

}  // namespace
}  // namespace zph::testing
