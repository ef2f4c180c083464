// Every example job converted between metres and feet through the window, as
// a user converts it (the unit option, both boxes ticked, Save As), and run
// by the real model: once converted, the job gives the figures the original
// gives, the results tables of the report digit for digit; converted back,
// it gives the original's report byte for byte.
//
// In the results file, feet to metres is exact: every length lands on the
// metres the model made of the feet. Metres to feet is exact where a 32-bit
// number of feet times the model's SCALE gives the very metres back; where
// none does (the feet a float can hold step by a little more than the
// metres), the length lands one unit in the last place away, and a
// worst-case search, a canyon or the nitrogen dioxide chemistry carries that
// to a few units in the seventh significant digit of a receptor's value (4.5
// the most among the examples; a link's share is held to the digits of the
// value it is part of): the bound is five.
#include <gtest/gtest.h>

#include <QDir>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

#include "e2e_harness.h"
#include "editor/app/file_commands.h"
#include "editor/results/run_results.h"
#include "job_test_support.h"

namespace zph::testing {
namespace {

struct ModelOutput {
  QByteArray report, results;
};

ModelOutput RunModel(const QString& deck, const QString& folder) {
  const QString results = QDir(folder).filePath(QFileInfo(deck).completeBaseName() + ".json");
  const KestrelRun run = RunKestrel(deck, {"--results", results});
  return {run.report, ReadBytes(results)};
}

// Within `units` units in the seventh significant digit of `of` (0: equal).
bool SevenDigits(float a, float b, double units, float of) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  if (units == 0) return a == b;
  if (of == 0) return a == b;
  return std::fabs(double(a) - double(b)) <= units * std::pow(10.0, std::floor(std::log10(std::fabs(of))) - 6);
}

void ExpectSameValues(const QByteArray& original, const QByteArray& converted, double units) {
  const ResultsParse a = ParseResults(original), b = ParseResults(converted);
  ASSERT_TRUE(a.file && b.file) << a.error.toStdString() << b.error.toStdString();
  ASSERT_EQ(a.file->reports.size(), b.file->reports.size());
  for (std::size_t k = 0; k < a.file->reports.size(); ++k) {
    const auto& ra = a.file->reports[k].receptors;
    const auto& rb = b.file->reports[k].receptors;
    ASSERT_EQ(ra.size(), rb.size());
    for (std::size_t i = 0; i < ra.size(); ++i) {
      EXPECT_TRUE(SevenDigits(ra[i].concentration, rb[i].concentration, units, ra[i].concentration))
          << "report " << k + 1 << " receptor " << i + 1 << ": " << ra[i].concentration << " " << rb[i].concentration;
      const std::vector<float> sa = a.file->Shares(ra[i]), sb = b.file->Shares(rb[i]);
      ASSERT_EQ(sa.size(), sb.size());
      for (std::size_t l = 0; l < sa.size(); ++l)
        // A link's share, in the digits of the receptor's value it is part of.
        EXPECT_TRUE(SevenDigits(sa[l], sb[l], units, ra[i].concentration))
            << "report " << k + 1 << " receptor " << i + 1 << " link " << l + 1 << ": " << sa[l] << " " << sb[l];
      if (ra[i].bearing && rb[i].bearing) EXPECT_EQ(*ra[i].bearing, *rb[i].bearing);
    }
  }
}

// The report's results tables: the rows of its sections of results, without
// the receptors' coordinates where a section shows them beside the values.
QStringList ResultRows(const QByteArray& report) {
  QStringList rows;
  bool inResults = false, withCoordinates = false;
  for (const QString& line : QString::fromLatin1(report).split('\n')) {
    if (line.contains("MODEL RESULTS") || line.contains("AVERAGE CONCENTRATIONS")) {
      inResults = true;
      withCoordinates = line.contains("RECEPTOR LOCATIONS");
    } else if (line.contains("KESTREL:")) {
      inResults = false;
    }
    if (!inResults || line.contains("COORDINATES")) continue;
    rows << (withCoordinates ? line.mid(line.lastIndexOf('*') + 1) : line);
  }
  return rows;
}

struct ExampleConversions : ::testing::Test {
  ZphHarness h;
  QTemporaryDir jobs;

  void Open(const QString& path) {
    h.platform.AnswerDialog(path);
    h.commands->files().SelectFile();
    h.platform.boxes.clear();
  }
  void Convert(QRadioButton* to) {
    h.AnswerUnits(true, true, true);
    ZphHarness::Choose(to);
    ASSERT_TRUE(to->isChecked());
  }
  QString SaveAs(const QString& name) {
    const QString path = QDir(jobs.path()).filePath(name);
    h.platform.AnswerDialog(path);
    h.w().mnuFSaveAs()->trigger();
    return path;
  }
};

TEST_F(ExampleConversions, ConvertedJobsGiveTheOriginalsFigures) {
  const QStringList decks = QDir(EXAMPLES_DIR).entryList({"*.dat"}, QDir::Files, QDir::Name);
  ASSERT_EQ(decks.size(), 12);
  for (const QString& name : decks) {
    SCOPED_TRACE(name.toStdString());
    const QString original = QDir(jobs.path()).filePath(name);
    QFile::remove(original);
    ASSERT_TRUE(QFile::copy(QDir(EXAMPLES_DIR).filePath(name), original));
    Open(original);
    ASSERT_EQ(h.w().txtControlFile()->text(), original);
    const bool feet = h.job.SCALE == 0.3048f;
    const ModelOutput before = RunModel(original, jobs.path());
    ASSERT_FALSE(before.results.isEmpty());

    Convert(feet ? h.w().optMeters() : h.w().optFeet());
    EXPECT_EQ(h.job.SCALE, feet ? 1.0f : 0.3048f);
    const ModelOutput converted = RunModel(SaveAs("converted.dat"), jobs.path());
    ExpectSameValues(before.results, converted.results, feet ? 0 : 5);
    const QStringList rowsBefore = ResultRows(before.report), rowsConverted = ResultRows(converted.report);
    EXPECT_EQ(rowsConverted.size(), rowsBefore.size());
    for (qsizetype k = 0; k < std::min(rowsBefore.size(), rowsConverted.size()); ++k)
      EXPECT_EQ(rowsConverted[k], rowsBefore[k]) << "row " << k;

    Convert(feet ? h.w().optFeet() : h.w().optMeters());
    const ModelOutput back = RunModel(SaveAs("back.dat"), jobs.path());
    EXPECT_EQ(back.report, before.report);
  }
}

}  // namespace
}  // namespace zph::testing
