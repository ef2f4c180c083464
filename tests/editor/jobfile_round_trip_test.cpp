// Open and save as a new file: the model's report of the new file is the
// report of the original, byte for byte, for every example deck and for
// decks of every pollutant, link type, run type and number layout.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>

#include "editor/jobfile/job_file_reader.h"
#include "editor/jobfile/job_file_writer.h"
#include "editor/platform/scripted_platform.h"
#include "bench/deck_generator.h"
#include "job_test_support.h"

namespace zph {
namespace {

using testing::Deck;
using testing::RunKestrel;
using testing::WriteBytes;

class RoundTrip : public ::testing::Test {
 protected:
  // `mustRun`: the original is a deck the model runs to its end.
  // `options`: how the model runs both decks.
  void ExpectSameReport(const QString& original, bool mustRun = false, const QStringList& options = {}) {
    SCOPED_TRACE(original.toStdString());
    JobModel job;
    ASSERT_EQ(ReadFile(original, job, platform), ReadOutcome::Completed);
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(job.Large(), !options.isEmpty());
    const QString saved = QDir(platform.ProgramFolder()).filePath("saved.dat");
    ASSERT_TRUE(WriteFile(saved, job, platform));
    const testing::KestrelRun before = RunKestrel(original, options);
    const testing::KestrelRun after = RunKestrel(saved, options);
    ASSERT_FALSE(before.report.isEmpty());
    if (mustRun) {
      EXPECT_EQ(before.exitCode, 0);
      EXPECT_FALSE(before.report.contains("Stop - Program terminated.")) << before.report.constData();
    }
    EXPECT_EQ(after.exitCode, before.exitCode);
    EXPECT_EQ(after.report, before.report);
  }

  void ExpectSameReport(const QByteArray& deck, const QStringList& options = {}) {
    const QString path = QDir(platform.ProgramFolder()).filePath("original.dat");
    ASSERT_TRUE(WriteBytes(path, deck));
    ExpectSameReport(path, true, options);
  }

  ScriptedPlatform platform;
};

// Jobs past the classic counts open as large jobs and save to decks whose
// large-job reports are the originals', up to each of the model's limits.
TEST_F(RoundTrip, LargeJobsUpToTheModelsLimits) {
  struct Case {
    const char* name;
    kestrel::bench::CorridorShape shape;
  };
  const Case cases[] = {
      {"21 receptors", {21, 3, 1, 1, 3}},
      {"21 links, 30 runs of a group", {4, 21, 30, 2, 5}},
      {"150 receptors, 40 worst-case runs", {150, 30, 40, 3, 7}},
      {"10,000 receptors", {10000, 2, 1, 1, 11}},
      {"2,000 links", {2, 2000, 1, 1, 13}},
      {"8,784 runs", {2, 2, 8784, 1, 17}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSameReport(QByteArray::fromStdString(kestrel::bench::CorridorDeck(c.shape)), {QStringLiteral("--large")});
  }
}

TEST_F(RoundTrip, EveryExampleDeck) {
  int decks = 0;
  for (const char* folder : {EXAMPLES_DIR, EDITOR_FIXTURES}) {
    QDirIterator it(QString::fromLatin1(folder), {QStringLiteral("*.dat")}, QDir::Files);
    while (it.hasNext()) {
      ExpectSameReport(it.next());
      ++decks;
    }
  }
  EXPECT_GE(decks, 12);
}

// Every pollutant with every link type that may go with it (intersections
// only with carbon monoxide) and runs of every type: standard, worst case, a
// multi-run group and a hybrid group, with records left out where the run
// before is in force. Canyon and bluff walls take standard and multi-run
// hours with the wind along the road only, so they have a deck of their own.
TEST_F(RoundTrip, GeneratedDecksOfEveryKind) {
  struct Pollutant {
    const char* line;
    const char* site;
    bool no2;
  };
  const Pollutant pollutants[] = {
      {"1Carbon Monoxide", "100.0 28.0 0.0 0.0 3 %1 1.0 1 1 25.0", false},
      {"2Nitrogen Dioxide", "50.0 46.0 0.0 0.5 3 %1 1.0 1 1 0.0", true},
      {"3Sulphur hexafluoride", "10.0 146.05 0.0 0.25 3 %1 1.0 1 1 120.5", false},
      {"4Suspended dust", "400.0 1.0 0.75 1.5 3 %1 1.0 1 1 0.0", false},
  };
  for (const Pollutant& p : pollutants) {
    SCOPED_TRACE(p.line);
    const bool intersection = p.line[0] == '1';
    const char* met = p.no2 ? "225.0 2.0 4 900.0 12.0 22.0 0.05 0.02 0.03 0.008"
                            : "225.0 1.5 6 1000.0 10.0 1.25 10.0";
    const char* met2 = p.no2 ? "80 1 6 300 6 8 0 0.05 0.04 0.001" : "45 1 5 500 15 0.5 -5";
    const char* along = p.no2 ? "180.0 2.0 4 900.0 12.0 22.0 0.05 0.02 0.03 0.008"
                              : "180.0 1.5 6 1000.0 10.0 1.25 10.0";
    const char* along2 = p.no2 ? "0.5 1 6 300 6 8 0 0.05 0.04 0.001" : "0.5 1 5 500 15 0.5 -5";

    // Links of types 1 to 5 (and an intersection approach), no walls.
    const int links = intersection ? 6 : 5;
    QByteArray deck = Deck({"Every kind of link and run", p.line});
    deck += QString::fromLatin1(p.site).arg(links).toLatin1() + "\r\n";
    deck += Deck({"Kerb", "Mid", "Far", "12.5 0 1.8", "-30,40,2.25", "60 -75.5 1.8"});
    deck += Deck({"At-grade", "Depressed", "Fill", "Bridge", "Parking"});
    if (intersection) deck += "Approach\r\n";
    deck += Deck({"1 0 -300 0 0 0 14 0 0 1", "2 0 300 -2.5 12 0 0 0", "3 -200 -50 200 -50 3 20 0 0 0",
                  "4 -200, 100, 200, 100, 6, 15, 0, 0, 0", "5 100 -200 150 -150 0 30 0 0 0"});
    if (intersection) deck += Deck({"6 4 -400 4 100 0 10 0 0 0", "390 8 10 30"});
    const QByteArray traffic = intersection ? "1200 900 800 700 500 600" : "1200 900 800 700 500";
    const QByteArray factors = intersection ? "15 15 12 12 10 8.75" : "15 15 12 12 10";
    const QByteArray signal = intersection ? "40 10 1100 0.8 35 5\r\n" : "";
    const QByteArray signal2 = intersection ? "20 45 1300 0.8 45 8\r\n" : "";
    const QByteArray newint = intersection ? "1" : "0";
    deck += "111" + newint + "1Standard    \r\n" + traffic + "\r\n" + factors + "\r\n" + signal + met + "\r\n";
    deck += "30001Worst case\r\n" + QByteArray(met2) + "\r\n";
    deck += "210" + newint + "0Group a\r\n" + "1500 1000 800 700 500" + (intersection ? " 600" : "") +
            "\r\n" + signal2;
    deck += "20001Group b\r\n" + QByteArray(met2) + "\r\n";
    deck += "9\r\n";
    deck += "41101Hybrid a    \r\n" + traffic + "\r\n" + factors + "\r\n" + met + "\r\n";
    deck += "90000Hybrid b\r\n";
    ExpectSameReport(deck);

    // A street canyon chained into a bluff on one side, the wind along them.
    QByteArray walls = Deck({"Canyon and bluff", p.line});
    walls += QString::fromLatin1(p.site).arg(2).toLatin1() + "\r\n";
    walls += Deck({"Kerb", "Mid", "Far", "6 -100 1.8", "-5,150,2.25", "40 -75.5 1.8", "Canyon", "Bluff",
                   "1 0 -300 0 0 0 14 12 12 1", "2 0 300 -2.5 12 0 8.5 0"});
    walls += "11101Standard    \r\n1200 900\r\n15 12\r\n" + QByteArray(along) + "\r\n";
    walls += "21001Group a\r\n1500 1000\r\n" + QByteArray(along2) + "\r\n";
    walls += "90000Group b\r\n";
    ExpectSameReport(walls);
  }
}

// Line ends of LF alone, records split over lines and a site line whose
// values need more than one decimal.
TEST_F(RoundTrip, OtherNumberLayouts) {
  QByteArray deck = Deck({"Layouts", "1Carbon Monoxide", "12.34 28.0 0.0 0.0 2 2 0.3048 1 1 3.75",
                          "R1", "R2", "10", "0", "1.8", "20 0.125 1.8", "Road", "Lane",
                          "1 0 -50 0 50", "0 10 0 0 0", "1,100,-50,100,50,0,12.5,0,0,0",
                          "11101One", "1000", "500", "10", "5", "270 1 7 1000 5 0 10"});
  deck.replace("\r\n", "\n");
  ExpectSameReport(deck);
}

// Flags and codes the editor never sets itself: no link names, receptor
// names read but numbered in the report (flag 2), a pollutant code of 0, an
// empty line read as a run that supplies nothing, a first run without
// traffic, a chained link continued from the last.
TEST_F(RoundTrip, FlagsAndCodesAsTheDeckHasThem) {
  ExpectSameReport(Deck({"Odd flags", "0Carbon monoxide, coded 0", "100.0 28.0 0.0 0.0 1 2 1.0 0 2 0.0",
                         "Named", "30 0 1.8", "1 0 -50 0 50 0 10 0 0 1", "2 50 80 0 10 0 0 1",
                         "10101First", "10 12", "270 1 7 1000 5 0.5 10", "", "11001Second", "800 900",
                         "90 2 5 500 10 0 15"}));
}

}  // namespace
}  // namespace zph
