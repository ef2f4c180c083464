// The job part as the driver holds it after reading: pollutant rules,
// velocities, units and the metre echo, names, chained links.
#include "model/driver/job_reader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/driver/run_loop.h"
#include "tests/model/fixtures/decks.h"

namespace kestrel {
namespace {

using testing::Deck;
using testing::Padded;

// Runs the job part of a deck through ReadJob and returns the filled Job. The writer's output must
// stay empty, so a deck that makes ReadJob print something fails here, in the calling test.
Job Read(const std::string& deck) {
  std::istringstream in(deck);
  std::ostringstream out;
  DeckReader reader(in);
  RecordWriter writer(out);
  Job job;
  ReadJob(reader, writer, job);
  EXPECT_EQ(out.str(), "");
  return job;
}

TEST(DriverJob, PollutantTypeSetsMolecularWeightAndSettling) {
  struct Case {
    char PTYP;
    float MOLWT, VS;
    bool twoDecimals;
  } cases[] = {{'0', 28, 0, false}, {'1', 28, 0, false}, {'2', 46, 0, true}, {'3', 64, 0, false}, {'4', 64, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.PTYP);
    // The deck offers the same molecular weight 64, settling velocity 2 and deposition velocity 1
    // in each case, so differences come from the type digit alone. Types 0 to 2 replace the 64,
    // and types 0 to 3 set the settling velocity to 0 although 2 was read.
    const Job job = Read(Deck({"Job", std::string(1, c.PTYP) + "Gas", "10.0 64.0 2.0 1.0 1 1 1.0 0 0 0.0",
                               "30.0 0.0 1.8", "1 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0"}));
    EXPECT_EQ(job.MOLWT, c.MOLWT);
    EXPECT_EQ(job.VS, c.VS);
    EXPECT_EQ(job.VD, 1.0f);
    // The capitalised fields keep the values as read; the lower-case ones are a hundredth of them.
    // For type 4 the effective deposition velocity is 0.01 - 2 / 200 = 0, while the other types
    // keep the full 0.01.
    EXPECT_FLOAT_EQ(job.vs, c.VS / 100);
    EXPECT_FLOAT_EQ(job.vd, 0.01f);
    EXPECT_FLOAT_EQ(job.vdEffective, 0.01f - c.VS / 200);
    EXPECT_EQ(job.twoDecimals, c.twoDecimals);
  }
}

TEST(DriverJob, FeetAreConvertedButEchoedAsRead) {
  const Job job = Read(Deck({"Feet", "1CO", "10.0 28.0 0.0 0.0 2 1 0.3048 1 2 1000.0", "North   ", "South   ",
                             "100.0 0.0 6.0", "-100.0 0.0 6.0", Padded("Main Street", 12),
                             "1 0.0 -500.0 0.0 500.0 10.0 40.0 0.0 0.0 0"}));
  EXPECT_EQ(job.UNITS.view(), "(FT)");
  EXPECT_FALSE(job.metreEcho);
  EXPECT_EQ(job.ALT, 1000.0f);
  EXPECT_FLOAT_EQ(job.altitude, 304.8f);
  // XR stays in feet for the echo and x holds metres: -100 * 0.3048 = -30.48. Mixing the two up
  // would shift the receptor by a factor of more than three.
  EXPECT_EQ(job.receptors[1].XR, -100.0f);
  EXPECT_FLOAT_EQ(job.receptors[1].x, -30.48f);
  EXPECT_FLOAT_EQ(job.receptors[1].z, 1.8288f);
  // RNAMEF 2: the names are read all the same.
  EXPECT_EQ(job.receptors[0].RNAME.view(), "North   ");
  EXPECT_EQ(job.receptors[1].RNAME.view(), "South   ");
  EXPECT_EQ(job.links[0].LNAME.view(), "Main Street ");
  // The length is a double difference of end points already rounded to float. The expected value
  // therefore rounds 500 * SCALE to float before doubling it; a plain 304.8 would miss the tight
  // double tolerance.
  EXPECT_DOUBLE_EQ(job.links[0].length, 2 * static_cast<double>(500.0f * job.SCALE));
  EXPECT_FLOAT_EQ(job.links[0].w, 12.192f);
}

TEST(DriverJob, ScaleNeitherMetresNorFeetEchoesMetres) {
  const Job job = Read(Deck({"Half", "1CO", "10.0 28.0 0.0 0.0 1 1 0.5 0 0 200.0", "60.0 -20.0 4.0",
                             "1 0.0 -100.0 0.0 100.0 4.0 20.0 30.0 24.0 0"}));
  EXPECT_EQ(job.UNITS.view(), "(M) ");
  EXPECT_TRUE(job.metreEcho);
  // With metreEcho set, the capitalised fields no longer hold what the deck said but the value
  // times 0.5: the altitude 200 becomes 100, the receptor's 60 becomes 30.
  EXPECT_EQ(job.ALT, 100.0f);
  EXPECT_EQ(job.receptors[0].XR, 30.0f);
  EXPECT_EQ(job.receptors[0].YR, -10.0f);
  EXPECT_EQ(job.receptors[0].ZR, 2.0f);
  const Link& l = job.links[0];
  EXPECT_EQ(l.YL1, -50.0f);
  EXPECT_EQ(l.YL2, 50.0f);
  EXPECT_EQ(l.HL, 2.0f);
  EXPECT_EQ(l.WL, 10.0f);
  EXPECT_EQ(l.MIXWA, 15.0f);
  EXPECT_EQ(l.MIXWB, 12.0f);
  // The second wall distance, 24 * 0.5 = 12, is also kept with its sign reversed, and the non-zero
  // wall distances mark the job as having a canyon link.
  EXPECT_EQ(l.mixwbNeg, -12.0f);
  EXPECT_TRUE(job.hasCanyonLink);
}

TEST(DriverJob, UnitLabelBounds) {
  struct Case {
    const char* scale;
    const char* units;
    bool echo;
  } cases[] = {{"1.0", "(M) ", false}, {"0.995", "(M) ", false}, {"1.02", "(M) ", true},
               {"0.3048", "(FT)", false}, {"0.305", "(FT)", false}, {"0.32", "(M) ", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    const Job job = Read(Deck({"U", "1CO", std::string("10.0 28.0 0.0 0.0 1 1 ") + c.scale + " 0 0 0.0",
                               "30.0 0.0 1.8", "1 0.0 -50.0 0.0 50.0 0.0 10.0 0.0 0.0 0"}));
    EXPECT_EQ(job.UNITS.view(), c.units);
    EXPECT_EQ(job.metreEcho, c.echo);
  }
}

TEST(DriverJob, ChainedLinksStartAtThePreviousEnd) {
  // A final 1 in a link record means that the next record leaves out its start point and has 8
  // values instead of 10. The third link ends the chain with its 0.
  const Job job = Read(Deck({"Chain", "1CO", "10.0 28.0 0.0 0.0 1 3 0.3048 0 0 0.0", "0.0 50.0 6.0",
                             "1 0.0 0.0 100.0 0.0 0.0 30.0 0.0 0.0 1",
                             "2 100.0 200.0 -5.0 30.0 0.0 0.0 1",  // 8 values, chained
                             "1 0.0 200.0 0.0 30.0 0.0 0.0 0"}));
  const Link& b = job.links[1];
  const Link& c = job.links[2];
  EXPECT_EQ(b.TYPE, kDepressed);
  EXPECT_EQ(b.XL1, 100.0f);
  EXPECT_EQ(b.YL1, 0.0f);
  EXPECT_EQ(b.XL2, 100.0f);
  EXPECT_EQ(b.YL2, 200.0f);
  EXPECT_EQ(b.HL, -5.0f);
  // Compared exactly: the converted start must be the very number the previous link ends with, so
  // that no gap or overlap opens between them.
  EXPECT_EQ(b.x1, job.links[0].x2);
  EXPECT_FLOAT_EQ(b.length, 200 * 0.3048f);
  EXPECT_EQ(c.XL1, 100.0f);
  EXPECT_EQ(c.YL1, 200.0f);
  EXPECT_EQ(c.XL2, 0.0f);
  EXPECT_EQ(c.LCONT, 0);
}

TEST(DriverJob, IntersectionGeometryAndDerivedLengths) {
  // The type 6 link brings one more record: stop line distance, deceleration time, acceleration
  // time and speed.
  const Job job = Read(Deck({"Signal", "1CO", "10.0 28.0 0.0 0.0 1 2 1.0 0 0 0.0", "20.0 50.0 1.8",
                             "1 -100.0 0.0 100.0 0.0 0.0 10.0 0.0 0.0 0", "6 0.0 0.0 0.0 150.0 0.0 10.0 0.0 0.0 0",
                             "120.0 4.0 5.0 30.0"}));
  ASSERT_EQ(job.nIntersections, 1);
  // The two indices point at each other: the intersection list holds link 1, and that link holds
  // place 0 in the list.
  EXPECT_EQ(job.intersectionLinks[0], 1);
  const Link& l = job.links[1];
  EXPECT_EQ(l.intersection, 0);
  EXPECT_EQ(l.stpl, 120.0f);
  // 30 mph / 2 * 4 s and * 5 s, at 0.44704 m/s per mph.
  EXPECT_FLOAT_EQ(l.ldcl, 26.8224f);
  EXPECT_FLOAT_EQ(l.lacc, 33.528f);
}

TEST(DriverJob, PartsPerMillionFactor) {
  Job job;
  job.PTYP = 1;
  job.MOLWT = 28;
  // 0.02241 * (283 / 273) / 28 at sea level and 10 degrees.
  EXPECT_NEAR(PartsPerMillionFactor(job, 10), 8.29674e-4f, 1e-9f);
  // At 1000 m the air is thinner: divided by exp(-0.03417 * 1000 / 283).
  job.altitude = 1000;
  EXPECT_NEAR(PartsPerMillionFactor(job, 10), 9.36150e-4f, 1e-9f);
  // The altitude of 1000 m and the weight of 28 are still set, yet type 4 must give exactly 1,
  // which leaves its concentrations unconverted.
  job.PTYP = 4;
  EXPECT_EQ(PartsPerMillionFactor(job, 10), 1.0f);
}

}  // namespace
}  // namespace kestrel
